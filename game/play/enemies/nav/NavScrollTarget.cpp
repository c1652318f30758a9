// Targets held against the level's scrolling.
#include "enemies/nav/NavScrollTarget.h"

#include "enemies/nav/LevelCamera.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavScrollTarget, NavFixedTarget, class_ids::NavScrollTarget)
QOV_RPC_CLASS(NavScrollTargetRpcSetTarget, class_ids::NavScrollTargetRpcSetTarget)

void NavScrollTarget::netSerializeState(Packet* packet) {
    NavFixedTarget::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doFloat(setPoint.x);
    packet->doFloat(setPoint.y);
    packet->doFloat(cameraAtSet.x);
    packet->doFloat(cameraAtSet.y);
}

void NavScrollTarget::setTarget(float x, float y, float, float h) { NavScrollTargetRpcSetTarget::call(this, x, y, h); }

void NavScrollTarget::local_setScrollTarget(float x, float y, float h) {
    setPoint = V3(x, y, 0.0f);
    cameraAtSet = levelCameraPosition();
    local_setTarget(x, y, h);
}

void NavScrollTarget::update(double) {
    const V3 camera = levelCameraPosition();
    localTarget = V3(setPoint.x - (camera.x - cameraAtSet.x), setPoint.y - (camera.y - cameraAtSet.y), 0.0f);
}
