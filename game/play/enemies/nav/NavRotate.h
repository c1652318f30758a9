// A step that keeps its enemy in place and turns its heading at a rate (radians per second);
// it never ends.
#pragma once

#include "enemies/nav/NavCommand.h"

class NavRotate : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;
    // Call on every side.
    void setup(float rate);
    void local_setup(float rate) { turnRate = rate; }

    float turnRate = 0.0f;
};

QOV_DECLARE_RPC(NavRotateRpcSetup, &NavRotate::local_setup, RPC::BOTH_SIDES);
