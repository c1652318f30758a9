// Bezier moves to a drawn point.
#include "enemies/nav/NavBezierAuto.h"

#include <cmath>

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "net/NetRole.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierAuto, NavBezierBase, class_ids::NavBezierAuto)
QOV_RPC_CLASS(NavBezierAutoRpcSetup, class_ids::NavBezierAutoRpcSetup)

void NavBezierAuto::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(left);
    packet->doHalf(top);
    packet->doHalf(right);
    packet->doHalf(bottom);
    packet->doHalf(tangentLength);
}

void NavBezierAuto::setup(float s, bool timeBased, float l, float t, float r, float b, float tangent) {
    NavBezierAutoRpcSetup::call(this, speedToSend(s), timeBased, l, t, r, b, tangent);
}

void NavBezierAuto::local_setup(float s, bool timeBased, float l, float t, float r, float b, float tangent) {
    speed = s;
    bTimeBased = timeBased;
    left = l;
    top = t;
    right = r;
    bottom = b;
    tangentLength = tangent;
}

void NavBezierAuto::onStart(float x, float y, float z, float h) {
    NetRole* role = NetRole::running();
    QOV_ASSERT(role != nullptr);
    const float py = bottom + role->random.getF(top - bottom);
    const float px = left + role->random.getF(right - left);
    float halfW = 1.0f, halfH = 1.0f;
    const bool absolute = std::fabs(left) > 10.0f || std::fabs(top) > 10.0f || std::fabs(right) > 10.0f ||
                          std::fabs(bottom) > 10.0f;
    if (!absolute) {
        if (GameController* gc = GameController::current()) {
            halfW = (gc->visibleArea[2] - gc->visibleArea[0]) * 0.5f;
            halfH = (gc->visibleArea[1] - gc->visibleArea[3]) * 0.5f;
        }
    }
    const float ex = px * halfW, ey = py * halfH;
    float dx = ex - x, dy = ey - y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0f) {
        dx /= len;
        dy /= len;
    }
    path.clear();
    path.addVertex(x, y, z, std::cos(h) * tangentLength, std::sin(h) * tangentLength, 0.0f);
    path.addVertex(ex, ey, z, dx * tangentLength, dy * tangentLength, 0.0f);
    NavBezierBase::onStart(x, y, z, h);
}
