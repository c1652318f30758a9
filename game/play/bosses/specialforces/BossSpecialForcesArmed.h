// The fighting special-forces chicken: an entry flight down the centre line, then for ever a
// contracting ring, four grenades, a roam, a shudder, two knives at a player and a roam again.
// Its two forms (alone in wave 19, paired with the special-needs chicken in wave 89) differ
// only in numbers, the rows of SpecialForcesForm; Paired is Armed with the other row, so
// every call of Armed's classes finds the class it expects.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/specialforces/BossSpecialForces.h"

// The numbers a form of the fighting special-forces chicken is made of.
struct SpecialForcesForm {
    int32_t health;
    int32_t points;
    // Units per second.
    float knifeSpeed;
};
extern const SpecialForcesForm kSpecialForcesArmed;
extern const SpecialForcesForm kSpecialForcesPaired;

class BossSpecialForcesArmed : public ScriptedBoss<BossSpecialForcesArmed, BossSpecialForces> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kAttackKinds = 4;
    static constexpr int32_t kStates = 8;
    // The knives fly this far to each side of the line to the player.
    static constexpr float kKnifeSpacing = 25.0f;

    BossSpecialForcesArmed() : BossSpecialForcesArmed(kSpecialForcesArmed) {}

    // The body's set-up, the entry flight, then state 1 at once.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The body's tick, then on the server the state advance when the Navigator is empty.
    void tick(double time, double dt) override;
    // The enemy's state, the bob phase, the state, the next state and the time in state.
    void netSerializeState(Packet* packet) override;

    // The knives' two starting points beside the boss for a throw along angle a.
    static void knifePoints(float x, float y, float a, float (&out)[2][2]);

    float knifeSpeed = 0.0f;

protected:
    explicit BossSpecialForcesArmed(const SpecialForcesForm& form);

private:
    // Server: the attack call of a kind from the boss's position.
    void fire(int32_t kind);

    static const StateEntry kStateEntries[kStates];
    // The entry flight (state 1); 2 and 5 roaming; 3 ring, 4 grenades, 6 shudder, 7 knives.
    void entryFlight();
    void roam();
    void ringThenGrenades();
    void grenadesThenRoam();
    void shudderThenKnives();
    void knivesThenRoam();

    static const AttackKind kAttacks[kAttackKinds];
    // 0: the contracting ring and a grunt where the game is shown.
    void windUp(const V3& at);
    // 1: four grenades, each with its own launch drawn in its construction.
    void grenades(const V3& at);
    // 2: a shake on the spot for a second.
    void shudder(const V3& at);
    // 3: two knives at a player the server picks (none without a ship).
    void knives(const V3& at);
};

class BossSpecialForcesPaired final : public BossSpecialForcesArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossSpecialForcesPaired() : BossSpecialForcesArmed(kSpecialForcesPaired) {}
};

// The create-navigator call of both forms (a second navigator from a peer is refused).
class BossSpecialForcesArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossSpecialForcesArmedRpcCreateNavigator, &BossSpecialForcesArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// The attack call of both forms: a position that is no finite number or an unknown kind from
// a peer is refused before anything runs.
class BossSpecialForcesArmedRpcAttack final
    : public BossAttackCall<BossSpecialForcesArmedRpcAttack, BossSpecialForcesArmed> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
