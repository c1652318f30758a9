// Energy balls.
#include "projectiles/BulletEnergyBall.h"

#include "fx/SunSprite.h"
#include "object/RoleClientScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletEnergyBall, Bullet, class_ids::BulletEnergyBall)
QOV_RPC_CLASS(BulletEnergyBallRpcConstruct, class_ids::BulletEnergyBallRpcConstruct)

BulletEnergyBall::BulletEnergyBall() {
    using namespace projectile_looks;
    bDestroyOnHit = false;
    pSkin = findSkin(u"sun:0");
    bOwnsSkin = false;
    scale.x = scale.y = 1.25f;
    corona = new SunSprite(0.0f, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, sprite(u"godcorona2:0"), 1.0f, 0xFFFFC000u);
    updateVisuals();
}

BulletEnergyBall::~BulletEnergyBall() { delete corona; }

void BulletEnergyBall::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
    packet->doHalf(ballScale);
    packet->doRawU32(color);
}

void BulletEnergyBall::netPostReplicate() {
    Bullet::netPostReplicate();
    scale.x = scale.y = ballScale;
    updateVisuals();
}

void BulletEnergyBall::construct(float x, float y, float z, float angle, float s, float sc, uint32_t colour) {
    BulletEnergyBallRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s, sc, colour);
}

void BulletEnergyBall::local_construct(const RpcPosition& at, float angle, float s, float sc, uint32_t colour) {
    setPlayerOwner(nullptr);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
    ballScale = sc;
    color = colour;
}

void BulletEnergyBall::tick(double time, double dt) {
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    if (corona) corona->setPostXform(&xform);
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (CollisionCircle* circle = findTarget(position, kHitMargin * scale.x)) hit(circle);
            if (!isInPlayField()) {
                bDeleted = true;
                return;
            }
        }
    }
    if (corona) corona->tick(time * kCoronaSpeed, dt * kCoronaSpeed);
}

void BulletEnergyBall::render() {
    if (corona) corona->render();
}
