// Bezier moves on the level's paths.
#include "enemies/nav/NavBezierOnLevel.h"

#include "enemies/nav/LevelCamera.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierOnLevel, NavBezierBase, class_ids::NavBezierOnLevel)
QOV_RPC_CLASS(NavBezierOnLevelRpcSetPathOrigin, class_ids::NavBezierOnLevelRpcSetPathOrigin)

void NavBezierOnLevel::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doFloat(pathOrigin.x);
    packet->doFloat(pathOrigin.y);
}

void NavBezierOnLevel::placeAt(float f) {
    NavBezierBase::placeAt(f);
    const V3 camera = levelCameraPosition();
    localTarget.x += pathOrigin.x - camera.x;
    localTarget.y += pathOrigin.y - camera.y;
}

void NavBezierOnLevel::setPathOrigin(float x, float y, float) { NavBezierOnLevelRpcSetPathOrigin::call(this, x, y); }
void NavBezierOnLevel::local_setPathOrigin(float x, float y) { pathOrigin = V3(x, y, 0.0f); }
