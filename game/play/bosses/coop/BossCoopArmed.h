// The coop boss as the player fights it: it goes where its placement takes it and hatches
// minions from just above its centre in a cycle of four attacks: bursts of chicks that fly off
// the top, swarms of wobbling chickens that leave across the top edge, pairs of corn cobs that
// fly in from below, and a blue force field. The minions are the boss's children and go with
// it.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/coop/BossCoop.h"
#include "math/V3.h"
#include "object/RpcCall.h"

class BossCoopArmed final : public ScriptedBoss<BossCoopArmed, BossCoop> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kHealth = 300000;
    static constexpr int32_t kAttackKinds = 4;
    static constexpr int32_t kStates = 5;
    // The first attack, after the boss is made.
    static constexpr double kFirstAttack = 8.0;

    BossCoopArmed() = default;

    // The body's set-up, the health and state 1 after 8 s.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The enemy's state, the full health, the script's state and the attack counter.
    void netSerializeState(Packet* packet) override;
    // One attack state of the cycle: its kind, how often it repeats, the gap between the
    // repeats, then the next state and the pause before it.
    struct Round {
        int32_t kind;
        int32_t limit;
        double repeatDelay;
        int32_t next;
        double nextDelay;
    };
    static const Round kRounds[kStates];

    int32_t attackCounter = 0;
    V3 spawnOffset{10.0f, 60.0f, 0.0f};

private:
    static const StateEntry kStateEntries[kStates];
    // States 1 to 4 (every side): the state's attack, repeated up to its limit, then the next
    // round.
    void playRound();

    static const AttackKind kAttacks[kAttackKinds];
    // Every attack hatches at the boss's point moved by spawnOffset; nothing without a role.
    bool aim(float x, float y, float z, V3& hatch) const;
    // 0: four chicks flown off the top, each to the place across the width that goes with its
    // launch angle.
    void chickBurst(const V3& hatch);
    // 1: four wobbling ricochet chickens, each leaving past the top edge.
    void chickenSwarm(const V3& hatch);
    // 2: two corn cobs flown in from beyond the bottom corners to a place in the upper field.
    void cornPair(const V3& hatch);
    // 3: the blue force field above the boss.
    void forceField(const V3& hatch);
    // The display sides' hatching flash, wobble and sound.
    void hatchingFlash(const V3& hatch, uint32_t colour);
};

class BossCoopArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossCoopArmedRpcCreateNavigator, &BossCoopArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// The attack call: a position that is no finite number or an unknown kind from a peer is
// refused before anything runs.
class BossCoopArmedRpcAttack final : public BossAttackCall<BossCoopArmedRpcAttack, BossCoopArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
