// Bombs.
#include "enemies/Bomb.h"

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "effects/DebrisEmitter.h"
#include "effects/EffectRandom.h"
#include "enemies/nav/Navigator.h"
#include "fx/ExpandingRing.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/Shockwave.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Bomb, Enemy, class_ids::Bomb)
QOV_RPC_CLASS(BombRpcConstruct, class_ids::BombRpcConstruct)

Bomb::Bomb() {
    points = kKillPoints;
    pSkin = gameResource<Quad, u"bomb:0">();
    bOwnsSkin = false;
    updateVisuals();
}

void Bomb::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(blastRadius);
}

void Bomb::construct(float radius) { BombRpcConstruct::call(this, radius); }

void Bomb::local_construct(float radius) {
    Enemy::createNavigator();
    blastRadius = radius;
    local_setHealth(kHealth, -1);
    // Each side tilts its own bomb: a look, not replicated.
    rotation.z = effectRandom() * kAnglePi / 2 - kAnglePi / 4;
    updateVisuals();
    addCircle(0.0f, 0.0f, kCircleRadius);
}

bool Bomb::advanceFuse(double& timer, double dt) {
    timer += dt;
    if (timer < kFuseInterval) return false;
    timer = 0.0;
    return true;
}

void Bomb::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        updateVisuals();
    }
    {
        const RoleServerScope scope;
        GameController* gc = controller();
        if (!scope.isServer && ResourceResolver::installed() && gc && gc->underEnemyLayer && advanceFuse(fuseTimer, dt)) {
            V3 fuse;
            local2world(&fuse, 20.0f, 5.0f, 0.0f);
            gc->underEnemyLayer->addChild(
                DebrisEmitter::DebrisEmitterSingle(1, fuse.x, fuse.y, fuse.z, 5.0f, 20.0f, 0.0f, kAngleTwoPi,
                                                   0xFFFFFFFFu, 1.0 / kGlintLife));
        }
    }
    Enemy::tick(time, dt);
}

void Bomb::die(GameObject* killer) {
    Enemy::die(killer);
    auto* player = killer ? dynamic_cast<PlayerInfo*>(killer->playerOwner.getTarget()) : nullptr;
    if (player)
        Shockwave::create(player, position.x, position.y, position.z, blastRadius, kBlastDamageStart, kBlastDamageEnd,
                          kBlastDamageKind, kBlastRate);
    const RoleServerScope scope;
    GameController* gc = controller();
    if (scope.isServer || !gc || !gc->impactLayer) return;
    gc->impactLayer->addChild(new ExpandingRing(findGameResource<Skin>(u"ringC:0"), 6, position.x, position.y,
                                                position.z, 0xFFFF8000u, blastRadius, 0.5, 1.0));
    playSound(findGameResource<Sound>(u"explosionMissile"), position.x, position.y, position.z, 0.0f, 0.0f);
}
