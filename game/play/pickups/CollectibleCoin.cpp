// Bouncing coins and the denominations of every coin.
#include "pickups/CollectibleCoin.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "persistence/Stats.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleCoin, CollectibleGravityBounce, class_ids::CollectibleCoin)
QOV_RPC_CLASS(CollectibleCoinRpcConstruct, class_ids::CollectibleCoinRpcConstruct)

bool CollectibleCoinRpcConstruct::isAcceptable() const {
    const int32_t kind = std::get<0>(args);
    return kind >= 0 && kind <= 2;
}

CollectibleCoin::CollectibleCoin() {
    texture = findSheet(u"coin");
    phase = effectRandom();
    showFrame(this, texture, 0);
}

bool CollectibleCoin::denomination(int32_t index, int32_t& points, float& scale) {
    switch (index) {
    case 0: points = 100, scale = 0.6f; return true;
    case 1: points = 1000, scale = 0.8f; return true;
    case 2: points = 10000, scale = 0.0f; return true;
    default: return false;
    }
}

void CollectibleCoin::applyDenomination(GameObject* coin, int32_t index) {
    int32_t value = 0;
    float size = 0.0f;
    if (!denomination(index, value, size)) QOV_ERROR(u"Unknown type.");
    coin->color = kColour;
    coin->points = value;
    if (size > 0.0f) coin->setScaleXY(size);
    coin->updateVisuals();
}

int32_t CollectibleCoin::animationFrame(float phase, int32_t frames) {
    if (frames <= 1) return 0;
    return static_cast<int32_t>(phase * static_cast<float>(frames - 1));
}

void CollectibleCoin::coinCollected(GameObject* coin) {
    playSound(findGameResource<Sound>(u"coinSound"), coin->position.x, coin->position.y, coin->position.z, 0.0f, 0.3f);
    if (Stats* s = stats()) countUp(s->coinsCollected);
}

void CollectibleCoin::netSerializeState(Packet* packet) {
    CollectibleGravityBounce::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(kind);
    if (!packet->isWriting() && (kind < 0 || kind > 2)) packet->setError();
}

void CollectibleCoin::netPostReplicate() {
    CollectibleGravityBounce::netPostReplicate();
    applyDenomination(this, kind);
}

void CollectibleCoin::construct(int32_t k, float x, float y, float z) {
    (void)z;
    CollectibleCoinRpcConstruct::call(this, k, RpcPosition(V3(x, y, 0.0f)));
}

void CollectibleCoin::local_construct(int32_t k, const RpcPosition& at) {
    velocity = bouncingLaunch();
    kind = k;
    position = at.value;
    updateVisuals();
    if (Stats* s = stats()) countUp(s->coinsSpawned);
}

void CollectibleCoin::tick(double time, double dt) {
    CollectibleGravityBounce::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    phase = static_cast<float>(std::fmod(static_cast<double>(phase) + dt, 1.0));
    showFrame(this, texture, animationFrame(phase, frameCount(texture)));
}

void CollectibleCoin::collect(CollisionCircle* circle) {
    CollectibleGravityBounce::collect(circle);
    coinCollected(this);
}
