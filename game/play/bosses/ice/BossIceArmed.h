// The ice boss as the player meets it: it flies to its home above the middle of the play
// field, hands out a satellite, and then loops through its attacks, each followed by a short
// move: a fan of eight lightning strikes converging on its home, frozen chicks crossing the
// screen, large ice rocks drifting in from the left and a curtain of six falling strikes. Its
// attacks' generators and strikes hang on it and go with it.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/ice/BossIce.h"
#include "math/V3.h"
#include "object/RpcCall.h"

class BossIceArmed final : public ScriptedBoss<BossIceArmed, BossIce> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kAttackKinds = 4;
    static constexpr int32_t kStates = 6;
    static constexpr double kFirstAttack = 7.0;

    // Home at the middle, a twentieth of the play field's height above its centre.
    BossIceArmed();

    // The body's cubes, the flight home, the first attack in 7 s and the satellite.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The body's tick; on the server the next attack once a move has ended.
    void tick(double time, double dt) override;
    // The body's fields, then the script's state and the attack cycle.
    void netSerializeState(Packet* packet) override;
    // Where strike i of the fan starts in the visible area (left, top, right, bottom), its
    // direction before the jitter.
    static V3 fanStart(const float (&area)[4], int32_t i, float& angle);

    V3 home;
    int32_t attackCycle = 0;

private:
    static const StateEntry kStateEntries[kStates];
    static const AttackKind kAttacks[kAttackKinds];

    // 1 a move to a point of the upper left quarter; 2 to 5 attacks 0 to 3.
    void move();
    void attackFan();
    void attackCurtain();
    void attackRocks();
    void attackChicks();
    // The server's attack call at the boss's place, then the move after the pause.
    void fire(int32_t kind, double pause);

    void thunderFan(const V3& at);
    void thunderCurtain(const V3& at);
    void iceRocks(const V3& at);
    void frozenChicks(const V3& at);
};

class BossIceArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossIceArmedRpcCreateNavigator, &BossIceArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};

// The attack call: a position that is no finite number or an unknown kind from a peer is
// refused before anything runs.
class BossIceArmedRpcAttack final : public BossAttackCall<BossIceArmedRpcAttack, BossIceArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
