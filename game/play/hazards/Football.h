// A ball that an enemy (its kicker) kicks at the players: it waits with the kicker, then is
// kicked from a point beside the kicker to a random point just below the play field and flies
// there spinning. Shot down it pays points; it vanishes when its kicker dies before the kick
// and is removed quietly at the end of its flight.
#pragma once

#include "enemies/Enemy.h"
#include "object/ReferenceLink.h"

class Football : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum { STATE_NONE = 0, STATE_WAITING = 1, STATE_KICKED = 2 };
    static constexpr float kSpeed = 200.0f;

    Football();
    ~Football() override;

    // After the enemy's: state and coming state, time in state (half), the kicker, the kick
    // offset's x and y (halves).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The kick (every side): one shared draw for the landing x and three commands.
    void local_onStateChange() override;
    // Points to the killer's player, then the pop.
    void die(GameObject* killer) override;
    // Its kicker died before the kick: the pop without points.
    void leave() override;

    // Call on every side: the kicker, the kick point in its frame and the wait.
    void construct(GameObject* kicker, float offsetX, float offsetY, float offsetZ, double delay);
    void local_construct(GameObject* kicker, double delay, float offsetX, float offsetY);
    // The sides' spin for a kick from p to t: -8 cos of the flight's angle.
    static float spinFor(const V3& p, const V3& t);

    ReferenceLink kicker;
    V3 kickOffset;
    float spinRate = 0.0f;

private:
    void pop();
};

QOV_DECLARE_RPC(FootballRpcConstruct, &Football::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(FootballRpcVanish, &Enemy::leave, RPC::BOTH_SIDES);
