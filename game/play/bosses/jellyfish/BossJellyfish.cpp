// The jellyfish boss's body.
#include "bosses/jellyfish/BossJellyfish.h"

#include <cmath>

#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/DebrisEmitterBubbles.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(BossJellyfish, EnemyGroup, class_ids::BossJellyfish)

BossJellyfish::BossJellyfish() {
    deleteWhenEmpty = 0;
    countsTowardTotal = 1;
    bPrimary = 1;
    points = kPoints;
    vulnerableDamageTypes = kFavouredKinds;
    dropTable[0] = DropEntry{1.0f, 1};
    dropTable[7] = DropEntry{1.0f, kCoins};
    squishes_ = findGameResource<SoundGroup>(u"impactSquishes");
    if (auto* sheet = dynamic_cast<Quad*>(findGameResource<Skin>(u"bossJellyfish:0"))) {
        mesh_ = new MeshSkin();
        mesh_->init(6, 3);
        mesh_->setQuad(sheet, false, false, false);
        mesh_->relayColumns(-1.0f, -1.0f);
        mesh_->updateStrips();
        body.pSkin = mesh_;
        body.bOwnsSkin = true;
        body.updateVisuals();
    }
}

BossJellyfish::~BossJellyfish() { engineSound.stop(0.25); }

void BossJellyfish::createNavigator() {
    Enemy::createNavigator();
    auto* container = spawnObject(new QovBase(), [](QovBase*) {});
    if (container) {
        rpcAddChild(container);
        tentacleContainer.setTarget(container);
    }
    addCircle(-10.0f, 0.0f, 90.0f);
    if (CollisionCircle* spot = addCircle(98.0f, 8.0f, 20.0f)) spot->setDamageFactor(kWeakSpotFactor);
}

void BossJellyfish::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* container = tentacleContainer.getTarget();
    packet->doPointer2(container);
    if (!packet->isWriting() && !packet->hasError()) tentacleContainer.setTarget(container);
}

void BossJellyfish::netPostReplicate() {
    EnemyGroup::netPostReplicate();
    engineSound.play(display_effects::findSound(u"engineJellyfish"), position.x, position.y, position.z, 1.0f, 1.0f,
                     1.0);
}

void BossJellyfish::swellingCentres(float phase, float (&centres)[2]) {
    float u2 = std::fmod(phase - 0.5f, 1.0f);
    if (u2 < 0.0f) u2 += 1.0f;
    centres[0] = 2.0f * (1.0f - phase) - 0.5f;
    centres[1] = 2.0f * (1.0f - u2) - 0.5f;
}

void BossJellyfish::updateBodyDeformation() {
    if (!mesh_) return;
    boss_script::resetColumns(*mesh_);
    float centres[2];
    swellingCentres(pulsePhase, centres);
    for (float c : centres) {
        mesh_->addRadiusBulge(c, 1.0f, 0.1f, 0.0f, 0.0f, 0.5f, 0.75f);
        mesh_->addAngleBulge(c, 1.0f, -0.05f, 0.0f, 0.0f, 0.5f, 0.75f);
    }
    mesh_->relayColumns(-1.0f, -1.0f);
    mesh_->getAnchorPoint(5);
    mesh_->updateStrips();
}

void BossJellyfish::tick(double time, double dt) {
    if (QovBase* container = tentacles())
        for (BasicLink* c = container->firstChild; c; c = c->next)
            if (auto* tentacle = dynamic_cast<Renderable*>(static_cast<QovBase*>(c))) tentacle->setPostXform(&xform);
    EnemyGroup::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    body.setPostXform(&xform);
    pulsePhase = std::fmod(pulsePhase + 0.25f * static_cast<float>(dt), 1.0f);
    if (pulsePhase < 0.0f) pulsePhase += 1.0f;
    updateBodyDeformation();
    engineSound.setPosition(position.x, position.y, position.z);
}

void BossJellyfish::render() {
    EnemyGroup::render();
    if (body.pSkin) body.render();
}

void BossJellyfish::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroup::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (!scope.isServer && !killed) playSound(hazards::pick(squishes_), x, y, z, -0.5f, -0.25f);
}

void BossJellyfish::die(GameObject* killer) {
    EnemyGroup::die(killer);
    boss_script::clearShotsAndDropSatellite(this);
    if (!boss_script::showsEffects()) return;
    const V3 at = position;
    hazards::showFragments(4, at.x, at.y, at.z, kAnglePi / 2, 3 * kAnglePi / 2, 300.0f, 600.0f, 0.75f, 1.5f,
                           {0x00000000u, 0x00000000u, 0xff8000ffu, 0xff8000ffu, 0xffc66498u, 0xffc66498u}, 0.5, 0.25);
    display_effects::addEffect(new DebrisEmitterBubbles(100, at.x, at.y, at.z, 10.0f, 500.0f, 0.0f, kAngleTwoPi, 4.0f,
                                                        20.0f, 0xffffffffu, 3.0, 10.0));
    playSound(display_effects::findSound(u"explosionUnderwaterLarge"), at.x, at.y, at.z, 0.0f, 0.0f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.06f, 2.5f);
}
