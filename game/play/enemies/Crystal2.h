// A crystal spike a boss thrusts out of the ground: after its delay it slides along its angle
// from one crystal length back until it stands at its point, holds, slides back and is gone.
// It cannot be hurt; ships crash into the circles along its length.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class Crystal2 : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kDefaultLength = 128.0f; // without the crystal's sprite

    Crystal2();
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Call on every side.
    void setup(float x, float y, float z, float angle, float scale, uint32_t colour, double delay, double slideIn,
               double hold, double slideOut);
    void local_setup(float x, float y, float angle, float scale, uint32_t colour, double delay, double slideIn,
                     double hold, double slideOut);
    // How far back along its angle the crystal stands after `elapsed` (its length: hidden).
    float retreatAt(double at) const;

    V3 point;
    float angle = 0.0f;
    float length = kDefaultLength;
    double delay = 0.0, slideIn = 0.0, hold = 0.0, slideOut = 0.0;
    double elapsed = 0.0;
};

QOV_DECLARE_RPC(Crystal2RpcSetup, &Crystal2::local_setup, RPC::BOTH_SIDES);
