// A command that runs from 0 to 1 at a speed, either per second or in units per second over
// the length it travels, shaped by an easing curve (linear unless set).
#pragma once

#include <algorithm>
#include <cstdint>

#include "enemies/nav/NavCommand.h"

class NavCommandEased : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The speeds a peer's call may carry (its own and every set-up's that names one): none
    // below 0, where the progress would run backwards without end and the command never finish,
    // and none beyond what the half that carries it in the state holds. Senders clamp into it.
    static constexpr float kFastest = 65504.0f;
    static float speedToSend(float s) { return std::clamp(s, 0.0f, kFastest); }

    void netSerializeState(Packet* packet) override;
    // Progress += rate * dt, clamped to 1 (then finished); the class places its target by
    // eased().
    void update(double dt) override;
    // The rate for a travelled length: speed per second when time-based, else speed / length.
    void startProgress(float travelledLength);
    float eased() const;
    virtual void placeAt(float easedProgress);

    // Calls on every side.
    void setSpeed(float speed, bool bTimeBased);
    void setCurveEasing(int32_t curve);
    virtual void local_setSpeed(float s, bool timeBased) {
        speed = s;
        bTimeBased = timeBased;
    }
    void local_setCurveEasing(int32_t c) { easing = (c < 0 || c > 17) ? 1 : c; }

    float progress = 0.0f;
    float progressRate = 0.0f;
    float speed = 0.0f;
    bool bTimeBased = false;
    int32_t easing = 1;
};

QOV_DECLARE_RPC_RANGED(NavCommandEasedRpcSetSpeed, &NavCommandEased::local_setSpeed, RPC::BOTH_SIDES,
                       {0, 0, NavCommandEased::kFastest});
QOV_DECLARE_RPC(NavCommandEasedRpcSetCurveEasing, &NavCommandEased::local_setCurveEasing, RPC::BOTH_SIDES);
