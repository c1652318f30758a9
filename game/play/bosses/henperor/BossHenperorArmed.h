// The emperor chicken as the player fights it: it waits below the screen, rises to the centre,
// and then repeats a fourteen-second cycle: an electric force field, a five-pointed star of
// red warning lines, five electric beams that sweep on from those lines, and a taunt (a speech
// bubble, a turn of the scrolling, a charging glow).
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/henperor/BossHenperor.h"

class BossHenperorArmed final : public ScriptedBoss<BossHenperorArmed, BossHenperor> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kAttackKinds = 3;
    static constexpr int32_t kStates = 6;
    static constexpr int32_t kStarPoints = 5;

    BossHenperorArmed() = default;

    // The body's set-up, held one visible height below the centre, state 1 after 4 s.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The body's tick; on the server the cycle starts when the entrance's commands have all run.
    void tick(double time, double dt) override;
    // The enemy's state, the breath phase, the state, the next state, the time in state, the
    // reserved counter and the star's angle.
    void netSerializeState(Packet* packet) override;

    // The angle of the star's point i.
    float starPoint(int32_t i) const;

    int32_t reservedCounter = 0;
    float starAngle = 0.0f;

private:
    void fire(int32_t kind);

    static const StateEntry kStateEntries[kStates];
    // 1 the entrance, 2 the force field, 3 the warning star, 4 the sweeping beams, 5 the taunt.
    void entrance();
    void forceField();
    void warningStar();
    void sweepingBeams();
    void taunt();

    static const AttackKind kAttacks[kAttackKinds];
    // 0: the electric force field round the boss.
    void fieldAttack(const V3& at);
    // 1: the star's warning lines where the game is shown.
    void warningLines(const V3& at);
    // 2: five beams, each sweeping the fifth of the circle after its warning line.
    void sweepAttack(const V3& at);
};

class BossHenperorArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossHenperorArmedRpcCreateNavigator, &BossHenperorArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// The attack call: a position that is no finite number or an unknown kind from a peer is
// refused before anything runs.
class BossHenperorArmedRpcAttack final : public BossAttackCall<BossHenperorArmedRpcAttack, BossHenperorArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
