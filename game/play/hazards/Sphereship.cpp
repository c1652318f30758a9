// The sphereship.
#include "hazards/Sphereship.h"

#include <algorithm>

#include "audio/SoundGroup.h"
#include "effects/DebrisEmitter.h"
#include "enemies/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardHooks.h"
#include "hazards/Ufo.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(Sphereship, EnemyDamageStage, class_ids::Sphereship)

namespace {
constexpr uint32_t kBoltColour = 0xff80ffffu;
} // namespace

Sphereship::Sphereship() {
    sheet_ = findGameResource<Texture>(u"sphereship5");
    irons_ = findGameResource<SoundGroup>(u"impactIrons");
    attackMin = 3.0;
    attackMax = 5.0;
    haloAllowed = 1;
    haloSize = 250.0f;
    damageCap = 2000;
    points = 11000;
    classprop_numDamageStages = kStages;
    dropTable[0] = DropEntry{0.2f, 1};
    dropTable[1] = DropEntry{0.2f, 1};
    updateDamageLook();
}

void Sphereship::createNavigator() {
    Enemy::createNavigator();
    setHealth(healthFor(currentPlanet()), -1);
    addCircle(0.0f, 0.0f, 30.0f);
}

void Sphereship::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        rotation = V3(0.0f, 0.0f, Ufo::baseAngle(navigator->getTiltAngle(), navigator->getTiltMode()));
    }
    updateVisuals();
    EnemyDamageStage::tick(time, dt);
}

void Sphereship::updateDamageLook() {
    if (!sheet_ || sheet_->skins.empty()) return;
    const auto index = static_cast<size_t>(std::clamp(damageStage, 0, static_cast<int32_t>(sheet_->skins.size()) - 1));
    Skin* frame = sheet_->skins[index].get();
    if (frame == pSkin) return;
    pSkin = frame;
    bOwnsSkin = false;
    updateVisuals();
}

void Sphereship::onDamageStageChanged() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    hazards::showDebris(u"debrisNut", 10, position.x, position.y, position.z, 100.0f, 200.0f, kAnglePi / 2,
                        3.0f * kAnglePi / 2, 1.0f, 1.0f);
    playSound(display_effects::findSound(u"impactMetal1"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void Sphereship::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer) return;
    playSound(hazards::pick(irons_), x, y, z, -0.4f, 0.0f);
}

void Sphereship::attack(float x, float y, float z, int32_t) {
    NetRole* role = NetRole::running();
    if (!role) return;
    const float a = role->random.getF(kAngleTwoPi);
    for (int i = 0; i < 3; ++i) {
        const float angle = a + static_cast<float>(i) * kAngleTwoPi / 3;
        if (HazardHooks::fireBolt) HazardHooks::fireBolt(5, x, y, z, angle, kBoltSpeed, 1.0f, kBoltColour);
    }
    playSound(display_effects::findSound(u"zap8"), x, y, z, 0.0f, 0.0f);
}

void Sphereship::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    hazards::showDebris(u"debrisPanel", 2, position.x, position.y, position.z, 50.0f, 100.0f, kAnglePi / 2,
                        3.0f * kAnglePi / 2, 0.35f, 0.75f);
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(10, position.x, position.y, position.z, 50.0f,
                                                                      300.0f, 0.0f, kAngleTwoPi, 0xff80ffffu, 0.25));
    playSound(display_effects::findSound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
}
