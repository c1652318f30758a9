// A pause: the enemy stays where the previous step left it for a number of seconds (0 ends on
// the first tick).
#pragma once

#include "enemies/nav/NavCommand.h"

class NavWait : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void onStart(float x, float y, float z, float heading) override;
    // Call on every side.
    void setup(double seconds);
    void local_setup(double seconds) { duration = seconds; }
};

QOV_DECLARE_RPC(NavWaitRpcSetup, &NavWait::local_setup, RPC::BOTH_SIDES);
