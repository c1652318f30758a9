// Straight moves.
#include "enemies/nav/NavGotoPoint.h"

#include <cmath>

#include "math/Easing.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavGotoPoint, NavCommandEased, class_ids::NavGotoPoint)
QOV_RPC_CLASS(NavGotoPointRpcSetup, class_ids::NavGotoPointRpcSetup)

void NavGotoPoint::netSerializeState(Packet* packet) {
    NavCommandEased::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doFloat(start.x);
    packet->doFloat(start.y);
    packet->doFloat(end.x);
    packet->doFloat(end.y);
}

void NavGotoPoint::setup(float s, bool timeBased, float x, float y, float) {
    NavGotoPointRpcSetup::call(this, speedToSend(s), timeBased, x, y);
}

void NavGotoPoint::local_setup(float s, bool timeBased, float x, float y) {
    speed = s;
    bTimeBased = timeBased;
    end = V3(x, y, 0.0f);
}

void NavGotoPoint::onStart(float x, float y, float z, float) {
    start = V3(x, y, z);
    const float dx = end.x - x, dy = end.y - y;
    localHeading = std::atan2(dy, dx);
    localTarget = start;
    startProgress(std::sqrt(dx * dx + dy * dy));
}

void NavGotoPoint::placeAt(float f) {
    localTarget = V3(start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f, 0.0f);
}
