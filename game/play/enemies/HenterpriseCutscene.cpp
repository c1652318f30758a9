// The small Henterprise ship and its drone.
#include "enemies/HenterpriseCutscene.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "pickups/CollectibleFloatingCoin.h"
#include "resource/InstalledResource.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(HenterpriseCutscene, Enemy, class_ids::HenterpriseCutscene)
QOV_RUNTIME_CLASS_ID(HenterpriseDrone, HenterpriseCutscene, class_ids::HenterpriseDrone)
QOV_RPC_CLASS(HenterpriseCutsceneRpcConstruct, class_ids::HenterpriseCutsceneRpcConstruct)
QOV_RPC_CLASS(HenterpriseCutsceneRpcSyncMotion, class_ids::HenterpriseCutsceneRpcSyncMotion)

namespace {

bool isFinitePoint(const V3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

} // namespace

bool HenterpriseCutsceneRpcConstruct::isAcceptable() const {
    const auto& [at, speed, angle, scale, coin] = args;
    return isFinitePoint(at.value) && std::isfinite(speed) && std::isfinite(angle) && std::isfinite(scale) &&
           scale > 0.0f && coin >= 0 && coin <= 3;
}

bool HenterpriseCutsceneRpcSyncMotion::isAcceptable() const {
    const auto& [at, v, rotationZ, spinRate] = args;
    return isFinitePoint(at.value) && isFinitePoint(v.value) && std::isfinite(rotationZ) && std::isfinite(spinRate);
}

HenterpriseCutscene::HenterpriseCutscene() {
    immuneDamageTypes = static_cast<uint32_t>(-33);
    points = 999;
    if (Skin* skin = findGameResource<Skin>(u"henterpriseCutscene:1")) {
        pSkin = skin;
        bOwnsSkin = false;
    }
    updateVisuals();
}

HenterpriseDrone::HenterpriseDrone() {
    countsTowardTotal = 0;
    points = 1;
}

void HenterpriseCutscene::construct(float x, float y, float z, float speed, float angle, float scale, int32_t coin) {
    HenterpriseCutsceneRpcConstruct::call(this, RpcPosition(V3(x, y, z)), speed, angle, scale, coin);
}

void HenterpriseCutscene::local_construct(const RpcPosition& at, float speed, float angle, float scale, int32_t coin) {
    Enemy::createNavigator();
    local_setHealth(kHealth, -1);
    velocity = V3(speed * std::cos(angle), speed * std::sin(angle), 0.0f);
    position = at.value;
    updateVisuals();
    NetRole* role = NetRole::running();
    rotation.z = role ? role->random.getF(kAngleTwoPi) : 0.0f;
    updateVisuals();
    setScaleXY(scale);
    coinValue = coin;
    spin = (role ? role->random.getF(kAnglePi / 4) : 0.0f) - kAnglePi / 8;
    addCircle(15.0f, 10.0f, 30.0f);
    addCircle(-35.0f, 10.0f, 30.0f);
    addCircle(65.0f, 5.0f, 25.0f);
}

void HenterpriseCutscene::syncMotion(const V3& at, const V3& v, float rotationZ, float spinRate) {
    HenterpriseCutsceneRpcSyncMotion::call(this, RpcPosition(at), RpcPosition(v), rotationZ, spinRate);
}

void HenterpriseCutscene::local_syncMotion(const RpcPosition& at, const RpcPosition& v, float rotationZ,
                                           float spinRate) {
    position = at.value;
    updateVisuals();
    velocity = v.value;
    rotation.z = rotationZ;
    updateVisuals();
    spin = spinRate;
}

void HenterpriseCutscene::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (!packet->isWriting()) velocity.z = 0.0f;
    packet->doHalf(spin);
    packet->doInt(coinValue);
}

bool HenterpriseCutscene::isLeaving(const V3& at, const V3& v, const float area[4]) {
    return (at.x > area[2] && v.x >= 0.0f) || (at.x < area[0] && v.x <= 0.0f) || (at.y > area[1] && v.y >= 0.0f) ||
           (at.y < area[3] && v.y <= 0.0f);
}

void HenterpriseCutscene::tick(double time, double dt) {
    const float step = static_cast<float>(dt);
    position.x += step * velocity.x;
    position.y += step * velocity.y;
    position.z += step * velocity.z;
    rotation.x = 0.0f;
    rotation.y = 0.0f;
    rotation.z += step * spin;
    updateVisuals();
    {
        const RoleClientScope scope;
        GameController* gc = controller();
        if (!scope.isClient && gc && !bDeleted) {
            // Out of sight: the ship's bounds lie wholly outside the visible area (the server
            // has no camera of its own, so the area stands in for the view).
            const float* a = gc->visibleArea;
            const float r = boundsRadius;
            const V3 c = boundsRadius > 0.0f ? boundsCentre : position;
            const bool visible = bVisible && c.x + r >= a[0] && c.x - r <= a[2] && c.y - r <= a[1] && c.y + r >= a[3];
            if (!visible && isLeaving(position, velocity, a)) {
                bDeleted = true;
                return;
            }
        }
    }
    Enemy::tick(time, dt);
}

void HenterpriseCutscene::push(V3& v, float& spinRate, const V3& n, const V3& u) {
    spinRate += n.x * u.y - n.y * u.x;
    spinRate = std::clamp(spinRate, -kAngleTwoPi, kAngleTwoPi);
    const float along = kPush * (u.x * n.x + u.y * n.y + u.z * n.z);
    const V3 before = v;
    v = V3(v.x + along * n.x, v.y + along * n.y, v.z + along * n.z);
    const float speed = v.length();
    if (speed >= kMinSpeed) return;
    if (speed > 0.0f) {
        v = V3(v.x / speed * kMinSpeed, v.y / speed * kMinSpeed, v.z / speed * kMinSpeed);
        return;
    }
    // Pushed to a standstill: on along its old heading, else along the shot.
    const V3 d = before.length() > 0.0f ? before.normalized() : u;
    v = V3(d.x * kMinSpeed, d.y * kMinSpeed, d.z * kMinSpeed);
}

void HenterpriseCutscene::onHitEffect(GameObject* attacker, float x, float y, float z) {
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            GameController* gc = controller();
            if (coinValue != 0 && gc) {
                const V3 at = position, v = velocity;
                spawnInLayer(gc->collectibleLayer, new CollectibleFloatingCoin(), [&](CollectibleFloatingCoin* coin) {
                    coin->construct(coinValue, at.x, at.y, at.z, v.x, v.y, v.z);
                });
                coinValue = 0;
            }
            V3 n(x - position.x, y - position.y, z - position.z);
            n = n.length() > 0.0f ? n.normalized() : V3(0.0f, 0.0f, 0.0f);
            const float b = attacker ? attacker->direction : 0.0f;
            push(velocity, spin, n, V3(std::cos(b), std::sin(b), 0.0f));
            syncMotion(position, velocity, rotation.z, spin);
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    // Every hit plays it, many in one frame: the sound is found once.
    static InstalledResource<Sound> impact(u"impactFeather");
    if (ResourceResolver::installed()) playSound(impact.get(), position.x, position.y, position.z, -0.25f, 0.25f);
}

void HenterpriseCutscene::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    GameController* gc = controller();
    if (scope.isServer || !ResourceResolver::installed() || !gc || !gc->impactLayer) return;
    gc->impactLayer->addChild(
        FlickerSprite::FlickerSpriteFlare(position.x, position.y, position.z, 0xffccccccu, 4.0f * scale.x, 3.0));
}
