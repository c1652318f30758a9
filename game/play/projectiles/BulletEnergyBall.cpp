// Energy balls.
#include "projectiles/BulletEnergyBall.h"

#include "fx/SunSprite.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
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

void BulletEnergyBall::construct(float x, float y, float z, float angle, float s, float sc, uint32_t colour) {
    BulletEnergyBallRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s, sc, colour);
}

void BulletEnergyBall::local_construct(const RpcPosition& at, float angle, float s, float sc, uint32_t colour) {
    constructStraight(at, angle, s, sc, colour);
}

void BulletEnergyBall::tick(double time, double dt) {
    flyStraight(dt);
    if (corona) corona->setPostXform(&xform);
    if (!hitOnTheServer(kHitMargin)) return;
    if (corona) corona->tick(time * kCoronaSpeed, dt * kCoronaSpeed);
}

void BulletEnergyBall::render() {
    if (corona) corona->render();
}
