// The base of every enemy and hazard: health and the damage rule (kinds, immunities,
// difficulty, number of players, the black paint), death with points and drops, the counts
// that end a wave (primary and secondary enemies), an attack schedule and the Navigator that
// moves it. Waves create an enemy on the server, register it and send its class's
// create-navigator call before anything else; from then on every change runs as a call on
// every side, and the decisions of its tick (leaving, attacking) are the server's.
#pragma once

#include <cstdint>

#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "world/GameObject.h"

class GameController;
class Navigator;

class Enemy : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kDropEntries = 17;
    static constexpr double kLeaveDelay = 2.0;
    struct DropEntry {
        float chance = 0.0f;
        int32_t count = 0;
    };
    // At (0, -4096, 0), no Navigator, no group, health 0 (cannot be hurt yet), primary, counted.
    Enemy();
    // Destroys its Navigator (which is not a tree child).
    ~Enemy() override;

    // After the game object's: group, primary and secondary bits, Navigator reference, health,
    // halo reference, then the Navigator's slot (so that a joining side gets the Navigator and its commands).
    void netSerializeState(Packet* packet) override;
    // The circles join the controller's enemy circle list.
    void netPostReplicate() override;
    int32_t damage(GameObject* source, int32_t amount, uint32_t damageTypes, bool capped, float x, float y, float z,
                   CollisionCircle* circle) override;
    // Counts itself; on the server leaves (secondary enemies, 2 s after the last primary) and
    // runs its attack schedule. Subclasses tick their Navigator and place themselves first.
    void tick(double time, double dt) override;

    virtual void createNavigator();
    virtual void onHit(GameObject* attacker, float x, float y, float z, bool killed);
    virtual void onHitEffect(GameObject* attacker, float x, float y, float z);
    // Group notification, deletion, drops (server), the killer's points and the kill count.
    virtual void die(GameObject* killer);
    virtual void leave();
    virtual void attack(float x, float y, float z, int32_t kind);
    virtual void releaseDrops();
    virtual void local_setHealth(int32_t health, int32_t meterAmount);

    // The damage an amount does after circle factor, kinds, difficulty, players and paint, before
    // the cap: the rule of `damage` without its effects.
    static int32_t scaleDamage(int32_t amount, float circleFactor, uint32_t types, uint32_t immune, uint32_t resisted,
                               uint32_t vulnerable, int32_t difficulty, int32_t players, bool blackPaint);
    // The entries and counts one death releases, given one roll in [0, 1) per entry with a chance
    // (taken in entry order from `nextRoll`): entries 0-2 stop the rest of 0-3 once one drops;
    // no power-ups (0, 1) when they are switched off; power-ups and keys within their caps.
    struct DropRules {
        bool noPowerUps = false;
        int32_t powerUpsLeft = 0;
        int32_t keysLeft = 0;
    };
    static int32_t rollDrops(const DropEntry (&table)[kDropEntries], DropRules rules, float (*nextRoll)(void*),
                             void* rollState, int32_t (&counts)[kDropEntries]);

    // Calls on every side. The create-navigator call travels as the class's own call class
    // where the class has one (chicks, chickens ...), else as the enemy's.
    virtual void rpcCreateNavigator();
    void setHealth(int32_t health, int32_t meterAmount);
    void setSecondary();
    void rpcAttack(float x, float y, int32_t kind);
    void local_setSecondary();
    void local_onHit(GameObject* attacker, float x, float y, bool killed) { onHit(attacker, x, y, 0.0f, killed); }
    void local_onHitEffect(GameObject* attacker, float x, float y) { onHitEffect(attacker, x, y, 0.0f); }
    void local_attack(float x, float y, int32_t kind) { attack(x, y, 0.0f, kind); }
    // The halo's creation on every side (the server sends it when the controller's roll says
    // so): registered, sized by the halo size times the x scale, in the layer under the enemies.
    void local_createHalo();

    // In a call body that runs on every side: a registered circle of this enemy.
    CollisionCircle* addCircle(float x, float y, float radius);
    // The running game's planet (0 without a game).
    static int32_t currentPlanet();

    Navigator* getNavigator() const { return navigator; }
    // Commands held in an enemy's frame turn with its navigator's tilt.
    float formationHeading() const override;
    bool isCounted() const { return countsTowardTotal != 0; }
    static GameController* controller();

    Navigator* navigator = nullptr; // held in navigatorSlot, the enemy's part (bOwnedPart)
    QovBase navigatorSlot;
    ReferenceLink owningGroup;
    int32_t health = 0;
    bool bPrimary = true;
    bool bSecondary = false;
    uint8_t countsTowardTotal = 1;
    int32_t damageCap = -1;
    DropEntry dropTable[kDropEntries];
    double attackMin = 0.0, attackMax = 0.0, attackFirst = 0.0;
    int32_t attackBurstCount = 1;
    double attackBurstInterval = 0.0;
    int32_t attackValue = 0;
    double nextAttackTime = 0.0; // 0: none planned
    int32_t shotsInBurst = 0;
    uint8_t haloAllowed = 0;
    float haloSize = 0.0f;
    bool bDropsReleased = false;
    ReferenceLink halo;
    // The drop entry a death with a halo sets to a sure single drop (the weapon gift).
    static constexpr int32_t kHaloDropEntry = 1;
};

// A create-navigator call from a peer for an enemy that already has its navigator drops the
// message; the sender's own run keeps the assertion, where a second navigator is a fault of
// the game's scripts. The chicks' and Vevezev's own call classes take the same check.
template <class Derived, auto Method> class EnemyNavigatorCall : public RpcCall<Derived, Method, RPC::BOTH_SIDES> {
public:
    bool isAcceptable() const override {
        const auto* enemy = dynamic_cast<const Enemy*>(this->target);
        return enemy && !enemy->getNavigator();
    }
};
class EnemyRpcCreateNavigator final : public EnemyNavigatorCall<EnemyRpcCreateNavigator, &Enemy::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
QOV_DECLARE_RPC(EnemyRpcSetHealth, &Enemy::local_setHealth, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcSetSecondary, &Enemy::local_setSecondary, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcOnHit, &Enemy::local_onHit, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcOnHitEffect, &Enemy::local_onHitEffect, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcDie, &Enemy::die, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcLeave, &Enemy::leave, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcAttack, &Enemy::local_attack, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EnemyRpcCreateHalo, &Enemy::local_createHalo, RPC::BOTH_SIDES);
