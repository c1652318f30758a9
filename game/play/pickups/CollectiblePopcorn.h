// The popcorn that corn cobs burst into: a falling pickup that does not bounce (it falls out
// of the screen), spins slowly, shows one of the "popcorn" shapes and gives one unit of food
// and 1000 points.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "pickups/CollectibleGravityBounce.h"

class CollectiblePopcorn : public CollectibleGravityBounce {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kPoints = 1000;

    CollectiblePopcorn();
    // The falling pickup's tick; where the game is shown the spin.
    void tick(double time, double dt) override;
    // After the bouncing pickup's: the shape's frame.
    void netSerializeState(Packet* packet) override;
    // The shape of the frame (set only when it differs).
    void netPostReplicate() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side: the launch, the shape (one shared draw), the place and the size.
    void construct(float x, float y, float z, float scale);
    void local_construct(const RpcPosition& at, float scale);

    bool bFeeds = true;
    Texture* texture = nullptr;
    int32_t frame = 0;
    float spinRate = 0.0f;
};

QOV_DECLARE_RPC(CollectiblePopcornRpcConstruct, &CollectiblePopcorn::local_construct, RPC::BOTH_SIDES);
