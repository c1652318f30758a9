// The floating coin that breakable objects spill: drifts straight at its own velocity (at least
// 10 units per second unless it is still), spinning, without gravity; the server removes it
// when it has left the screen moving away or after 60 seconds. Kinds 1 to 3 are the bouncing
// coin's denominations 0 to 2.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "pickups/Collectible.h"

class CollectibleFloatingCoin : public Collectible {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kNoKind = 4;
    static constexpr double kLifetime = 60.0;
    static constexpr float kMinSpeed = 10.0f;
    static constexpr float kSpinRate = 2.0f;

    CollectibleFloatingCoin();
    void tick(double time, double dt) override;
    // After Collectible's: kind (1..3, else the state fails), velocity x and y.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side.
    void construct(int32_t kind, float x, float y, float z, float vx, float vy, float vz);
    void local_construct(int32_t kind, const RpcPosition& at, const RpcPosition& v);

    int32_t kind = kNoKind;
    Texture* texture = nullptr;
    float phase = 0.0f;
    V3 velocity;
    double lifetime = kLifetime;
};

class CollectibleFloatingCoinRpcConstruct final
    : public RpcCall<CollectibleFloatingCoinRpcConstruct, &CollectibleFloatingCoin::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Kinds 1 to 3 only.
    bool isAcceptable() const override;
};
