// Waits.
#include "enemies/nav/NavWait.h"

#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavWait, NavCommand, class_ids::NavWait)
QOV_RPC_CLASS(NavWaitRpcSetup, class_ids::NavWaitRpcSetup)

void NavWait::setup(double seconds) { NavWaitRpcSetup::call(this, seconds); }

void NavWait::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
    target = localTarget;
    heading = h;
}
