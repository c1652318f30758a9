// Rockets.
#include "projectiles/BulletRocket.h"

#include "controller/GameController.h"
#include "effects/EffectRandom.h"
#include "fx/ExpandingRing.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/ProjectileLooks.h"
#include "projectiles/Shockwave.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletRocket, Bullet, class_ids::BulletRocket)
QOV_RPC_CLASS(BulletRocketRpcConstruct, class_ids::BulletRocketRpcConstruct)

BulletRocket::BulletRocket() {
    using namespace projectile_looks;
    damageKind = 2;
    hitDamage = 5000;
    frames = sheet(u"satelliteRocket");
    animationPhase = effectRandom();
    pSkin = frame(frames, 0);
    bOwnsSkin = false;
    exhaust.spreadWidth = 16.0f;
    exhaust.speed = 256.0f;
    exhaust.colour = 0xFFFF4000u;
}

BulletRocket::~BulletRocket() = default;

void BulletRocket::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void BulletRocket::construct(PlayerInfo* player, float x, float y, float z, float angle, float s) {
    BulletRocketRpcConstruct::call(this, player, RpcPosition(V3(x, y, z)), angle, s);
}

void BulletRocket::local_construct(PlayerInfo* player, const RpcPosition& at, float angle, float s) {
    setPlayerOwner(player);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
}

void BulletRocket::tick(double time, double dt) {
    using namespace projectile_looks;
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (CollisionCircle* circle = findTarget(position, kHitMargin, false)) hit(circle);
            if (!bDeleted && !isInPlayField()) {
                bDeleted = true;
                return;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    animationPhase = BulletBolt::advancePhase(animationPhase, dt, kAnimationRate);
    Skin* shown = frame(frames, BulletBolt::frameAt(animationPhase, frameCount(frames)));
    if (shown && shown != pSkin) {
        pSkin = shown;
        updateVisuals();
    }
    local2world(&exhaust.position, -20.0f, 0.0f, 0.0f);
    exhaust.direction = direction + kAnglePi;
    exhaust.tick(time, dt);
}

void BulletRocket::render() {
    exhaust.render();
    Bullet::render();
}

void BulletRocket::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    using namespace projectile_looks;
    Bullet::local_hitAt(circle, x, y, z);
    GameController* game = controller();
    // Inside the hit call on every side: each side clears its own copies (nothing more is sent).
    if (game && game->enemyShotLayer) game->enemyShotLayer->rpcDestroyChildren();
    if (PlayerInfo* owner = playerInfo())
        Shockwave::create(owner, position.x, position.y, position.z, 1000.0f, 1000, 100, 2, 0.5);
    if (!effectsHere()) return;
    const struct {
        uint32_t colour;
        double rate;
    } rings[] = {{0xFFFFFF00u, 0.5}, {0xFFFF8000u, 0.375}, {0xFFFF0000u, 0.25}};
    for (const auto& ring : rings)
        addEffect(new ExpandingRing(findSkin(u"ringC:0"), 6, position.x, position.y, position.z, ring.colour, 1000.0f,
                                    0.5, ring.rate));
    if (game) game->local_setCameraBlend(0.1f, 1.5f);
    playSound(sound(u"explosionMissile"), position.x, position.y, position.z, 0.0f, 0.25f);
}
