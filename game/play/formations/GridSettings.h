// The settings of a formation grid, held alike by the grid in play and by its placement in a
// level (which sends them to the grid it spawns): the lattice's size and headings, the ring, the
// wave and ripple that sway it, its thickness and the Bezier alignment of its deformation. The
// names are the level file's and the editor's.
#pragma once

#include <cstdint>

#include "math/V3.h"

struct GridSettings {
    int32_t knotsX = 0;
    int32_t knotsY = 0;
    float gridWidth = 100.0f;
    float gridHeight = 100.0f;
    bool bColumnMajorHeadings = false;
    bool bInvertHeadings = false;
    bool bRadialGrid = false;
    float radialGridRadiusInner = 10.0f;
    float radialGridRadiusOuter = 100.0f;
    bool postEffectWaveLocal_bEnable = false;
    double postEffectWaveLocal_timeFactor = 1.0;
    float postEffectWaveLocal_phase = 0.0f;
    float postEffectWaveLocal_amplitude = 10.0f;
    float postEffectWaveLocal_cycles1 = 6.2831855f;
    float postEffectWaveLocal_cycles2 = 6.2831855f;
    // TL, TR, BL, BR, each x then y.
    float postEffectWaveLocal_intensity[8] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    bool postEffectRippleLocal_bEnable = false;
    double postEffectRippleLocal_timeFactor = 1.0;
    V3 postEffectRippleLocal_center;
    float postEffectRippleLocal_phase = 0.0f;
    float postEffectRippleLocal_amplitude = 10.0f;
    float postEffectRippleLocal_waveLength = 100.0f;
    float postEffectRippleLocal_decayDistance = -1.0f;
    bool postEffectRippleLocal_bPositiveOnly = true;
    bool thicknessOffCenter_bEnable = false;
    float thicknessOffCenter_factor = 0.0f;
    bool thicknessBulge_bEnable = false;
    float thicknessBulge_leftValue = 1.0f;
    float thicknessBulge_rightValue = 1.0f;
    float thicknessBulge_sineAmplitude = 0.1f;
    float deformBezierAlignment = 0.5f;
};
