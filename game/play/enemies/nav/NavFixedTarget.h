// A command that holds its enemy at one point and heading (relative to its formation when it
// has one); it never finishes unless given a duration.
#pragma once

#include "enemies/nav/NavCommand.h"

class NavFixedTarget : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Call on every side.
    void setTarget(float x, float y, float z, float heading);
    void local_setTarget(float x, float y, float heading);
};

QOV_DECLARE_RPC(NavFixedTargetRpcSetTarget, &NavFixedTarget::local_setTarget, RPC::BOTH_SIDES);
