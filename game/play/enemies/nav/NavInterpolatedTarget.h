// A step that circles its enemy in a figure around the point where it started (a Lissajous
// loop, x at three and y at two turns per cycle), optionally shrinking to the point.
#pragma once

#include "enemies/nav/NavCommand.h"

class NavInterpolatedTarget : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;
    // Call on every side: radius, cycles per second, the rate at which the figure shrinks
    // (0: never; otherwise the step lasts 1/rate) and the phase it starts at (0..1).
    void setup(float radius, float cyclesPerSecond, float sizeRate, float startPhase);
    void local_setup(float radius, float cyclesPerSecond, float sizeRate, float startPhase);

    V3 centre;
    float radius = 0.0f;
    float cyclesPerSecond = 0.0f;
    float sizeRate = 0.0f;
    float startPhase = 0.0f;
    float phase = 0.0f;
    float factor = 1.0f;
};

QOV_DECLARE_RPC(NavInterpolatedTargetRpcSetup, &NavInterpolatedTarget::local_setup, RPC::BOTH_SIDES);
