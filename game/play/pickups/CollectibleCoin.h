// The bouncing coin that enemies drop: a falling pickup in three denominations (100, 1000 and
// 10000 points), the animated "coin" sheet tinted gold and scaled by denomination, heard as
// "coinSound" when collected. The floating coin (CollectibleFloatingCoin) shares its looks.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "pickups/CollectibleGravityBounce.h"

class Sound;

class CollectibleCoin : public CollectibleGravityBounce {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr uint32_t kColour = 0xFFFAD156u;
    static constexpr int32_t kNoKind = 3;

    CollectibleCoin();
    void tick(double time, double dt) override;
    // After the bouncing pickup's: the kind (a kind outside 0..2 fails the state).
    void netSerializeState(Packet* packet) override;
    // Colour, points and scale of the denomination; fatal for a kind outside the table.
    void netPostReplicate() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side: the launch, the kind and the place.
    void construct(int32_t kind, float x, float y, float z);
    void local_construct(int32_t kind, const RpcPosition& at);

    // The denominations shared with the floating coin: index 0..2, points and scale (0: keep).
    static bool denomination(int32_t index, int32_t& points, float& scale);
    // Colour, points and scale on a coin of the denomination.
    static void applyDenomination(GameObject* coin, int32_t index);
    // The frame of the coin's one-second cycle over all but the last frame of the sheet.
    static int32_t animationFrame(float phase, int32_t frames);
    // What both coins add to the collection: the sound and the count.
    static void coinCollected(GameObject* coin);

    int32_t kind = kNoKind;
    Texture* texture = nullptr;
    float phase = 0.0f;
};

class CollectibleCoinRpcConstruct final
    : public RpcCall<CollectibleCoinRpcConstruct, &CollectibleCoin::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Kinds 0 to 2 only.
    bool isAcceptable() const override;
};
