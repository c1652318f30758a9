// The glow of light an enemy carries now and then: it grows in half a second, shines for 15 s,
// shrinks and is removed by the server. The enemy creates it in a call on every side, moves
// it with itself each tick and destroys it when it goes itself.
#pragma once

#include <cstdint>
#include <memory>

#include "interpolation/InterpolatedValue.h"
#include "object/RpcCall.h"
#include "world/GameObject.h"

class WobbleSprite;

class EnemyHalo : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr uint32_t kColour = 0xFFFFFFA0u;

    EnemyHalo();
    ~EnemyHalo() override;
    // After the game object's: state, coming state, time in state, the growth and the size.
    void netSerializeState(Packet* packet) override;
    // The states; off the server the growth, the glow's scale and its wobble.
    void tick(double time, double dt) override;
    // The wobbling glow where the halo stands.
    void render() override;
    // 1: grow, then 2 after 15 s; 2: shrink, then 3 after 1 s; 3: the server removes it.
    void local_onStateChange() override;

    // Call on every side: the glow's full size (the enemy's halo size times its x scale).
    void construct(float size);
    void local_construct(float size);

    float sizeFactor = 0.0f;
    InterpolatedValue growth{0.0f, 2.0f, 3, true, false};
    // The drawn glow ("godcorona2:0" through a wobbling fan; none without the sprite).
    std::unique_ptr<WobbleSprite> glow;
};

QOV_DECLARE_RPC(EnemyHaloRpcConstruct, &EnemyHalo::local_construct, RPC::BOTH_SIDES);
