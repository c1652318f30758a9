// Spawners: series, batches, the budget, the disc and the flares.
#include "formations/Spawner.h"

#include <algorithm>
#include <cmath>

#include "controller/Spawn.h"
#include "effects/DebrisEmitter.h"
#include "effects/FlickerSprite.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "world/ClassIdsFormations.h"
#include "world/CollisionCircle.h"
#include "world/GameView.h"

QOV_RUNTIME_CLASS_ID(Spawner, EnemyGroup, class_ids::Spawner)
QOV_RPC_CLASS(SpawnerRpcSetup, class_ids::SpawnerRpcSetup)
QOV_RPC_CLASS(SpawnerRpcSetContainedEnemy, class_ids::SpawnerRpcSetContainedEnemy)
QOV_RPC_CLASS(SpawnerRpcSetLimits, class_ids::SpawnerRpcSetLimits)
QOV_RPC_CLASS(SpawnerRpcSpawnEffect, class_ids::SpawnerRpcSpawnEffect)

namespace {
constexpr float kCircleRadius = 35.0f;
} // namespace

Spawner::Spawner() {
    countsTowardTotal = 0;
    bPrimary = true;
    bSecondary = false;
    if (Skin* skin = findGameResource<Skin>(u"spawner:0")) setSkin(skin);
    // The disc is only drawn; it needs its texture, so a run without resources has none.
    if (auto* quad = findGameResource<Quad>(u"spawner:1")) {
        auto* disc = new MeshSkin();
        disc->init(7, 7);
        disc->setQuad(quad, false, false, false);
        disc->relayColumns(-1.0f, -1.0f);
        disc->freezeGrid();
        discSkin_ = disc;
        rippleDisc.pSkin = disc;
        rippleDisc.bOwnsSkin = true;
        if (pSkin) rippleDisc.position = pSkin->origin;
        rippleDisc.updateVisuals();
    }
}

Spawner::~Spawner() { discSkin_ = nullptr; }

void Spawner::setup(int32_t perSeries, int32_t size, double initial, double series, double batch) {
    SpawnerRpcSetup::call(this, initial, series, batch, perSeries, size);
}

void Spawner::setContainedEnemy(Enemy* enemy) { SpawnerRpcSetContainedEnemy::call(this, enemy); }

void Spawner::setLimits(int32_t threshold, int32_t budget) { SpawnerRpcSetLimits::call(this, threshold, budget); }

void Spawner::local_setup(double initial, double series, double batch, int32_t perSeries, int32_t size) {
    Enemy::createNavigator();
    spawnDelay = initial;
    seriesDelay = series;
    batchDelay = batch;
    batchesPerSeries = perSeries;
    batchSize = size;
    createContainer();
    const V3 at = pSkin ? pSkin->origin : V3();
    addCircle(at.x, at.y, kCircleRadius);
    setState(STATE_SPAWNING, 0.0);
}

void Spawner::local_setLimits(int32_t threshold, int32_t budget) {
    refillThreshold = threshold;
    maxMembers = budget;
    spawnBudget = budget;
}

bool Spawner::isEmpty() {
    return ParkingGroup::isEmpty() && (!navigator || navigator->isQueueEmpty()) && !bSecondary;
}

// A spawner's line may run on beyond the edges of the field while it still lets enemies out;
// an enemy that has no way of its own would then wait where no shot reaches it and hold the
// wave open. So the release point is pulled inside the visible area, shrunk by the reach of
// the enemy's circles; releases inside it keep their place.
V3 Spawner::releasePoint(Enemy* enemy, V3 at) {
    GameView* view = GameView::current();
    const float* area = view ? view->getVisibleAreaNow() : nullptr;
    if (!area) return at;
    float reach = 0.0f;
    for (BasicLink* c = enemy->collisionCircles.firstChild; c; c = c->next) {
        const auto* circle = static_cast<CollisionCircle*>(c);
        reach = std::max(reach, std::hypot(circle->offset.x, circle->offset.y) + circle->baseRadius);
    }
    const float left = area[0] + reach, top = area[1] - reach, right = area[2] - reach, bottom = area[3] + reach;
    if (left <= right) at.x = std::clamp(at.x, left, right);
    if (bottom <= top) at.y = std::clamp(at.y, bottom, top);
    return at;
}

void Spawner::releaseHere(Enemy* enemy) {
    Navigator* nav = enemy->getNavigator();
    if (nav && navigator) {
        spawnInto(
            new NavFixedTarget(),
            [this, enemy](NavFixedTarget* fixed) {
                const V3 at = releasePoint(enemy, navigator->getPosition());
                fixed->setTarget(at.x, at.y, at.z, navigator->getHeading());
            },
            [nav](NavFixedTarget* fixed) { nav->setCurrentCommand(fixed); });
    }
    release(enemy);
}

void Spawner::tick(double time, double dt) {
    countParked();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (state == STATE_SPAWNING) {
                spawnDelay -= dt;
                if (spawnDelay <= 0.0) {
                    bool released = false;
                    for (int32_t i = 0; i < batchSize; ++i) {
                        Enemy* enemy = firstParked();
                        if (!enemy) break;
                        releaseHere(enemy);
                        spawnBudget -= 1;
                        released = true;
                    }
                    if (released) SpawnerRpcSpawnEffect::call(this);
                    batchIndex += 1;
                    if (batchIndex >= batchesPerSeries) {
                        spawnDelay = seriesDelay;
                        batchIndex = 0;
                    } else {
                        spawnDelay = batchDelay;
                    }
                    if (spawnBudget <= 0) setState(STATE_WAITING, 0.0);
                }
            } else if (state == STATE_WAITING) {
                const int32_t members = countChildren();
                if (members <= refillThreshold) {
                    spawnBudget = maxMembers - members;
                    setState(STATE_SPAWNING, 0.0);
                }
            }
        }
    }
    {
        const RoleServerScope scope;
        if (!scope.isServer && discSkin_ && discSkin_->frozenGrid) {
            discSkin_->unfreezeGrid();
            discSkin_->addRipple(0.0f, 0.0f, 0.0f, static_cast<float>(time * 8.0), 8.0f, 10.0f, 50.0f, false);
            discSkin_->updateStrips();
        }
    }
    EnemyGroup::tick(time, dt);
}

void Spawner::render() {
    {
        const RoleServerScope scope;
        if (!scope.isServer && discSkin_) rippleDisc.render();
    }
    Enemy::render();
}

void Spawner::updateVisuals() {
    GameObject::updateVisuals();
    const RoleServerScope scope;
    if (!scope.isServer && discSkin_) rippleDisc.setPostXform(&xform);
}

void Spawner::spawnEffect() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    const V3 at = navigator ? navigator->getPosition() : position;
    auto* flare = new FlickerSprite();
    flare->pSkin = findGameResource<Skin>(u"flareSmall:0");
    flare->position = at;
    flare->color = 0xff80ff00u;
    flare->startIntensity = 4.0f;
    flare->rate = 4.0;
    flare->updateVisuals();
    display_effects::addEffect(flare);
    playSound(display_effects::findSound(u"spawnerSpawn"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void Spawner::leave() {
    Enemy::leave();
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float r = boundsRadius;
    display_effects::addEffect(DebrisEmitter::spawnExplosion(8, position.x, position.y, position.z, r, 2.0f * r, 0.0f,
                                                             kAngleTwoPi, 1.0f, 2.0f, 0xff80ff00u, 2.0, 4.0));
    playGlobalSound(display_effects::findSound(u"vanish"), 1.0f);
}
