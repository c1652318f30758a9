// Pollen grains.
#include "projectiles/BulletPollen.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletPollen, Bullet, class_ids::BulletPollen)
QOV_RPC_CLASS(BulletPollenRpcConstruct, class_ids::BulletPollenRpcConstruct)

BulletPollen::BulletPollen() {
    const float r1 = effectRandom();
    spin = kAnglePi * r1 - kAnglePi / 2;
    const float r2 = effectRandom();
    rotation.z = kAngleTwoPi * r2;
    collisionSensitivity = 0.25f;
    pSkin = projectile_looks::sprite(u"bulletPollen:0");
    bOwnsSkin = false;
    scale = V3(0.0f, 0.0f, 1.0f);
}

void BulletPollen::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    start.z = end.z = 0.0f;
    packet->doHalf(start.x);
    packet->doHalf(start.y);
    packet->doHalf(end.x);
    packet->doHalf(end.y);
    for (double* v : {&growthTime, &swayFrequency, &swayPhase, &age}) {
        float f = static_cast<float>(*v);
        packet->doHalf(f);
        if (!packet->isWriting()) *v = f;
    }
}

void BulletPollen::construct(float x, float y, float z, float angle, float distance) {
    BulletPollenRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, distance);
}

void BulletPollen::local_construct(const RpcPosition& at, float angle, float distance) {
    start = at.value;
    end = V3(start.x + distance * std::cos(angle), start.y + distance * std::sin(angle), start.z);
    growthTime = 1.0;
    if (NetRole* role = NetRole::running()) {
        swayFrequency = role->random.getF(2.0f) + 2.0;
        swayPhase = role->random.getF(kAngleTwoPi);
    }
    position = pointAt(0.0);
    updateVisuals();
}

float BulletPollen::sizeAt(double at) const {
    return growthTime > 0.0 ? float(std::clamp(at / growthTime, 0.0, 1.0)) : 1.0f;
}

V3 BulletPollen::pointAt(double at) const {
    const auto t = float(std::clamp(at, 0.0, 1.0));
    const float f = 1.0f - (1.0f - t) * (1.0f - t);
    const float c = sizeAt(at);
    const float sway = kSway * c * float(std::cos(at * swayFrequency + swayPhase));
    return V3(start.x + (end.x - start.x) * f + sway, start.y + (end.y - start.y) * f - kSinkSpeed * float(at),
              start.z + (end.z - start.z) * f);
}

void BulletPollen::tick(double, double dt) {
    age += dt;
    rotation.z += spin * float(dt);
    position = pointAt(age);
    const float c = sizeAt(age);
    scale = V3(c, c, 1.0f);
    updateVisuals();
    const RoleClientScope scope;
    if (scope.isClient || bDeleted) return;
    if (!isInPlayField()) bDeleted = true;
    if (age <= growthTime) return;
    if (CollisionCircle* circle = findTarget(position, boundsRadius * collisionSensitivity)) {
        hit(circle);
        bDeleted = true;
    }
}
