// The cave boss's body.
#include "bosses/cave/BossCave.h"

#include <cmath>

#include "audio/SoundGroup.h"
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
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCave, EnemyGroupDamageStage, class_ids::BossCave)

BossCave::BossCave() {
    countsTowardTotal = 1;
    deleteWhenEmpty = 0;
    bPrimary = 1;
    classprop_numDamageStages = kStages;
    points = kPoints;
    resistedDamageTypes = 0;
    vulnerableDamageTypes = kFavouredKinds;
    dropTable[7] = DropEntry{1.0f, kCoins};
    squishes_ = findGameResource<SoundGroup>(u"impactSquishes");
    bodyQuad = dynamic_cast<Quad*>(findGameResource<Skin>(u"bossCave:0"));
    if (bodyQuad) {
        mesh_ = new MeshSkin();
        mesh_->init(kMeshKnots, kMeshKnots);
        mesh_->setQuad(bodyQuad, false, false, false);
        pSkin = mesh_;
        bOwnsSkin = true;
        updateVisuals();
    }
    deformMesh();
}

BossCave::~BossCave() { engineSound.stop(0.25); }

void BossCave::createNavigator() {
    Enemy::createNavigator();
    addCircle(35.0f, 0.0f, 80.0f);
    addCircle(-65.0f, 40.0f, 50.0f);
}

void BossCave::netPostReplicate() {
    EnemyGroupDamageStage::netPostReplicate();
    engineSound.play(display_effects::findSound(u"engineJellyfish"), position.x, position.y, position.z, 1.0f, 1.0f,
                     1.0);
}

float BossCave::pulseCentre(float progress, bool reversed) {
    const float u = reversed ? 1.0f - progress : progress;
    return 1.5f * u - 0.25f;
}

void BossCave::tick(double time, double dt) {
    EnemyGroupDamageStage::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (navigator && !navigator->isQueueEmpty()) {
        pulseTimer += dt;
        if (pulseTimer > 1.0) {
            pulseTimer = 0.0;
            auto* pulse = new BossCavePulse();
            pulse->reversed = pulseReversed;
            pulses.addChild(pulse);
            playSound(display_effects::findSound(u"vasePolypSpawn"), position.x, position.y, position.z, -0.5f, -0.5f);
        }
    }
    for (BasicLink* c = pulses.firstChild; c;) {
        auto* pulse = static_cast<BossCavePulse*>(static_cast<QovBase*>(c));
        c = c->next;
        pulse->progress += static_cast<float>(pulse->rate * dt);
        if (pulse->progress > 1.0f) delete pulse;
    }
    ripplePhase = std::fmod(ripplePhase + static_cast<float>(dt), 1.0f);
    if (ripplePhase < 0.0f) ripplePhase += 1.0f;
    deformMesh();
    engineSound.setPosition(position.x, position.y, position.z);
}

void BossCave::deformMesh() {
    if (!mesh_ || !bodyQuad) return;
    boss_script::resetColumns(*mesh_);
    for (BasicLink* c = pulses.firstChild; c; c = c->next) {
        const auto* pulse = static_cast<const BossCavePulse*>(static_cast<const QovBase*>(c));
        const float centre = pulseCentre(pulse->progress, pulse->reversed);
        mesh_->addRadiusBulge(centre, 0.5f, pulse->amount, 0.0f, 0.0f, 0.0f, 0.0f);
        mesh_->addAngleBulge(centre, 0.5f, pulse->reversed ? -0.1f : 0.1f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    mesh_->relayColumns(-1.0f, -1.0f);
    mesh_->addRipple(0.0f, bodyQuad->height / 2, 0.0f, kAngleTwoPi * ripplePhase, 6.0f, 50.0f, -1.0f, true);
    mesh_->getAnchorPoint(8);
    mesh_->updateStrips();
}

void BossCave::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroupDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (!scope.isServer && !killed) playSound(hazards::pick(squishes_), x, y, z, -0.25f, 0.25f);
}

void BossCave::onDamageStageChanged() {
    const RoleClientScope scope;
    GameController* gc = controller();
    if (scope.isClient || !gc) return;
    const int32_t type = pickRandomWeaponType(false);
    pickups::spawnGiftFromEdge(type);
}

void BossCave::die(GameObject* killer) {
    EnemyGroupDamageStage::die(killer);
    boss_script::clearShotsAndDropSatellite(this);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const V3 at = position;
    hazards::showFragments(4, at.x, at.y, at.z, kAnglePi / 2, 3 * kAnglePi / 2, 300.0f, 600.0f, 0.75f, 1.5f,
                           {0x00000000u, 0x00000000u, 0xffc00000u, 0xffc00000u, 0xffff4000u, 0xffff4000u}, 0.5, 0.25);
    playSound(display_effects::findSound(u"explosionBoss"), at.x, at.y, at.z, 0.0f, 0.0f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.12f, 2.5f);
}
