// Removal at the end of a chain.
#include "enemies/nav/NavRemove.h"

#include "enemies/nav/Navigator.h"
#include "object/RoleClientScope.h"
#include "world/ClassIdsEnemies.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(NavRemove, NavCommand, class_ids::NavRemove)
QOV_RUNTIME_CLASS_ID(NavVanish, NavRemove, class_ids::NavVanish)
QOV_RUNTIME_CLASS_ID(NavKill, NavRemove, class_ids::NavKill)
QOV_RUNTIME_CLASS_ID(NavDeleteOwner, NavRemove, class_ids::NavDeleteOwner)
QOV_RUNTIME_CLASS_ID(NavDestroyOwner, NavRemove, class_ids::NavDestroyOwner)

void NavRemove::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
}

void NavRemove::update(double) {
    if (!bStarted || !navigator || !navigator->owner) return;
    const RoleClientScope scope;
    if (!scope.isClient) navigator->owner->bDeleted = true;
}
