// Thrown knives.
#include "projectiles/BulletRamboKnife.h"

#include <cmath>

#include "object/RoleClientScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletRamboKnife, Bullet, class_ids::BulletRamboKnife)
QOV_RPC_CLASS(BulletRamboKnifeRpcConstruct, class_ids::BulletRamboKnifeRpcConstruct)

BulletRamboKnife::BulletRamboKnife() {
    pSkin = projectile_looks::sprite(u"specialForcesLimbs:4");
    bOwnsSkin = false;
}

void BulletRamboKnife::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void BulletRamboKnife::construct(float x, float y, float z, float angle, float s) {
    BulletRamboKnifeRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s);
}

void BulletRamboKnife::local_construct(const RpcPosition& at, float angle, float s) {
    setPlayerOwner(nullptr);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
}

float BulletRamboKnife::bladeLength() const { return pSkin ? std::fabs(pSkin->width) : kFallbackLength; }

void BulletRamboKnife::tick(double, double dt) {
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    const RoleClientScope scope;
    if (scope.isClient || bDeleted) return;
    const float w = bladeLength();
    V3 rear;
    local2world(&rear, -w / 2, 0.0f, 0.0f);
    if (CircleList* list = targetList())
        list->walkNear(CircleBox::beam(rear, direction, w, 0.0f), [&](BasicLink* e) {
            CollisionCircle* circle = targetOf(e);
            if (!circle || !circle->beamTest(rear, direction, w, 0.0f, false, nullptr, nullptr)) return false;
            hit(circle);
            return true;
        });
    if (!isInPlayField()) bDeleted = true;
}
