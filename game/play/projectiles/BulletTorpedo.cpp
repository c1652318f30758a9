// Torpedoes.
#include "projectiles/BulletTorpedo.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/particles/AirBubble.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletTorpedo, Bullet, class_ids::BulletTorpedo)
QOV_RPC_CLASS(BulletTorpedoRpcConstruct, class_ids::BulletTorpedoRpcConstruct)

BulletTorpedo::BulletTorpedo() {
    using namespace projectile_looks;
    frames = sheet(u"torpedo");
    propellerPhase = effectRandom();
    pSkin = frame(frames, frameCount(frames) - 1);
    bOwnsSkin = false;
    propeller.bSkipVisibility = true;
}

BulletTorpedo::~BulletTorpedo() = default;

void BulletTorpedo::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void BulletTorpedo::construct(float x, float y, float z, float angle, float s) {
    BulletTorpedoRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s);
}

void BulletTorpedo::local_construct(const RpcPosition& at, float angle, float s) {
    setPlayerOwner(nullptr);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
}

int32_t BulletTorpedo::propellerFrame(float phase, int32_t count) {
    if (count <= 1) return 0;
    return std::min(BulletBolt::frameAt(phase, count), count - 2);
}

void BulletTorpedo::tick(double, double dt) {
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
    if (scope.isServer) return;
    propellerPhase = BulletBolt::advancePhase(propellerPhase, dt, kPropellerRate);
    if (Skin* shown = frame(frames, propellerFrame(propellerPhase, frameCount(frames)))) propeller.pSkin = shown;
    propeller.setPostXform(&xform);
    if (detailSetting() < 1) return;
    bubbleTimer += dt;
    if (bubbleTimer < bubbleInterval) return;
    bubbleTimer = 0.0;
    V3 at;
    propeller.local2world(&at, propeller.pSkin ? propeller.pSkin->centre.x : 0.0f,
                          propeller.pSkin ? propeller.pSkin->centre.y : 0.0f, 0.0f);
    const float a = effectRandom();
    const float b = effectRandom();
    addEffect(new AirBubble(at.x, at.y, at.z, 5.0f, direction + kAnglePi, 1.0f + 3.0f * b, 0xFFFFFFFFu, 0.5 + a));
    const float c = effectRandom();
    bubbleInterval = 0.01 + 0.19 * double(c);
}

void BulletTorpedo::render() {
    Bullet::render();
    if (propeller.pSkin) propeller.render();
}
