// Droppings.
#include "projectiles/BulletDroppings.h"

#include "effects/EffectRandom.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/ProjectileLooks.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletDroppings, Bullet, class_ids::BulletDroppings)
QOV_RPC_CLASS(BulletDroppingsRpcConstruct, class_ids::BulletDroppingsRpcConstruct)

BulletDroppings::BulletDroppings() {
    using namespace projectile_looks;
    frames = sheet(u"bulletDroppings");
    animationPhase = effectRandom();
    pSkin = findSkin(u"debugGroup:0");
    bOwnsSkin = false;
}

void BulletDroppings::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void BulletDroppings::construct(float x, float y, float z, float angle, float s, float sc) {
    BulletDroppingsRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s, sc);
}

void BulletDroppings::local_construct(const RpcPosition& at, float angle, float s, float sc) {
    setPlayerOwner(nullptr);
    speed = s;
    scale.x = scale.y = sc;
    placeAt(at.value.x, at.value.y, at.value.z, angle);
}

void BulletDroppings::tick(double, double dt) {
    using namespace projectile_looks;
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (CollisionCircle* circle = findTarget(position, kHitMargin)) hit(circle);
            if (!isInPlayField()) {
                bDeleted = true;
                return;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !frames) return;
    animationPhase = BulletBolt::advancePhase(animationPhase, dt, 1.0f);
    Skin* shown = frame(frames, BulletBolt::frameAt(animationPhase, frameCount(frames)));
    if (shown && shown != pSkin) {
        pSkin = shown;
        updateVisuals();
    }
}
