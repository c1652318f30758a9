// A Bezier move that swings across its heading: the target leaves the path sideways by the
// amplitude times cos(phase), the phase advancing at its rate per second, and the heading
// turns with the swing by the blend factor (the swing's angle against the forward motion).
#pragma once

#include "enemies/nav/NavBezierBase.h"

class NavBezierWobble : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    void update(double dt) override;
    void placeAt(float easedProgress) override;
    // Call on every side.
    void setup(float speed, bool bTimeBased, float amplitude, double rate, float phase, float headingBlend);
    void local_setup(float speed, bool bTimeBased, float amplitude, double rate, float phase, float headingBlend);

    float amplitude = 0.0f;
    double wobbleRate = 0.0;
    float phase = 0.0f;
    float headingBlend = 0.0f;
};

QOV_DECLARE_RPC_RANGED(NavBezierWobbleRpcSetup, &NavBezierWobble::local_setup, RPC::BOTH_SIDES,
                       {0, 0, NavCommandEased::kFastest});
