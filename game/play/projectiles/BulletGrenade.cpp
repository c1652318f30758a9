// Grenades.
#include "projectiles/BulletGrenade.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "effects/EffectRandom.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletGrenade, Bullet, class_ids::BulletGrenade)
QOV_RPC_CLASS(BulletGrenadeRpcConstruct, class_ids::BulletGrenadeRpcConstruct)
QOV_RPC_CLASS(BulletGrenadeRpcBounce, class_ids::BulletGrenadeRpcBounce)
QOV_RPC_CLASS(BulletGrenadeRpcExplode, class_ids::BulletGrenadeRpcExplode)

BulletGrenade::BulletGrenade() {
    using namespace projectile_looks;
    const float r1 = effectRandom();
    spin = r1 * 2.0f * kAngleTwoPi - kAngleTwoPi;
    const float r2 = effectRandom();
    rotationAngle = r2 * kAngleTwoPi;
    pSkin = sprite(u"specialForcesLimbs:3");
    bOwnsSkin = false;
}

void BulletGrenade::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (!packet->isWriting()) velocity.z = 0.0f;
}

void BulletGrenade::construct(float x, float y, float z) {
    BulletGrenadeRpcConstruct::call(this, RpcPosition(V3(x, y, z)));
}

void BulletGrenade::local_construct(const RpcPosition& at) {
    setPlayerOwner(nullptr);
    NetRole* role = NetRole::running();
    float a = 0.5f * kAnglePi, s = 200.0f;
    if (role) {
        a = role->random.getF(kAnglePi);
        s = role->random.getF(200.0f) + 100.0f;
    }
    position = at.value;
    updateVisuals();
    velocity = V3(s * std::cos(a), s * std::sin(a), 0.0f);
}

void BulletGrenade::bounce(float x, float y, float z, float vx, float vy, float) {
    BulletGrenadeRpcBounce::call(this, RpcPosition(V3(x, y, z)), vx, vy);
}

float BulletGrenade::bouncePitch(float speed) { return -0.5f * std::clamp(1.0f - speed / 300.0f, 0.0f, 1.0f); }

void BulletGrenade::local_bounce(const RpcPosition& at, float vx, float vy) {
    using namespace projectile_looks;
    position = at.value;
    updateVisuals();
    velocity = V3(vx, vy, 0.0f);
    const float pitch = bouncePitch(std::sqrt(vx * vx + vy * vy));
    playSound(sound(u"grenadeBounce"), position.x, position.y, position.z, pitch, pitch);
}

void BulletGrenade::explode(float x, float y, float z) { BulletGrenadeRpcExplode::call(this, RpcPosition(V3(x, y, z))); }

void BulletGrenade::local_explode(const RpcPosition& at) {
    using namespace projectile_looks;
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            // The blast reaches much further than the touch that set it off.
            if (CircleList* list = targetList())
                list->walkNear(CircleBox::around(at.value, kBlastMargin), [&](BasicLink* e) {
                    CollisionCircle* circle = targetOf(e);
                    if (!circle || !circle->sweepTest(at.value, kBlastMargin)) return false;
                    hit(circle);
                    return true;
                });
            bDeleted = true;
        }
    }
    if (!effectsHere()) return;
    if (detailSetting() >= 1)
        addEffect(new DebrisEmitterParticles(findSkin(u"sparkB:1"), 10, position.x, position.y, position.z, 0.0f,
                                             kAngleTwoPi, 50.0f, 300.0f, 0.5f, 1.0f, 4.0));
    addEffect(new BurstEmitter(10, at.value.x, at.value.y, at.value.z, 10.0f, 100.0f, 0.0f, kAngleTwoPi, 1.0f, 2.0f,
                               0x80804000u, 0xFFFFC000u, 0x80FFFF00u, nullptr, nullptr, nullptr, 0.75, 1.5));
    playSound(sound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
}

bool BulletGrenade::bounceOffEdges(const V3& at, V3& v, float left, float right, float floor, bool& explodes) {
    bool bounced = false;
    explodes = false;
    if (at.x < left && v.x < 0.0f) {
        v.x = std::fabs(v.x);
        bounced = true;
    }
    if (at.x > right && v.x > 0.0f) {
        v.x = -std::fabs(v.x);
        bounced = true;
    }
    if (at.y < floor && v.y < 0.0f) {
        v.y = std::fabs(v.y);
        v = V3(v.x * 0.5f, v.y * 0.5f, v.z * 0.5f);
        bounced = true;
        explodes = v.y < kSlowestBounce;
    }
    return bounced;
}

void BulletGrenade::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const auto t = float(dt);
    rotationAngle += spin * t;
    velocity = V3(velocity.x + acceleration.x * t, velocity.y + acceleration.y * t, velocity.z + acceleration.z * t);
    position = V3(position.x + velocity.x * t, position.y + velocity.y * t, position.z + velocity.z * t);
    rotation = V3(0.0f, 0.0f, rotationAngle);
    updateVisuals();
    const RoleClientScope scope;
    GameController* game = controller();
    if (scope.isClient || !game || bDeleted) return;
    bool explodes = false;
    const bool bounced =
        bounceOffEdges(position, velocity, game->visibleArea[0], game->visibleArea[2], game->getLowerBorderY(), explodes);
    if (explodes) explode(position.x, position.y, position.z);
    if (bounced && !bDeleted) bounce(position.x, position.y, position.z, velocity.x, velocity.y, velocity.z);
    if (bDeleted) return;
    if (findTarget(position, kTouchMargin)) explode(position.x, position.y, position.z);
}
