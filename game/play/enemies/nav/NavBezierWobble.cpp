// Swinging Bezier moves.
#include "enemies/nav/NavBezierWobble.h"

#include <cmath>

#include "math/Angles.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierWobble, NavBezierBase, class_ids::NavBezierWobble)
QOV_RPC_CLASS(NavBezierWobbleRpcSetup, class_ids::NavBezierWobbleRpcSetup)

void NavBezierWobble::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(amplitude);
    packet->doDouble(wobbleRate);
    packet->doFloat(phase);
    packet->doHalf(headingBlend);
}

void NavBezierWobble::setup(float s, bool timeBased, float a, double r, float p, float blend) {
    NavBezierWobbleRpcSetup::call(this, speedToSend(s), timeBased, a, r, p, blend);
}

void NavBezierWobble::local_setup(float s, bool timeBased, float a, double r, float p, float blend) {
    speed = s;
    bTimeBased = timeBased;
    amplitude = a;
    wobbleRate = r;
    phase = p;
    headingBlend = blend;
}

void NavBezierWobble::update(double dt) {
    if (bStarted) phase = wrapAngle(static_cast<float>(phase + wobbleRate * dt));
    NavBezierBase::update(dt);
}

void NavBezierWobble::placeAt(float f) {
    NavBezierBase::placeAt(f);
    if (path.isEmpty()) return;
    const float h = localHeading;
    const float side = amplitude * std::cos(phase);
    localTarget.x += -std::sin(h) * side;
    localTarget.y += std::cos(h) * side;
    // The swing's sideways speed against the speed along the path.
    const float forward = progressRate * std::fabs(curveStop - curveStart) * path.getLength();
    const float sideways = -amplitude * static_cast<float>(wobbleRate) * std::sin(phase);
    if (forward > 0.0f || sideways != 0.0f) localHeading = h + headingBlend * std::atan2(sideways, forward);
}
