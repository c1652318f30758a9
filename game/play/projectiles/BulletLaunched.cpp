// Launched chicks and chickens.
#include "projectiles/BulletLaunched.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "fx/GameResources.h"
#include "fx/particles/Feather.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletLaunchChick, Bullet, class_ids::BulletLaunchChick)
QOV_RUNTIME_CLASS_ID(BulletLaunchVevezev, Bullet, class_ids::BulletLaunchVevezev)
QOV_RPC_CLASS(BulletLaunchChickRpcConstruct, class_ids::BulletLaunchChickRpcConstruct)
QOV_RPC_CLASS(BulletLaunchVevezevRpcConstruct, class_ids::BulletLaunchVevezevRpcConstruct)

namespace {
float high16(uint32_t step) { return float(step >> 16) / 65536.0f; }
} // namespace

LaunchedBullet::LaunchedBullet(const Kind& kind, const char16_t* spriteName, bool spriteRegistered, const char16_t* cry)
    : kind_(kind) {
    using namespace projectile_looks;
    const uint32_t first = nextSharedRandom();
    const uint32_t second = nextSharedRandom();
    spinRate = kAngleTwoPi + kAngleTwoPi * high16(second);
    if ((first & 0x10000u) == 0) spinRate = -spinRate;
    pSkin = spriteRegistered ? sprite(spriteName) : optionalSprite(spriteName);
    bOwnsSkin = false;
    cry_ = findGameResource<SoundGroup>(cry);
}

void LaunchedBullet::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
}

void LaunchedBullet::launch(const RpcPosition& at, float angle, float s) {
    setPlayerOwner(nullptr);
    position = at.value;
    updateVisuals();
    direction = angle;
    directionVector = V3(std::cos(angle), std::sin(angle), 0.0f);
    speed = s;
    if (effectsHere() && cry_) playSound(cry_->pick(), position.x, position.y, position.z, 0.0f, 0.2f);
}

void LaunchedBullet::tick(double, double dt) {
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (CollisionCircle* circle = findTarget(position, kind_.hitRadius)) hit(circle);
            if (!isInPlayField()) {
                bDeleted = true;
                return;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    rotation.z += spinRate * float(dt);
    updateVisuals();
    if (detailSetting() < 1) return;
    featherTimer += dt;
    if (featherTimer < featherInterval) return;
    featherTimer = 0.0;
    if ((nextSharedRandom() >> 16) % kind_.featherRoll != 0) return;
    const uint32_t n = (nextSharedRandom() >> 16) % 3 + 1;
    for (uint32_t i = 0; i < n; ++i) {
        const float b = high16(nextSharedRandom());
        const float a = high16(nextSharedRandom());
        addEffect(new Feather(kind_.featherStyle, position.x, position.y, position.z, kAngleTwoPi * a, 25.0f + 25.0f * b));
    }
}

BulletLaunchChick::BulletLaunchChick() : LaunchedBullet(kKind, u"chick:0", true, u"chickDies") {}

void BulletLaunchChick::construct(float x, float y, float z, float angle, float s) {
    BulletLaunchChickRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s);
}

BulletLaunchVevezev::BulletLaunchVevezev() : LaunchedBullet(kKind, u"vevezevLaunch:0", false, u"vevezevDies") {}

void BulletLaunchVevezev::construct(float x, float y, float z, float angle, float s) {
    BulletLaunchVevezevRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s);
}
