// Food.
#include "pickups/CollectibleFood.h"

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "base/Counting.h"
#include "base/Fatal.h"
#include "controller/PlayerInfo.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "persistence/Stats.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleFood, CollectibleGravityBounce, class_ids::CollectibleFood)
QOV_RPC_CLASS(CollectibleFoodRpcConstruct, class_ids::CollectibleFoodRpcConstruct)

const CollectibleFood::KindInfo CollectibleFood::kKindTable[kKinds] = {
    {1, 100, 1}, {10, 1000, 0}, {3, 1000, 1}, {1, 200, 1},  {1, 400, 1},
    {1, 800, 1}, {2, 1600, 2},  {3, 3200, 2}, {4, 6400, 2}, {5, 12800, 0},
};

namespace {
const char16_t* const kSkinNames[CollectibleFood::kKinds] = {u"food:0", u"food:1", u"food:2", u"food:3", u"food:4",
                                                             u"food:5", u"food:6", u"food:7", u"food:8", u"food:9"};
constexpr int32_t kBonusHugeFood = 8;
} // namespace

bool CollectibleFoodRpcConstruct::isAcceptable() const {
    const int32_t kind = std::get<0>(args);
    return kind >= 0 && kind < CollectibleFood::kKinds;
}

CollectibleFood::CollectibleFood() {
    spinRate = effectRandom() * 4.0f * kAnglePi - 2.0f * kAnglePi;
    spinAngle = effectRandom() * 2.0f * kAnglePi;
}

void CollectibleFood::netSerializeState(Packet* packet) {
    CollectibleGravityBounce::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(kind);
    if (!packet->isWriting() && (kind < 0 || kind >= kKinds)) packet->setError();
}

void CollectibleFood::netPostReplicate() {
    CollectibleGravityBounce::netPostReplicate();
    if (kind < 0 || kind >= kKinds) QOV_ERROR(u"Unknown type.");
    foodValue = kKindTable[kind].food;
    points = kKindTable[kind].points;
    if (Quad* skin = findGameResource<Quad>(kSkinNames[kind])) setSkin(skin);
    if (Stats* s = stats()) countUp(s->foodSpawned, foodValue);
}

void CollectibleFood::construct(int32_t k, float x, float y, float) {
    CollectibleFoodRpcConstruct::call(this, k, RpcPosition(V3(x, y, 0.0f)));
}

void CollectibleFood::local_construct(int32_t k, const RpcPosition& at) {
    velocity = bouncingLaunch();
    kind = k;
    position = at.value;
    updateVisuals();
}

void CollectibleFood::tick(double time, double dt) {
    CollectibleGravityBounce::tick(time, dt);
    spinAngle += spinRate * static_cast<float>(dt);
    rotation.z = spinAngle;
    updateVisuals();
}

void CollectibleFood::collect(CollisionCircle* circle) {
    CollectibleGravityBounce::collect(circle);
    if (PlayerInfo* player = playerOf(circle)) {
        player->setFood(saturatingSum(player->food, foodValue));
        if (kind == 9) player->giveBonus(kBonusHugeFood, 0);
    }
    {
        const RoleServerScope scope;
        if (!scope.isServer && kind >= 0 && kind < kKinds) {
            Sound* sound = nullptr;
            if (kKindTable[kind].sound == 0) {
                sound = findGameResource<Sound>(u"eatHuge");
            } else if (auto* group = findGameResource<SoundGroup>(kKindTable[kind].sound == 1 ? u"eatSmalls" : u"eatLarges")) {
                sound = group->pick();
            }
            const V3 at = circle ? circle->position : position;
            playSound(sound, at.x, at.y, at.z, 0.0f, 0.1f);
        }
    }
    if (Stats* s = stats()) countUp(s->foodCollected, foodValue);
}
