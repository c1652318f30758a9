// Crystal spikes.
#include "enemies/Crystal2.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Crystal2, Enemy, class_ids::Crystal2)
QOV_RPC_CLASS(Crystal2RpcSetup, class_ids::Crystal2RpcSetup)

Crystal2::Crystal2() {
    pSkin = findGameResource<Quad>(u"crystal:0");
    bOwnsSkin = false;
    bPrimary = false;
    countsTowardTotal = 0;
}

void Crystal2::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(point.x);
    packet->doHalf(point.y);
    packet->doHalf(angle);
    packet->doHalf(length);
    packet->doDouble(delay);
    packet->doDouble(slideIn);
    packet->doDouble(hold);
    packet->doDouble(slideOut);
    packet->doDouble(elapsed);
}

void Crystal2::setup(float x, float y, float, float a, float s, uint32_t colour, double d, double in, double h,
                     double out) {
    Crystal2RpcSetup::call(this, x, y, a, s, colour, d, in, h, out);
}

void Crystal2::local_setup(float x, float y, float a, float s, uint32_t colour, double d, double in, double h,
                           double out) {
    point = V3(x, y, 0.0f);
    angle = a;
    rotation.z = a;
    setScaleXY(s);
    color = colour;
    length = (pSkin && pSkin->width > 0.0f ? pSkin->width : kDefaultLength) * s;
    delay = d;
    slideIn = in;
    hold = h;
    slideOut = out;
    elapsed = 0.0;
    // Three circles along the crystal, in its own (unscaled) frame.
    const float unscaled = s > 0.0f ? length / s : kDefaultLength;
    for (int32_t i = -1; i <= 1; ++i) addCircle(static_cast<float>(i) * unscaled / 3.0f, 0.0f, unscaled / 6.0f);
    const float back = retreatAt(0.0);
    position = V3(point.x - std::cos(angle) * back, point.y - std::sin(angle) * back, 0.0f);
    updateVisuals();
}

float Crystal2::retreatAt(double at) const {
    double f = 1.0; // share of the length still hidden
    if (at >= delay) {
        const double t = at - delay;
        if (t < slideIn) f = slideIn > 0.0 ? 1.0 - t / slideIn : 0.0;
        else if (t < slideIn + hold) f = 0.0;
        else if (t < slideIn + hold + slideOut) f = slideOut > 0.0 ? (t - slideIn - hold) / slideOut : 1.0;
    }
    return static_cast<float>(std::clamp(f, 0.0, 1.0)) * length;
}

void Crystal2::tick(double time, double dt) {
    elapsed += dt;
    const float back = retreatAt(elapsed);
    position = V3(point.x - std::cos(angle) * back, point.y - std::sin(angle) * back, 0.0f);
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && elapsed >= delay + slideIn + hold + slideOut) bDeleted = true;
    }
    Enemy::tick(time, dt);
}
