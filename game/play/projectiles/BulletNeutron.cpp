// The Neutron Gun's three bullet kinds.
#include "projectiles/BulletNeutron.h"

#include "effects/EffectRandom.h"
#include "fx/particles/DebrisEmitterVent.h"
#include "math/Angles.h"
#include "projectiles/StraightFlight.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletNeutron, Bullet, class_ids::BulletNeutron)
QOV_RUNTIME_CLASS_ID(BulletNeutron1, BulletNeutron, class_ids::BulletNeutron1)
QOV_RUNTIME_CLASS_ID(BulletNeutron2, BulletNeutron, class_ids::BulletNeutron2)
QOV_RPC_CLASS(BulletNeutronRpcConstruct, class_ids::BulletNeutronRpcConstruct)

BulletNeutron::BulletNeutron() {
    hitDamage = 175;
    damageKind = 8;
    pSkin = findSkin(u"bulletNeutron:0");
}

BulletNeutron1::BulletNeutron1() {
    collisionRadius = 5.0f;
    speed = 544.0f;
    hitDamage = 300;
    pSkin = findSkin(u"bulletNeutron:1");
}

BulletNeutron2::BulletNeutron2() {
    collisionRadius = 8.0f;
    speed = 576.0f;
    hitDamage = 500;
    pSkin = findSkin(u"bulletNeutron:2");
}

void BulletNeutron::construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    BulletNeutronRpcConstruct::call(this, owner, RpcPosition(V3(x, y, z)), angle);
}

void BulletNeutron::local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle) {
    local_construct(owner, at.value.x, at.value.y, at.value.z, angle);
}

void BulletNeutron::local_construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    setPlayerOwner(owner);
    placeAt(x, y, z, angle);
}

void BulletNeutron::tick(double time, double dt) {
    flyStraight(*this, speed, collisionRadius, dt);
    GameObject::tick(time, dt);
}

void BulletNeutron::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(new DebrisEmitterVent(1, x, y, z, 50.0f, 100.0f, kAngleTwoPi * effectRandom(), kAngleTwoPi, 0xff80ff00u,
                                    1.0));
}
