// The cave plant's fruit, worth 5000 points: its flight is scripted from its construct values
// and its age on every side (a glide out to a second point in its first second, a steady sink,
// a growing sideways sway, and a shrink over the last 15 % of its 1 to 3 second life), so the
// clients need no corrections. It reaches less far than other pickups.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "pickups/Collectible.h"

class CollectibleFruit : public Collectible {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kPoints = 5000;
    static constexpr float kReachShare = 0.25f;

    CollectibleFruit();
    // The age and the scripted place, then (server) the pickup sweep; the server removes the
    // fruit in the first tick after its lifetime.
    void tick(double time, double dt) override;
    // After Collectible's: start and end x/y, lifetime, sway rate and phase, age (halves), the
    // colour (raw word).
    void netSerializeState(Packet* packet) override;
    void collect(CollisionCircle* circle) override;

    // Call on every side.
    void construct(float x, float y, float z, float angle, float distance, uint32_t colour);
    void local_construct(const RpcPosition& at, float angle, float distance, uint32_t colour);

    // The scripted place and size at an age (the glide, the sway, the sink, the shrink).
    V3 placeAt(double age, float* size) const;

    V3 start;
    V3 end;
    double lifetime = 0.0;
    double swayRate = 0.0;
    double swayPhase = 0.0;
    double age = 0.0;
};

QOV_DECLARE_RPC(CollectibleFruitRpcConstruct, &CollectibleFruit::local_construct, RPC::BOTH_SIDES);
