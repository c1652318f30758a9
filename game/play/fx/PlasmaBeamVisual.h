// The Plasma Rifle's beam: a smooth arc of sixteen knots whose texture runs along it twice a
// second; it shows "plasmaSmooth" while it hits nothing and "plasmaNoise" while on a target.
// It never bends.
#pragma once

#include "fx/ArcBeamVisual.h"

class Texture;

class PlasmaBeamVisual : public ArcBeamVisual {
public:
    static constexpr int32_t kKnots = 16;

    PlasmaBeamVisual();

    void setBeamShape(float length, float bend, bool bHit) override;
    // While shown: texture offset -fmod(2 time, 1), the arc's flow, then children and state.
    void tick(double time, double dt) override;

    Texture* smoothTexture = nullptr;
    Texture* noiseTexture = nullptr;
};
