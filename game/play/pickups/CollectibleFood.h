// The food that enemies drop, in ten kinds ("food:0" to "food:9"): a falling, spinning pickup
// that adds its food units to the player's count (which the player record turns into
// missiles) and gives points; kind 9 also gives the player bonus 8.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "pickups/CollectibleGravityBounce.h"

class CollectibleFood : public CollectibleGravityBounce {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kKinds = 10;
    static constexpr int32_t kNoKind = 10;
    struct KindInfo {
        int32_t food;
        int32_t points;
        // 0: "eatHuge", 1: a sound of "eatSmalls", 2: a sound of "eatLarges".
        int32_t sound;
    };
    static const KindInfo kKindTable[kKinds];

    CollectibleFood();
    // The bouncing pickup's tick, then the spin.
    void tick(double time, double dt) override;
    // After the bouncing pickup's: the kind (outside 0..9 the state fails).
    void netSerializeState(Packet* packet) override;
    // Food value, points and skin of the kind, and the food counted as spawned; fatal for a
    // kind outside the table.
    void netPostReplicate() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side.
    void construct(int32_t kind, float x, float y, float z);
    void local_construct(int32_t kind, const RpcPosition& at);

    int32_t foodValue = 0;
    int32_t kind = kNoKind;
    float spinRate = 0.0f;
    float spinAngle = 0.0f;
};

class CollectibleFoodRpcConstruct final
    : public RpcCall<CollectibleFoodRpcConstruct, &CollectibleFood::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Kinds 0 to 9 only.
    bool isAcceptable() const override;
};
