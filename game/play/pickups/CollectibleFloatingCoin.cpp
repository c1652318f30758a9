// Floating coins.
#include "pickups/CollectibleFloatingCoin.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "effects/EffectRandom.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/Stats.h"
#include "pickups/CollectibleCoin.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleFloatingCoin, Collectible, class_ids::CollectibleFloatingCoin)
QOV_RPC_CLASS(CollectibleFloatingCoinRpcConstruct, class_ids::CollectibleFloatingCoinRpcConstruct)

bool CollectibleFloatingCoinRpcConstruct::isAcceptable() const {
    const int32_t kind = std::get<0>(args);
    return kind >= 1 && kind <= 3;
}

CollectibleFloatingCoin::CollectibleFloatingCoin() {
    texture = findSheet(u"coin");
    phase = effectRandom();
    showFrame(this, texture, 0);
}

void CollectibleFloatingCoin::netSerializeState(Packet* packet) {
    Collectible::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(kind);
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (packet->isWriting()) return;
    velocity.z = 0.0f;
    if (kind < 1 || kind > 3) packet->setError();
}

void CollectibleFloatingCoin::netPostReplicate() {
    Collectible::netPostReplicate();
    CollectibleCoin::applyDenomination(this, kind - 1);
}

void CollectibleFloatingCoin::construct(int32_t k, float x, float y, float, float vx, float vy, float) {
    CollectibleFloatingCoinRpcConstruct::call(this, k, RpcPosition(V3(x, y, 0.0f)), RpcPosition(V3(vx, vy, 0.0f)));
}

void CollectibleFloatingCoin::local_construct(int32_t k, const RpcPosition& at, const RpcPosition& v) {
    kind = k;
    position = at.value;
    updateVisuals();
    velocity = v.value;
    const float speed = velocity.length();
    if (speed > 0.0f && speed < kMinSpeed) {
        const V3 d = velocity.normalized();
        velocity = V3(d.x * kMinSpeed, d.y * kMinSpeed, d.z * kMinSpeed);
    }
    // The starting turn is only seen: each side draws its own.
    rotation.z = effectRandom() * 2.0f * kAnglePi;
    updateVisuals();
    if (Stats* s = stats()) countUp(s->coinsSpawned);
}

void CollectibleFloatingCoin::tick(double time, double dt) {
    Collectible::tick(time, dt);
    if (bDeleted) return;
    const float step = static_cast<float>(dt);
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    position.z += velocity.z * step;
    updateVisuals();
    {
        const RoleClientScope scope;
        GameController* gc = pickupGame();
        if (!scope.isClient && gc) {
            const float* a = gc->visibleArea;
            if (isOffScreen(a) && ((position.x > a[2] && velocity.x >= 0.0f) || (position.x < a[0] && velocity.x <= 0.0f) ||
                                   (position.y > a[1] && velocity.y >= 0.0f) || (position.y < a[3] && velocity.y <= 0.0f)))
                bDeleted = true;
            lifetime -= dt;
            if (lifetime < 0.0) bDeleted = true;
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    phase = static_cast<float>(std::fmod(static_cast<double>(phase) + dt, 1.0));
    showFrame(this, texture, CollectibleCoin::animationFrame(phase, frameCount(texture)));
    rotation.z += kSpinRate * step;
    updateVisuals();
}

void CollectibleFloatingCoin::collect(CollisionCircle* circle) {
    Collectible::collect(circle);
    CollectibleCoin::coinCollected(this);
}
