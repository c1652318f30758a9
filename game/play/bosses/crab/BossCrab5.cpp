// The crab boss's body.
#include "bosses/crab/BossCrab5.h"

#include "audio/SoundGroup.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "effects/DebrisEmitter.h"
#include "enemies/WeaponPool.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "fx/particles/DebrisEmitterVent.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RPC.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "pickups/PickupSpawning.h"
#include "render/Skin.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCrab5, EnemyGroupDamageStage, class_ids::BossCrab5)

namespace {

void showPiece(Renderable& piece, const char16_t* name) {
    Skin* skin = findGameResource<Skin>(name);
    if (!skin || piece.pSkin == skin) return;
    piece.pSkin = skin;
    piece.updateVisuals();
}

} // namespace

BossCrab5::BossCrab5() {
    countsTowardTotal = 1;
    deleteWhenEmpty = 0;
    classprop_numDamageStages = kStages;
    points = kPoints;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 8;
    dropTable[0] = DropEntry{1.0f, 1};
    dropTable[7] = DropEntry{1.0f, 40};
    setScaleXY(kBodyScale);
    updateVisuals();
    ricochets_ = findGameResource<SoundGroup>(u"ricochets");
    showPiece(bodyPieces[0], u"bossCrab5Body:0");
}

BossCrab5::~BossCrab5() { engineSound.stop(0.25); }

void BossCrab5::createNavigator() {
    Enemy::createNavigator();
    addCircle(0.0f, 20.0f, 100.0f);
}

void BossCrab5::tick(double time, double dt) {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* member = dynamic_cast<Renderable*>(c)) member->setPostXform(&xform);
    EnemyGroupDamageStage::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    for (Renderable& piece : bodyPieces) piece.setPostXform(&xform);
    engineSound.setPosition(position.x, position.y, position.z);
}

void BossCrab5::render() {
    EnemyGroupDamageStage::render();
    for (Renderable& piece : bodyPieces)
        if (piece.pSkin) piece.render();
}

void BossCrab5::netPostReplicate() {
    EnemyGroupDamageStage::netPostReplicate();
    engineSound.play(display_effects::findSound(u"engineCrab"), position.x, position.y, position.z, 1.0f, 1.0f, 1.0);
}

void BossCrab5::updateDamageLook() {
    showPiece(bodyPieces[1], u"bossCrab5Body:1");
    showPiece(bodyPieces[2], u"bossCrab5Body:2");
    showPiece(bodyPieces[3], u"bossCrab5Body:3");
    showPiece(bodyPieces[4], u"bossCrab5Body:4");
    if (damageStage > 0) showPiece(bodyPieces[3], u"bossCrab5Body:7");
    if (damageStage > 1) showPiece(bodyPieces[2], u"bossCrab5Body:6");
    if (damageStage > 2) showPiece(bodyPieces[1], u"bossCrab5Body:5");
    if (damageStage > 3) showPiece(bodyPieces[4], u"bossCrab5Body:8");
}

V3 BossCrab5::shatterOffset(int32_t stage) {
    static const V3 kOffsets[4] = {V3(-90.0f, 65.0f, 0.0f), V3(70.0f, 80.0f, 0.0f), V3(-70.0f, 80.0f, 0.0f),
                                   V3(90.0f, 65.0f, 0.0f)};
    // Outside the table a server's message is refused, the program's own call is fatal.
    if (!QOV_REQUIRE_TEXT(stage <= 4, u"damageStage<=4")) return V3();
    return stage >= 1 ? kOffsets[stage - 1] : V3();
}

void BossCrab5::onDamageStageChanged() {
    GameController* gc = controller();
    {
        const RoleClientScope scope;
        if (!scope.isClient && gc) {
            if (stageDropsGift(damageStage))
                pickups::spawnGift(pickRandomWeaponType(false), position.x, position.y);
            else
                pickups::spawnAtom(position.x, position.y, nullptr);
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (display_effects::canShow() && display_effects::detailLevel() > 0) {
        const V3 o = shatterOffset(damageStage);
        const V3 at(position.x + o.x, position.y + o.y, position.z + o.z);
        display_effects::addEffect(
            new DebrisEmitterVent(20, at.x, at.y, at.z, 50.0f, 100.0f, kAnglePi / 2, kAnglePi, 0xffff0000u, 1.0));
        display_effects::addEffect(new DebrisEmitterByKind(8, 20, at.x, at.y, at.z, kAnglePi / 2, kAnglePi, 100.0f,
                                                           300.0f, 0.5f, 1.0f, 0, 1.0, 0.0));
        playSound(display_effects::findSound(u"glassShatterHeavy"), position.x, position.y, position.z, -0.25f, 0.25f);
    }
    if (gc) gc->local_setCameraBlend(0.025f, 1.0f);
}

void BossCrab5::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroupDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (!scope.isServer && !killed) playSound(hazards::pick(ricochets_), x, y, z, -0.25f, 0.25f);
}

void BossCrab5::die(GameObject* killer) {
    EnemyGroupDamageStage::die(killer);
    GameController* gc = controller();
    if (gc && gc->enemyShotLayer) gc->enemyShotLayer->rpcDestroyChildren();
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const V3 at = position;
    if (display_effects::detailLevel() > 0) {
        hazards::showFragments(7, at.x, at.y, at.z, kAnglePi / 2, 3 * kAnglePi / 2, 300.0f, 600.0f, 0.75f, 1.5f,
                               {0x80800000u, 0x00000000u, 0xffff0000u, 0xff800000u, 0x8080ff00u, 0x80004000u}, 0.5,
                               0.25);
        display_effects::addEffect(new DebrisEmitterByKind(7, 20, at.x, at.y, at.z, kAnglePi / 2, 3 * kAnglePi / 2,
                                                           200.0f, 400.0f, 1.0f, 1.25f, 0, 0.5, 0.0));
    }
    display_effects::addEffect(new DebrisEmitterParticles(findGameResource<Skin>(u"sparkB:0"), 20, at.x, at.y, at.z,
                                                          0.0f, kAngleTwoPi, 400.0f, 800.0f, 1.0f, 1.0f, 1.0));
    display_effects::addEffect(
        DebrisEmitter::spawnExplosion(10, at.x, at.y, at.z, 20.0f, 200.0f, 0.0f, kAngleTwoPi, 3.0f, 4.0f, 0xffffffffu,
                                      0.3, 0.6));
    playSound(display_effects::findSound(u"explosionGlass"), at.x, at.y, at.z, -0.1f, 0.1f);
    if (gc) gc->local_setCameraBlend(0.12f, 2.5f);
}
