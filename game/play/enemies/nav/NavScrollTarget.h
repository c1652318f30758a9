// A fixed target held against the level's scrolling: the point given moves back by as much as
// the level camera has travelled since it was set, so the enemy stays on its place in the level.
#pragma once

#include "enemies/nav/NavFixedTarget.h"

class NavScrollTarget : public NavFixedTarget {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // After the fixed target's: the point as set and the camera position then.
    void netSerializeState(Packet* packet) override;
    void update(double dt) override;
    // Call on every side (the camera position is taken where it runs).
    void setTarget(float x, float y, float z, float heading);
    void local_setScrollTarget(float x, float y, float heading);

    V3 setPoint;
    V3 cameraAtSet;
};

QOV_DECLARE_RPC(NavScrollTargetRpcSetTarget, &NavScrollTarget::local_setScrollTarget, RPC::BOTH_SIDES);
