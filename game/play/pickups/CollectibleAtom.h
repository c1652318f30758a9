// The weapon atom: raises the power level of the weapon the ship carries by one. Drifts like a
// gift box. An atom may be reserved for one player: it then glows behind in that player's
// exhaust colour, only that player can take it, and it counts in no pickup statistic.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "pickups/Collectible.h"

class CollectibleAtom : public Collectible {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    CollectibleAtom();
    ~CollectibleAtom() override;
    void tick(double time, double dt) override;
    // The glow (when reserved), then the atom.
    void render() override;
    // After Collectible's: velocity x and y.
    void netSerializeState(Packet* packet) override;
    void collect(CollisionCircle* circle) override;

    // Call on every side: the place, the reserved player (none: anyone) and the drift.
    void construct(float x, float y, float z, PlayerInfo* player);
    void local_construct(const RpcPosition& at, PlayerInfo* player);

    Texture* texture = nullptr;
    float phase = 0.0f;
    Renderable glow;
    V3 velocity;
};

QOV_DECLARE_RPC(CollectibleAtomRpcConstruct, &CollectibleAtom::local_construct, RPC::BOTH_SIDES);
