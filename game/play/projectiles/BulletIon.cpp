// The Ion Blaster's accelerating bullets.
#include "projectiles/BulletIon.h"

#include <cmath>

#include "effects/SparkBurst.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletIon, Bullet, class_ids::BulletIon)
QOV_RUNTIME_CLASS_ID(BulletIon1, BulletIon, class_ids::BulletIon1)
QOV_RPC_CLASS(BulletIonRpcConstruct, class_ids::BulletIonRpcConstruct)

BulletIon::BulletIon() {
    hitDamage = 100;
    damageKind = 2;
    pSkin = gameResource<Skin, u"bulletIon:0">();
}

BulletIon1::BulletIon1() {
    hitRadius = 10.0f;
    hitDamage = 200;
    pSkin = gameResource<Skin, u"bulletIon:1">();
}

void BulletIon::construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    BulletIonRpcConstruct::call(this, owner, RpcPosition(V3(x, y, z)), angle);
}

void BulletIon::local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle) {
    local_construct(owner, at.value.x, at.value.y, at.value.z, angle);
}

void BulletIon::local_construct(PlayerInfo* owner, float x, float y, float z, float angle) {
    setPlayerOwner(owner);
    placeAt(x, y, z, angle);
}

void BulletIon::tick(double time, double dt) {
    speed += acceleration * float(dt);
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (!bHidden && !isInPlayField()) {
                bDeleted = true;
            } else if (CollisionCircle* circle = findTarget(position, hitRadius, false)) {
                hit(circle);
            }
        }
    }
    GameObject::tick(time, dt);
}

void BulletIon::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    float s = speed;
    packet->doFloat(s);
    if (packet->isWriting() || packet->hasError()) return;
    // A speed from a peer that is not a number would carry the bullet nowhere sensible.
    if (!std::isfinite(s)) {
        packet->setError();
        return;
    }
    speed = s;
}

void BulletIon::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(new SparkBurst(3, x, y, z, 50.0f, 100.0f, 0.0f, 6.2831853f, 0, 0.4f, 2.0));
}
