// The cave boss as the player fights it: it waits below the play field, enters along a wide
// curve across the screen, gives the players a satellite and then wanders along the middle half
// of that curve, attacking after each move in turn with a red warning line and a crystal
// thrust from the top of the screen, a spray of five crystals out of its body, and a fan of
// pollen.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/cave/BossCave.h"
#include "object/RpcCall.h"

class BossCaveArmed final : public ScriptedBoss<BossCaveArmed, BossCave> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kHealth = 160000;
    static constexpr int32_t kAttackKinds = 4;
    static constexpr int32_t kStates = 8;
    // The Navigator's fixed target before the entrance, well below the play field.
    static constexpr float kWaitingDepth = -4096.0f;

    BossCaveArmed() = default;

    // The body's set-up, the health, the wait below the play field and the entrance after 4 s.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The body's tick; on the server, the next attack once a move has arrived.
    void tick(double time, double dt) override;
    // The enemy's state, the full health, the script's state and the move's stop.
    void netSerializeState(Packet* packet) override;

    // The movement curve: a quarter of the visible width beyond each edge, over the range.
    void queueMove(int32_t easing, float from, float to);

    // The attack that follows the next arrival (server bookkeeping): 0 warning and thrust, 1
    // spray, 2 pollen.
    int32_t attackCounter = 0;
    float pathStop = 0.0f;

private:
    void fire(int32_t kind);
    // The engine's volume over a quarter second, where it plays.
    void engineVolume(float volume);

    static const StateEntry kStateEntries[kStates];
    // 1 the entrance, 2 the satellite, 3 a move, 4 pollen, 5 the warning, 6 the thrust, 7 the
    // spray.
    void entrance();
    void giveSatellite();
    void move();
    void pollen();
    void warning();
    void thrust();
    void spray();

    static const AttackKind kAttacks[kAttackKinds];
    // 0: six pollen grains flung downwards.
    void pollenSpit(const V3& at);
    // 1: a crystal thrust down from the top of the visible area at the boss's x.
    void crystalThrust(const V3& at);
    // 2: the display sides' red warning line down the column of the thrust.
    void warningLine(const V3& at);
    // 3: five crystals grown out of the boss.
    void crystalSpray(const V3& at);
};

class BossCaveArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossCaveArmedRpcCreateNavigator, &BossCaveArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// The attack call: a position that is no finite number or an unknown kind from a peer is
// refused before anything runs.
class BossCaveArmedRpcAttack final : public BossAttackCall<BossCaveArmedRpcAttack, BossCaveArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
