// Turning on the spot, held against the level's scrolling.
#include "enemies/nav/NavOrient.h"

#include "enemies/nav/LevelCamera.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavOrient, NavCommand, class_ids::NavOrient)
QOV_RPC_CLASS(NavOrientRpcSetHeading, class_ids::NavOrientRpcSetHeading)

void NavOrient::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(orientation);
    packet->doFloat(startPoint.x);
    packet->doFloat(startPoint.y);
    packet->doFloat(cameraAtStart.x);
    packet->doFloat(cameraAtStart.y);
}

void NavOrient::setHeading(float h) { NavOrientRpcSetHeading::call(this, h); }

void NavOrient::local_setHeading(float h) {
    orientation = h;
    localHeading = h;
}

void NavOrient::onStart(float x, float y, float, float) {
    startPoint = V3(x, y, 0.0f);
    cameraAtStart = levelCameraPosition();
    localTarget = startPoint;
    localHeading = orientation;
}

void NavOrient::update(double) {
    if (!bStarted) return;
    const V3 camera = levelCameraPosition();
    localTarget = V3(startPoint.x - (camera.x - cameraAtStart.x), startPoint.y - (camera.y - cameraAtStart.y), 0.0f);
    localHeading = orientation;
}
