// Eased commands.
#include "enemies/nav/NavCommandEased.h"

#include "math/Easing.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavCommandEased, NavCommand, class_ids::NavCommandEased)
QOV_RPC_CLASS(NavCommandEasedRpcSetSpeed, class_ids::NavCommandEasedRpcSetSpeed)
QOV_RPC_CLASS(NavCommandEasedRpcSetCurveEasing, class_ids::NavCommandEasedRpcSetCurveEasing)

void NavCommandEased::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doFloat(progress);
    packet->doFloat(progressRate);
    packet->doHalf(speed);
    packet->doBool(bTimeBased);
    packet->doInt(easing);
    if (!packet->isWriting() && (easing < 0 || easing > 17)) packet->setError();
}

void NavCommandEased::startProgress(float travelledLength) {
    progress = 0.0f;
    if (bTimeBased) progressRate = speed;
    else progressRate = travelledLength > 0.0f ? speed / travelledLength : 1.0e6f;
}

float NavCommandEased::eased() const { return easeInterpolate(easing, 0.0f, 1.0f, progress); }

void NavCommandEased::placeAt(float) {}

void NavCommandEased::update(double dt) {
    if (!bStarted) return;
    progress += progressRate * static_cast<float>(dt);
    if (progress >= 1.0f) {
        progress = 1.0f;
        bFinished = true;
    }
    placeAt(eased());
}

void NavCommandEased::setSpeed(float s, bool timeBased) {
    NavCommandEasedRpcSetSpeed::call(this, speedToSend(s), timeBased);
}
void NavCommandEased::setCurveEasing(int32_t c) { NavCommandEasedRpcSetCurveEasing::call(this, c); }
