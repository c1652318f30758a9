// Figure loops around a point.
#include "enemies/nav/NavInterpolatedTarget.h"

#include <algorithm>
#include <cmath>

#include "math/Angles.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavInterpolatedTarget, NavCommand, class_ids::NavInterpolatedTarget)
QOV_RPC_CLASS(NavInterpolatedTargetRpcSetup, class_ids::NavInterpolatedTargetRpcSetup)

void NavInterpolatedTarget::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(centre.x);
    packet->doHalf(centre.y);
    packet->doHalf(radius);
    packet->doHalf(cyclesPerSecond);
    packet->doHalf(sizeRate);
    packet->doFloat(phase);
    packet->doFloat(factor);
}

void NavInterpolatedTarget::setup(float r, float cps, float rate, float start) {
    NavInterpolatedTargetRpcSetup::call(this, r, cps, rate, start);
}

void NavInterpolatedTarget::local_setup(float r, float cps, float rate, float start) {
    radius = r;
    cyclesPerSecond = cps;
    sizeRate = rate;
    startPhase = start;
    if (rate != 0.0f) duration = 1.0 / static_cast<double>(rate);
}

void NavInterpolatedTarget::onStart(float x, float y, float z, float h) {
    centre = V3(x, y, z);
    localHeading = h;
    phase = startPhase;
    factor = 1.0f;
    update(0.0);
}

void NavInterpolatedTarget::update(double dt) {
    if (!bStarted) return;
    phase += cyclesPerSecond * static_cast<float>(dt);
    phase -= std::floor(phase);
    if (sizeRate != 0.0f) factor = std::max(0.0f, factor - sizeRate * static_cast<float>(dt));
    const float p = phase - 0.25f;
    localTarget = V3(centre.x + std::cos(3.0f * kAngleTwoPi * p) * radius * factor,
                     centre.y + std::sin(2.0f * kAngleTwoPi * p) * radius * factor, centre.z);
}
