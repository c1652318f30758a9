// A gun emplacement that picks a player, aims for a while and fires bursts: its cycle is kept
// by the server, and each step runs on every side as a call (the choice of player draws a
// shared number there).
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "object/ObjectRef.h"

class PlayerInfo;

class Chaingun : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kMuzzleDistance = 70.0f;
    static constexpr int32_t kKillPoints = 1000;
    enum Step : int32_t { STEP_AIM = 1, STEP_FIRE = 2, STEP_RELOAD = 3 };

    Chaingun();
    // Navigator, wrapped angle, health (planet + 10) x 1000, the circle; aiming begins after
    // the first delay.
    void construct(int32_t burstCount, float gunAngle, double firstDelay, double aimTime, double shotInterval);
    virtual void local_construct(int32_t burstCount, float gunAngle, double firstDelay, double aimTime,
                                 double shotInterval);
    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void netSerializeState(Packet* packet) override;

    // A step of the cycle on every side: aiming picks the target player (one shared draw),
    // firing counts the shot and, on the server, fires.
    void local_step(int32_t step);

    // The shot: a bolt from the muzzle along the gun angle, into the enemy-shot layer.
    static constexpr float kShotSpeed = 256.0f;
    static constexpr uint32_t kShotColour = 0xffffc040u;

    int32_t burstCount = 1;
    float gunAngle = 0.0f;
    double aimTime = 0.0;
    double shotInterval = 0.0;
    int32_t shots = 0;
    int32_t step = 0;
    double stepDue = -1.0; // server: when the next step comes (elapsed time)
    double clock = 0.0;
    ObjectRef<PlayerInfo> target; // null without players, and once the player's record goes
    int32_t shotsFired = 0;       // server: shots fired so far
};

QOV_DECLARE_RPC(ChaingunRpcConstruct, &Chaingun::local_construct, RPC::BOTH_SIDES);
// The step is one of the three.
QOV_DECLARE_RPC_RANGED(ChaingunRpcStep, &Chaingun::local_step, RPC::BOTH_SIDES, {0, Chaingun::STEP_AIM, Chaingun::STEP_RELOAD});
