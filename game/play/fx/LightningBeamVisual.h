// The Lightning Fryer's beam: a jittering arc of seven knots from "lightning:0" whose texture
// jumps every frame, bowed sideways by the outlet's wobble while it is on a target.
#pragma once

#include "fx/ArcBeamVisual.h"

class LightningBeamVisual : public ArcBeamVisual {
public:
    static constexpr int32_t kKnots = 7;

    LightningBeamVisual();

    void setBeamShape(float length, float bend, bool bHit) override;
    // While shown: a fresh texture offset, the arc's jitter, then children and state.
    void tick(double time, double dt) override;
};
