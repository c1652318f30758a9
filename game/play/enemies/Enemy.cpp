// Enemies: the damage rule, death, drops, the counts that end a wave and the attack schedule.
#include "enemies/Enemy.h"

#include <algorithm>

#include "base/Counting.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyHalo.h"
#include "enemies/EnemyScoring.h"
#include "enemies/WeaponPool.h"
#include "enemies/nav/Navigator.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "pickups/PickupSpawning.h"
#include "text/FloatingText.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(Enemy, GameObject, class_ids::Enemy)
QOV_RPC_CLASS(EnemyRpcCreateNavigator, class_ids::EnemyRpcCreateNavigator)
QOV_RPC_CLASS(EnemyRpcSetHealth, class_ids::EnemyRpcSetHealth)
QOV_RPC_CLASS(EnemyRpcSetSecondary, class_ids::EnemyRpcSetSecondary)
QOV_RPC_CLASS(EnemyRpcOnHit, class_ids::EnemyRpcOnHit)
QOV_RPC_CLASS(EnemyRpcOnHitEffect, class_ids::EnemyRpcOnHitEffect)
QOV_RPC_CLASS(EnemyRpcDie, class_ids::EnemyRpcDie)
QOV_RPC_CLASS(EnemyRpcLeave, class_ids::EnemyRpcLeave)
QOV_RPC_CLASS(EnemyRpcAttack, class_ids::EnemyRpcAttack)
QOV_RPC_CLASS(EnemyRpcCreateHalo, class_ids::EnemyRpcCreateHalo)

namespace {

// Unlockables that change enemies: the black paint's extra damage, no power-up drops.
constexpr int32_t kUnlockNoPowerUps = 22;
constexpr int32_t kUnlockBlackPaint = 30;
constexpr int32_t kUnlockDamageFigures = 13;

// The damage a hit took, rising from the hit point and fading (where the game is shown).
void showDamageFigure(GameController* gc, float x, float y, int32_t amount) {
    const RoleClientScope scope;
    if (!scope.isClient || !gc || !gc->impactLayer) return;
    auto* font = findGameResource<FontQuad>(u"fontSmall");
    if (!font) return;
    gc->impactLayer->addChild(new FloatingText(font, x, y, 0.0f, formatString(u"%d", amount), 0xFFFFFFFFu, 0.0f,
                                               40.0f, 0.0f, 0.75));
}

float sharedRoll(void*) { return sharedRandomUnit(); }
// A roll every drop entry with a chance passes.
float lowestRoll(void*) { return 0.0f; }

} // namespace

GameController* Enemy::controller() { return GameController::current(); }

float Enemy::formationHeading() const { return navigator ? navigator->getTiltAngle() : rotation.z; }

Enemy::Enemy() : owningGroup(this), halo(this) { position = V3(0.0f, -4096.0f, 0.0f); }

Enemy::~Enemy() {
    // The Navigator lives in a member slot, not among the children: it goes with the enemy.
    navigator = nullptr;
    navigatorSlot.destroyChildren();
    owningGroup.setTarget(nullptr);
    // A halo never outlives its enemy.
    if (QovBase* glow = halo.getTarget()) {
        halo.setTarget(nullptr);
        glow->destroy();
    }
}

void Enemy::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* group = owningGroup.getTarget();
    packet->doPointer2(group);
    uint8_t flags = static_cast<uint8_t>((bPrimary ? 1 : 0) | (bSecondary ? 2 : 0));
    packet->doBit(flags, 0);
    packet->doBit(flags, 1);
    QovBase* nav = navigator;
    packet->doPointer2(nav);
    packet->doInt(health);
    QovBase* glow = halo.getTarget();
    packet->doPointer2(glow);
    if (packet->hasError()) return;
    if (!packet->isWriting()) {
        owningGroup.setTarget(dynamic_cast<EnemyGroup*>(group));
        halo.setTarget(dynamic_cast<EnemyHalo*>(glow));
        bPrimary = (flags & 1) != 0;
        bSecondary = (flags & 2) != 0;
    }
    navigatorSlot.netSerializeState(packet);
    if (packet->hasError() || packet->isWriting()) return;
    navigator = dynamic_cast<Navigator*>(nav);
    if (navigator && navigator->getParent() != &navigatorSlot) navigator = nullptr;
    if (navigator) {
        navigator->owner = this;
        navigator->bOwnedPart = true;
    }
}

void Enemy::netPostReplicate() {
    GameObject::netPostReplicate();
    if (GameController* gc = controller()) getCollisionCircles(&gc->enemyCircles);
}

int32_t Enemy::scaleDamage(int32_t amount, float circleFactor, uint32_t types, uint32_t immune, uint32_t resisted,
                           uint32_t vulnerable, int32_t difficulty, int32_t players, bool blackPaint) {
    float d = static_cast<float>(amount) * circleFactor;
    if (types & immune) d = 0.0f;
    if (types & resisted) d *= 0.85f;
    if (types & vulnerable) d *= 1.25f;
    d /= static_cast<float>(difficulty + 1);
    d /= static_cast<float>(players - 1) * 0.3f + 1.0f;
    if (blackPaint) d *= 1.2f;
    // A peer's amount may lie anywhere in its range: the damage stays a number the count holds
    // (the largest float below 2^31).
    return static_cast<int32_t>(std::clamp(d, -2147483520.0f, 2147483520.0f));
}

int32_t Enemy::damage(GameObject* source, int32_t amount, uint32_t damageTypes, bool capped, float x, float y, float z,
                      CollisionCircle* circle) {
    (void)z;
    if (health <= 0) return 0;
    GameController* gc = controller();
    MyRootObject* root = MyRootObject::running();
    NetRole* role = NetRole::running();
    const int32_t players = std::max(1, root ? root->countPlayers() : 1);
    const int32_t type = role ? role->gameType : 0;
    const bool blackPaint = gc && (type == 0 || type == 1) && gc->unlockables[kUnlockBlackPaint] && source &&
                            source->playerOwner.getTarget() != nullptr;
    int32_t d = scaleDamage(amount, circle ? circle->damageFactor : 1.0f, damageTypes, immuneDamageTypes,
                            resistedDamageTypes, vulnerableDamageTypes, gc ? gc->difficulty : 0, players, blackPaint);
    if (capped && damageCap > 0) d = std::min(d, damageCap);
    if (isCounted() && gc && d > 0) countUp(gc->waveStats.meterDamage, std::min(d, health));
    if (d < 1) {
        EnemyRpcOnHitEffect::call(this, source, x, y);
        return 0;
    }
    health -= d;
    if (gc && gc->unlockables[kUnlockDamageFigures]) showDamageFigure(gc, x, y, d);
    const bool killed = health < 1;
    EnemyRpcOnHit::call(this, source, x, y, killed);
    if (killed) EnemyRpcDie::call(this, source);
    return d;
}

void Enemy::tick(double time, double dt) {
    updateVisuals();
    GameController* gc = controller();
    if (gc) {
        if (bPrimary) gc->primaryEnemyCount += 1;
        if (bSecondary) gc->secondaryEnemyCount += 1;
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (bSecondary && gc && gc->timeWithoutEnemies > kLeaveDelay) {
                EnemyRpcLeave::call(this);
                bDeleted = true;
                return;
            }
            if (attackMin > 0.0) {
                if (nextAttackTime == 0.0) {
                    if (attackFirst > 0.0) {
                        nextAttackTime = time + attackFirst;
                    } else {
                        const double r = static_cast<double>(sharedRandomUnit());
                        nextAttackTime = time + 1.25 * (attackMin + r * (attackMax - attackMin));
                    }
                } else if (time >= nextAttackTime) {
                    rpcAttack(position.x, position.y, attackValue);
                    shotsInBurst += 1;
                    if (shotsInBurst < attackBurstCount) {
                        nextAttackTime = time + attackBurstInterval;
                    } else {
                        shotsInBurst = 0;
                        const double r = static_cast<double>(sharedRandomUnit());
                        nextAttackTime = time + attackMin + r * (attackMax - attackMin);
                    }
                }
            }
            if (haloAllowed && !halo.getTarget() && gc && gc->rollEnemyHalo()) EnemyRpcCreateHalo::call(this);
        }
    }
    if (auto* glow = static_cast<EnemyHalo*>(halo.getTarget())) {
        glow->position = position;
        glow->updateVisuals();
    }
    GameObject::tick(time, dt);
}

void Enemy::local_createHalo() {
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    if (!role || halo.getTarget()) return;
    EnemyHalo* glow = spawnInto(
        new EnemyHalo(),
        [this](EnemyHalo* g) {
            g->construct(haloSize * scale.x);
            g->position = position;
        },
        [gc](EnemyHalo* g) {
            if (gc && gc->underEnemyLayer) gc->underEnemyLayer->rpcAddChild(g);
        });
    halo.setTarget(glow);
}

void Enemy::createNavigator() {
    NetRole* role = NetRole::running();
    QOV_ASSERT(role != nullptr);
    // A second construct or set-up from a peer would ask for a second one.
    if (!QOV_REQUIRE(navigator == nullptr)) return;
    // The navigator takes its owner and its slot before it is post-replicated.
    spawnObject(new Navigator(), [this](Navigator* nav) {
        nav->owner = this;
        nav->position = position;
        navigatorSlot.addChild(nav);
        navigator = nav;
        nav->bOwnedPart = true;
    });
    GameController* gc = controller();
    if (gc && isCounted()) countUp(gc->waveStats.enemiesSpawned);
}

CollisionCircle* Enemy::addCircle(float x, float y, float radius) {
    return mirrorLocal(new CollisionCircle(), [&](CollisionCircle* circle) {
        collisionCircles.addChild(circle);
        circle->local_setup(this, x, y, 0.0f, radius);
    });
}

int32_t Enemy::currentPlanet() {
    GameController* gc = controller();
    return gc ? gc->planet : 0;
}

void Enemy::onHit(GameObject*, float, float, float, bool) {}
void Enemy::onHitEffect(GameObject*, float, float, float) {}
void Enemy::leave() {}
void Enemy::attack(float, float, float, int32_t) {}

void Enemy::die(GameObject* killer) {
    if (auto* group = dynamic_cast<EnemyGroup*>(owningGroup.getTarget())) group->onMemberDied(this);
    // An enemy that dies with its halo leaves a sure weapon gift.
    if (halo.getTarget()) dropTable[kHaloDropEntry] = DropEntry{1.0f, 1};
    {
        const RoleClientScope scope;
        // The server removes the dead enemy on every side; a client that marked it itself would
        // try to delete a shared object before the server's removal arrives.
        if (!scope.isClient) bDeleted = true;
        if (!scope.isClient && !bDropsReleased) {
            bDropsReleased = true;
            releaseDrops();
        }
    }
    if (killer) {
        if (auto* player = dynamic_cast<PlayerInfo*>(killer->playerOwner.getTarget()))
            creditKill(player, this, calcFinalPoints(points));
    }
    GameController* gc = controller();
    if (gc && isCounted()) countUp(gc->waveStats.enemiesKilled);
}

int32_t Enemy::rollDrops(const DropEntry (&table)[kDropEntries], DropRules rules, float (*nextRoll)(void*),
                         void* rollState, int32_t (&counts)[kDropEntries]) {
    int32_t total = 0;
    bool firstGroupDropped = false;
    for (int32_t i = 0; i < kDropEntries; ++i) {
        counts[i] = 0;
        const DropEntry& e = table[i];
        if (e.chance <= 0.0f || e.count <= 0) continue;
        if (i <= 3 && firstGroupDropped) continue;
        if (nextRoll(rollState) >= e.chance) continue;
        int32_t n = e.count;
        if (i <= 1) {
            if (rules.noPowerUps) n = 0;
            n = std::min(n, std::max(0, rules.powerUpsLeft));
            rules.powerUpsLeft -= n;
        } else if (i == 4) {
            n = std::min(n, std::max(0, rules.keysLeft));
            rules.keysLeft -= n;
        }
        if (i <= 2) firstGroupDropped = true;
        counts[i] = n;
        total += n;
    }
    return total;
}

void Enemy::releaseDrops() {
    GameController* gc = controller();
    MyRootObject* root = MyRootObject::running();
    if (!gc) return;
    const int32_t players = std::max(1, root ? root->countPlayers() : 1);
    const int32_t factor = gc->currentWave && gc->currentWave->bBossWave ? 10 : 1;
    DropRules rules;
    rules.noPowerUps = gc->unlockables[kUnlockNoPowerUps];
    rules.powerUpsLeft = players * factor - gc->waveStats.powerupsSpawned;
    rules.keysLeft = 2 * players * factor - gc->waveStats.keysSpawned;
    int32_t counts[kDropEntries];
    if (rollDrops(dropTable, rules, gameHooks().bEveryDropFalls ? lowestRoll : sharedRoll, nullptr, counts) == 0)
        return;
    // The pickups of each entry at the enemy (a weapon gift of a random type); they count
    // themselves on every side when they are made.
    for (int32_t i = 0; i < kDropEntries; ++i)
        if (counts[i] > 0)
            pickups::dropEntry(i, counts[i], position.x, position.y, []() { return pickRandomWeaponType(false); });
}

void Enemy::local_setHealth(int32_t value, int32_t meterAmount) {
    health = value;
    GameController* gc = controller();
    if (gc && isCounted()) countUp(gc->waveStats.meterHealth, meterAmount < 0 ? value : meterAmount);
}

void Enemy::local_setSecondary() {
    bPrimary = false;
    bSecondary = true;
}

void Enemy::rpcCreateNavigator() { EnemyRpcCreateNavigator::call(this); }
void Enemy::setHealth(int32_t value, int32_t meterAmount) { EnemyRpcSetHealth::call(this, value, meterAmount); }
void Enemy::setSecondary() { EnemyRpcSetSecondary::call(this); }
void Enemy::rpcAttack(float x, float y, int32_t kind) { EnemyRpcAttack::call(this, x, y, kind); }
