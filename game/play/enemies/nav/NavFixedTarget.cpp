// Fixed targets.
#include "enemies/nav/NavFixedTarget.h"

#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavFixedTarget, NavCommand, class_ids::NavFixedTarget)
QOV_RPC_CLASS(NavFixedTargetRpcSetTarget, class_ids::NavFixedTargetRpcSetTarget)

void NavFixedTarget::setTarget(float x, float y, float, float h) { NavFixedTargetRpcSetTarget::call(this, x, y, h); }

void NavFixedTarget::local_setTarget(float x, float y, float h) {
    localTarget = V3(x, y, 0.0f);
    localHeading = h;
    target = localTarget;
    heading = h;
}
