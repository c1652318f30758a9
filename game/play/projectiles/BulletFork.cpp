// The Utensil Poker's forks.
#include "projectiles/BulletFork.h"

#include "projectiles/StraightFlight.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletFork, Bullet, class_ids::BulletFork)
QOV_RUNTIME_CLASS_ID(BulletFork1, BulletFork, class_ids::BulletFork1)
QOV_RPC_CLASS(BulletForkRpcConstruct, class_ids::BulletForkRpcConstruct)

BulletFork::BulletFork() {
    hitDamage = 300;
    damageKind = 64;
    pSkin = findSkin(u"bulletFork:0");
}

BulletFork1::BulletFork1() {
    hitDamage = 450;
    pSkin = findSkin(u"bulletFork:1");
}

void BulletFork::construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    BulletForkRpcConstruct::call(this, owner, RpcPosition(V3(x, y, z)), angle);
}

void BulletFork::local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle) {
    local_construct(owner, at.value.x, at.value.y, at.value.z, angle);
}

void BulletFork::local_construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    setPlayerOwner(owner);
    placeAt(x, y, z, angle);
}

void BulletFork::tick(double time, double dt) {
    flyStraight(*this, speed, kHitMargin, dt);
    GameObject::tick(time, dt);
}
