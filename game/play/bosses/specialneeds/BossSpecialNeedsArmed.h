// The fighting special-needs chicken: a cry while it waits above the screen, two sweeps across
// it dropping droppings, a swoop down, a contracting ring, a ring of sixteen droppings, then
// roaming the upper screen for the rest of the fight with a dropping every quarter second.
// Its two forms (alone in wave 29, paired with the special-forces chicken in wave 89) differ
// only in numbers, the rows of SpecialNeedsForm; Paired is Armed with the other row, so every
// call of Armed's classes finds the class it expects.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/specialneeds/BossSpecialNeeds.h"

// The numbers a form of the fighting special-needs chicken is made of.
struct SpecialNeedsForm {
    int32_t health;
    int32_t points;
};
extern const SpecialNeedsForm kSpecialNeedsArmed;
extern const SpecialNeedsForm kSpecialNeedsPaired;

class BossSpecialNeedsArmed : public ScriptedBoss<BossSpecialNeedsArmed, BossSpecialNeeds> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kAttackKinds = 3;
    static constexpr int32_t kStates = 6;
    // The droppings' gap while it flies over the screen.
    static constexpr double kDroppingGap = 0.25;
    // The sweeps start and end this far (times the size) beyond the screen's sides.
    static constexpr float kBeyondEdge = 170.0f;

    BossSpecialNeedsArmed() : BossSpecialNeedsArmed(kSpecialNeedsArmed) {}

    // The body's set-up, held half a visible height above the top edge, the cry, a long
    // shake, state 1 after 4 s.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The body's tick, then on the server the droppings on the move and the state advance.
    void tick(double time, double dt) override;
    // The enemy's state, the bob phase, the state, the next state, the time in state and the
    // reserved word.
    void netSerializeState(Packet* packet) override;

    // Whether a point lies where the boss drops: left <= x < right, bottom < y <= top of the
    // visible area (left, top, right, bottom).
    static bool dropsAt(const float (&area)[4], float x, float y);

    int32_t reserved = 0;
    double nextDroppingTime = 0.0;

protected:
    explicit BossSpecialNeedsArmed(const SpecialNeedsForm& form);

private:
    void fire(int32_t kind);
    // Server: a new roaming flight queued (state 5, each time the Navigator is empty).
    void roam();

    static const StateEntry kStateEntries[kStates];
    // 1 two sweeps, 2 the swoop, 3 ring, 4 ring of droppings; 5 roams from the tick.
    void twoSweeps();
    void swoopDown();
    void ringThenDroppings();
    void droppingsThenRoam();
    // A sweep from side s (-1 left, 1 right) across and down to the other side.
    void sweepFrom(float side, float w, float h);

    static const AttackKind kAttacks[kAttackKinds];
    // 0: one dropping in a shared random direction.
    void dropping(const V3& at);
    // 1: the contracting ring where the game is shown.
    void windUp(const V3& at);
    // 2: sixteen droppings all round.
    void droppingRing(const V3& at);
};

class BossSpecialNeedsPaired final : public BossSpecialNeedsArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossSpecialNeedsPaired() : BossSpecialNeedsArmed(kSpecialNeedsPaired) {}
};

class BossSpecialNeedsArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossSpecialNeedsArmedRpcCreateNavigator, &BossSpecialNeedsArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// The attack call of both forms: a position that is no finite number or an unknown kind from
// a peer is refused before anything runs.
class BossSpecialNeedsArmedRpcAttack final
    : public BossAttackCall<BossSpecialNeedsArmedRpcAttack, BossSpecialNeedsArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
