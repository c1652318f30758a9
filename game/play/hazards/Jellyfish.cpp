// The jellyfish.
#include "hazards/Jellyfish.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/DebrisEmitterBubbles.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Jellyfish, Enemy, class_ids::Jellyfish)
QOV_RUNTIME_CLASS_ID(BossJellyfishMinion, Jellyfish, class_ids::BossJellyfishMinion)

namespace {

float fractionOf(float x) {
    const float f = x - std::floor(x);
    return f >= 1.0f ? 0.0f : f;
}

// A mesh over a sprite, or null in runs without resources (the body is then only its circle).
MeshSkin* meshOver(const char16_t* name, int32_t knotsX, int32_t knotsY) {
    auto* quad = findGameResource<Quad>(name);
    if (!quad) return nullptr;
    auto* mesh = new MeshSkin();
    mesh->init(knotsX, knotsY);
    mesh->setQuad(quad, false, false, false);
    mesh->relayColumns(-1.0f, -1.0f);
    return mesh;
}

} // namespace

Jellyfish::Jellyfish() {
    haloAllowed = 1;
    haloSize = 200.0f;
    points = 7000;
    dropTable[0] = DropEntry{0.033333335f, 1};
    dropTable[1] = DropEntry{0.033333335f, 1};
    squishes_ = findGameResource<SoundGroup>(u"impactSquishes");
    if ((bell_ = meshOver(u"jellyfish:0", 6, 3)) != nullptr) {
        bell_->updateStrips();
        setSkin(bell_);
        bOwnsSkin = true;
    }
    if ((tentacleSkin_ = meshOver(u"jellyfish:1", 6, 6)) != nullptr) {
        tentacleSkin_->getAnchorPoint(6);
        tentacleSkin_->freezeGrid();
        tentacleSkin_->updateStrips();
        tentacles.setSkin(tentacleSkin_);
        tentacles.bOwnsSkin = true;
    }
    const RoleServerScope scope;
    if (!scope.isServer) phase = sharedRandomUnit();
    animate();
}

Jellyfish::~Jellyfish() = default;

void Jellyfish::createNavigator() {
    Enemy::createNavigator();
    setHealth(kHealth, -1);
    addCircle(0.0f, 0.0f, kRadius);
}

void Jellyfish::bulgeCentres(float phase, float* a, float* b) {
    const float fa = fractionOf(phase), fb = fractionOf(phase - 0.5f);
    *a = 2.0f * (1.0f - fa * fa) - 0.5f;
    *b = 2.0f * (1.0f - fb * fb) - 0.5f;
}

float Jellyfish::advancePhase(float phase, double dt) {
    float p = std::fmod(phase + kPhaseRate * static_cast<float>(dt), 1.0f);
    if (p < 0.0f) p += 1.0f;
    return p;
}

void Jellyfish::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        rotation = V3(0.0f, 0.0f, navigator->getHeading());
    }
    updateVisuals();
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            phase = advancePhase(phase, dt);
            animate();
        }
    }
    Enemy::tick(time, dt);
}

void Jellyfish::animate() {
    float a = 0.0f, b = 0.0f;
    bulgeCentres(phase, &a, &b);
    if (bell_) {
        for (size_t c = 0; c < bell_->outerFactors.size(); ++c) {
            bell_->outerFactors[c] = 1.0f;
            bell_->innerFactors[c] = 1.0f;
            bell_->columnOffsets[c] = 0.0f;
        }
        for (float centre : {a, b}) {
            bell_->addRadiusBulge(centre, 1.0f, 0.25f, 0.0f, 0.0f, 0.9f, 1.0f);
            bell_->addAngleBulge(centre, 1.0f, -0.2f, 0.0f, 0.0f, 0.9f, 1.0f);
        }
        bell_->relayColumns(-1.0f, -1.0f);
        bell_->getAnchorPoint(4);
        bell_->updateStrips();
    }
    if (tentacleSkin_) {
        tentacleSkin_->unfreezeGrid();
        tentacleSkin_->addWave(2.0f * kAngleTwoPi * phase, 15.0f, kAngleTwoPi, kAnglePi / 2, 1.0f, 0.5f, 0.0f, 0.0f,
                               1.0f, 0.5f, 0.0f, 0.0f);
        tentacleSkin_->updateStrips();
    }
    local2world(&tentacles.position, 5.0f, 0.0f, 0.0f);
    tentacles.rotation = rotation;
    tentacles.updateVisuals();
}

void Jellyfish::render() {
    tentacles.render();
    Enemy::render();
}

void Jellyfish::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer || killed) return;
    playSound(hazards::pick(squishes_), x, y, z, -0.5f, 0.0f);
}

void Jellyfish::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    display_effects::addEffect(new DebrisEmitterBubbles(50, position.x, position.y, position.z, 10.0f, 100.0f, 0.0f,
                                                        kAngleTwoPi, 4.0f, 6.0f, 0xffffffffu, 0.5, 2.0));
    playSound(display_effects::findSound(u"explosionUnderwater"), position.x, position.y, position.z, -0.1f, 0.1f);
}

BossJellyfishMinion::BossJellyfishMinion() {
    countsTowardTotal = 0;
    points = 1;
}
