// The coop boss's body.
#include "bosses/coop/BossCoop.h"

#include <cmath>

#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "effects/SparkBurst.h"
#include "enemies/WeaponPool.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "pickups/PickupSpawning.h"
#include "render/Skin.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCoop, EnemyGroupDamageStage, class_ids::BossCoop)

BossCoop::BossCoop() {
    countsTowardTotal = 1;
    deleteWhenEmpty = 0;
    bPrimary = 1;
    classprop_numDamageStages = kStages;
    points = kPoints;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 64;
    dropTable[0] = DropEntry{1.0f, 1};
    cracks_ = findGameResource<SoundGroup>(u"yolkCracks");
    if (Skin* skin = findGameResource<Skin>(u"bossCoop:0"); skin && pSkin != skin) {
        pSkin = skin;
        updateVisuals();
    }
}

void BossCoop::createNavigator() {
    Enemy::createNavigator();
    addCircle(15.0f, 0.0f, 70.0f);
    addCircle(-60.0f, -80.0f, 50.0f);
}

float BossCoop::wobbleStretch(float w) { return 1.0f + std::sin((w - 1.0f) * 2 * kAngleTwoPi) * w * 0.05f; }

void BossCoop::tick(double time, double dt) {
    EnemyGroupDamageStage::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer || wobble <= 0.0f) return;
    wobble = std::max(0.0f, wobble - kWobbleDecay * static_cast<float>(dt));
    const float s = wobbleStretch(wobble);
    scale = V3(1.0f / s, s, 1.0f);
    updateVisuals();
}

void BossCoop::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroupDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer) return;
    wobble = 1.0f;
    playSound(hazards::pick(cracks_), x, y, z, -0.5f, -0.4f);
}

void BossCoop::onDamageStageChanged() {
    const RoleClientScope scope;
    GameController* gc = controller();
    if (scope.isClient || !gc) return;
    const int32_t type = pickRandomWeaponType(false);
    pickups::spawnGiftFromEdge(type);
    pickups::spawnAtomFromEdge(nullptr);
    if (damageStage == 2)
        boss_script::dropSatellite(0.0f, -boss_script::visibleHeight() / 2);
}

void BossCoop::die(GameObject* killer) {
    EnemyGroupDamageStage::die(killer);
    boss_script::clearShotsAndDropSatellite(this);
    if (!boss_script::showsEffects()) return;
    const V3 at = position;
    hazards::showFragments(4, at.x, at.y, at.z, kAnglePi / 2, kAnglePi, 300.0f, 600.0f, 0.75f, 1.5f,
                           {0xff404040u, 0xff404040u, 0xffff0000u, 0xffff0000u, 0xffffff00u, 0xffffff00u}, 0.5, 0.25);
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(
            new SparkBurst(30, at.x, at.y, at.z, 100.0f, 800.0f, kAnglePi / 2, kAnglePi, 0, 4.0f, 1.0));
    playSound(display_effects::findSound(u"explosionBoss"), at.x, at.y, at.z, 0.0f, 0.0f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.06f, 2.5f);
}
