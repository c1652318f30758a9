// Flu glops.
#include "projectiles/BulletFluGlop.h"

#include <algorithm>

#include "effects/EffectRandom.h"
#include "fx/ExpandingRing.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/ProjectileLooks.h"
#include "projectiles/Shockwave.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletFluGlop, Bullet, class_ids::BulletFluGlop)
QOV_RPC_CLASS(BulletFluGlopRpcConstruct, class_ids::BulletFluGlopRpcConstruct)

BulletFluGlop::BulletFluGlop() {
    using namespace projectile_looks;
    damageKind = 128;
    hitDamage = 1000;
    frames = sheet(u"bulletFluGlop");
    animationPhase = effectRandom();
    pSkin = frame(frames, 0);
    bOwnsSkin = false;
}

void BulletFluGlop::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void BulletFluGlop::construct(PlayerInfo* player, float x, float y, float z, float angle, float s) {
    BulletFluGlopRpcConstruct::call(this, player, RpcPosition(V3(x, y, z)), angle, s);
}

void BulletFluGlop::local_construct(PlayerInfo* player, const RpcPosition& at, float angle, float s) {
    setPlayerOwner(player);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
}

int32_t BulletFluGlop::frameAt(float phase, int32_t count) {
    const float f = phase < 0.5f ? phase : 1.0f - phase;
    return BulletBolt::frameAt(2.0f * f, count);
}

void BulletFluGlop::tick(double, double dt) {
    using namespace projectile_looks;
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (CollisionCircle* circle = findTarget(position, kHitMargin, false)) hit(circle);
            if (!isInPlayField()) {
                bDeleted = true;
                return;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !frames) return;
    animationPhase = BulletBolt::advancePhase(animationPhase, dt, 1.0f);
    Skin* shown = frame(frames, frameAt(animationPhase, frameCount(frames)));
    if (shown && shown != pSkin) {
        pSkin = shown;
        updateVisuals();
    }
}

void BulletFluGlop::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    using namespace projectile_looks;
    Bullet::local_hitAt(circle, x, y, z);
    if (PlayerInfo* owner = playerInfo())
        Shockwave::create(owner, position.x, position.y, position.z, 250.0f, 700, 100, 128, 1.0);
    if (!effectsHere()) return;
    addEffect(new ExpandingRing(findSkin(u"ringC:0"), 6, position.x, position.y, position.z, 0xFF80FF00u, 250.0f, 0.5,
                                1.0));
    playSound(sound(u"bulletFluGlopSound"), position.x, position.y, position.z, -0.1f, 0.1f);
}
