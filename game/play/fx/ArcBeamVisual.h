// The lightning and plasma beams: an electricity arc of a fixed mode and knot count, its
// thickness tapered by half towards the ends, widened for long beams and narrowed for short
// ones. Exempt from culling: the outlet decides when it shows.
#pragma once

#include <cstdint>

#include "fx/BeamVisual.h"

class ElectricityArcSkin;
class Quad;

class ArcBeamVisual : public BeamVisual {
public:
    static constexpr float kInitialLength = 256.0f;

    // The width scale at a length: 1 + 0.25 (length / 256 - 1).
    static float widthScaleFor(float length);

    ElectricityArcSkin* arc() const { return arc_; }

protected:
    ArcBeamVisual(int32_t mode, int32_t knots, Quad* source);
    // Width scale, shape, anchor 4 (the start at the origin), transform.
    void shape(float length, float bend);

    ElectricityArcSkin* arc_ = nullptr; // owned as the skin
};
