// The sphereship.
#include "hazards/Sphereship.h"

#include <algorithm>

#include "audio/SoundGroup.h"
#include "effects/DebrisEmitter.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "hazards/Ufo.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/EnemyShots.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Sphereship, EnemyDamageStage, class_ids::Sphereship)

namespace {
constexpr uint32_t kSphereshipBoltColour = 0xff80ffffu;
constexpr uint32_t kExhaustColour = 0xff80ffffu;

// Each jet: particles, size, speed; its point under the ship and its direction from the ship's
// angle.
struct Jet {
    int32_t count;
    float size, speed, x, y, turn;
};
constexpr Jet kJets[3] = {
    {10, 0.6f, 64.0f, 27.0f, -34.0f, -kAnglePi / 4},
    {10, 0.6f, 64.0f, -27.0f, -34.0f, 5.0f * kAnglePi / 4},
    {20, 0.75f, 128.0f, 0.0f, -32.0f, -kAnglePi / 2},
};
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
    if (display_effects::canShow()) {
        for (size_t i = 0; i < exhausts.size(); ++i) {
            exhausts[i] = std::make_unique<ExhaustEmitter>(kJets[i].count);
            exhausts[i]->particleSize = kJets[i].size;
            exhausts[i]->spreadWidth = 12.0f;
            exhausts[i]->speed = kJets[i].speed;
            exhausts[i]->colour = kExhaustColour;
        }
    }
}

Sphereship::~Sphereship() = default;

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
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            for (size_t i = 0; i < exhausts.size(); ++i) {
                if (!exhausts[i]) continue;
                local2world(&exhausts[i]->position, kJets[i].x, kJets[i].y, 0.0f);
                exhausts[i]->direction = rotation.z + kJets[i].turn;
                exhausts[i]->tick(time, dt);
            }
        }
    }
    EnemyDamageStage::tick(time, dt);
}

void Sphereship::render() {
    if (exhausts[0]) exhausts[0]->render();
    if (exhausts[1]) exhausts[1]->render();
    EnemyDamageStage::render();
    if (exhausts[2]) exhausts[2]->render();
}

void Sphereship::updateDamageLook() { hazards::showStageFrame(*this, sheet_, damageStage); }

void Sphereship::onDamageStageChanged() { hazards::metalHullBreaks(*this); }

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
        enemy_shots::fireBolt(5, x, y, z, angle, kBoltSpeed, 1.0f, kSphereshipBoltColour);
    }
    playSound(display_effects::findSound(u"zap8"), x, y, z, 0.0f, 0.0f);
}

void Sphereship::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    hazards::showFragments(2, position.x, position.y, position.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 50.0f, 100.0f,
                           0.35f, 0.75f, {0u, 0u, 0xff00ffffu, 0x0000ffffu, 0x80000080u, 0x00000080u}, 1.5, 0.25);
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(10, position.x, position.y, position.z, 50.0f,
                                                                      300.0f, 0.0f, kAngleTwoPi, 0xff80ffffu, 0.25));
    playSound(display_effects::findSound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
}
