// Bezier moves from the enemy's place.
#include "enemies/nav/NavBezierFromCurrent.h"

#include <cmath>

#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierFromCurrent, NavBezierBase, class_ids::NavBezierFromCurrent)
QOV_RPC_CLASS(NavBezierFromCurrentRpcSetup, class_ids::NavBezierFromCurrentRpcSetup)

void NavBezierFromCurrent::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(tangentLength);
}

void NavBezierFromCurrent::setup(float s, bool timeBased, float tangent) {
    NavBezierFromCurrentRpcSetup::call(this, speedToSend(s), timeBased, tangent);
}

void NavBezierFromCurrent::local_setup(float s, bool timeBased, float tangent) {
    speed = s;
    bTimeBased = timeBased;
    tangentLength = tangent;
}

void NavBezierFromCurrent::onStart(float x, float y, float z, float h) {
    std::vector<BezierPath::Vertex> list = path.vertices();
    const BezierPath::Vertex here{V3(x, y, 0.0f), V3(std::cos(h) * tangentLength, std::sin(h) * tangentLength, 0.0f)};
    if (list.empty()) list.push_back(here);
    else list.front() = here;
    path.setVertices(list, path.bLooping);
    NavBezierBase::onStart(x, y, z, h);
}
