// The key an enemy drops now and then: a falling, animated pickup with a soft halo behind it,
// worth 11111 points. A collected key adds one to the profile of the player who took it, on
// that player's own machine only (the server never changes a profile's keys), and shows the
// bonus with the profile's new key total.
#pragma once

#include <cstdint>
#include <memory>

#include "object/RpcCall.h"
#include "pickups/CollectibleGravityBounce.h"

class WobbleSprite;

class CollectibleKey : public CollectibleGravityBounce {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kPoints = 11111;
    static constexpr uint32_t kHaloColour = 0xFFFFFFA0u;

    CollectibleKey();
    ~CollectibleKey() override;
    void tick(double time, double dt) override;
    // The halo, then the key with its children.
    void render() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side: the launch and the place.
    void construct(float x, float y, float z);
    void local_construct(const RpcPosition& at);

    // The frame of the key's one-second cycle over every frame of the sheet.
    static int32_t animationFrame(float phase, int32_t frames);

    Texture* texture = nullptr;
    float phase = 0.0f;
    std::unique_ptr<WobbleSprite> halo; // null without resources
};

QOV_DECLARE_RPC(CollectibleKeyRpcConstruct, &CollectibleKey::local_construct, RPC::BOTH_SIDES);
