// Turning in place.
#include "enemies/nav/NavRotate.h"

#include "math/Angles.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavRotate, NavCommand, class_ids::NavRotate)
QOV_RPC_CLASS(NavRotateRpcSetup, class_ids::NavRotateRpcSetup)

void NavRotate::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (!packet->hasError()) packet->doHalf(turnRate);
}

void NavRotate::setup(float rate) { NavRotateRpcSetup::call(this, rate); }

void NavRotate::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
}

void NavRotate::update(double dt) {
    if (!bStarted) return;
    localHeading = wrapAngle(localHeading + turnRate * static_cast<float>(dt));
}
