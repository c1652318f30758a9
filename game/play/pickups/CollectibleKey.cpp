// Keys.
#include "pickups/CollectibleKey.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "controller/PlayerInfo.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "persistence/ProfileData.h"
#include "persistence/Stats.h"
#include "render/Quad.h"
#include "scene/WobbleSprite.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleKey, CollectibleGravityBounce, class_ids::CollectibleKey)
QOV_RPC_CLASS(CollectibleKeyRpcConstruct, class_ids::CollectibleKeyRpcConstruct)

namespace {
constexpr int32_t kBonusKey = 12;
} // namespace

CollectibleKey::CollectibleKey() {
    points = kPoints;
    texture = findSheet(u"key");
    phase = effectRandom();
    showFrame(this, texture, 0);
    if (Quad* corona = findGameResource<Quad>(u"godcorona2:0")) {
        halo = std::make_unique<WobbleSprite>(corona, 0.0f, 4.0);
        halo->color = kHaloColour;
        halo->setScaleXY(0.4f);
    }
}

CollectibleKey::~CollectibleKey() { halo.reset(); }

int32_t CollectibleKey::animationFrame(float phase, int32_t frames) {
    if (frames <= 0) return 0;
    return std::min(frames - 1, static_cast<int32_t>(phase * static_cast<float>(frames)));
}

void CollectibleKey::construct(float x, float y, float) { CollectibleKeyRpcConstruct::call(this, RpcPosition(V3(x, y, 0.0f))); }

void CollectibleKey::local_construct(const RpcPosition& at) {
    velocity = bouncingLaunch();
    position = at.value;
    updateVisuals();
    if (Stats* s = stats()) countUp(s->keysSpawned);
}

void CollectibleKey::tick(double time, double dt) {
    CollectibleGravityBounce::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (halo) halo->tick(time, dt);
    double p = std::fmod(static_cast<double>(phase) + dt, 1.0);
    if (p < 0.0) p += 1.0;
    phase = static_cast<float>(p);
    showFrame(this, texture, animationFrame(phase, frameCount(texture)));
}

void CollectibleKey::render() {
    if (halo && !bHidden) {
        halo->position = position;
        halo->updateVisuals();
        halo->render();
    }
    GameObject::render();
}

void CollectibleKey::collect(CollisionCircle* circle) {
    CollectibleGravityBounce::collect(circle);
    PlayerInfo* player = playerOf(circle);
    if (!player) return;
    ProfileData* profile = gameServices().currentProfile();
    {
        // The key joins the profile of the player who took it, on that player's machine.
        const RoleServerScope scope;
        if (!scope.isServer && player->isLocalPlayer() && !player->bOutOfLives && profile) countUp(profile->keys);
    }
    player->giveBonus(kBonusKey, profile ? profile->keys : 0);
    {
        const RoleServerScope scope;
        if (!scope.isServer) playGlobalSound(findGameResource<Sound>(u"keyCollect"), 1.0f);
    }
    if (Stats* s = stats()) countUp(s->keysCollected);
}
