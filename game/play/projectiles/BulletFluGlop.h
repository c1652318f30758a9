// The flu-gun satellite's glob: it flies straight, animating forth and back once a second, and
// bursts on the first enemy circle within 20 units of it. Its hit does 1000 (kind 128) and,
// when it has a player, leaves a shockwave of that player (radius 250, 700 down to 100, kind
// 128, in one second); the players see a green ring spread and hear the burst.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Texture;

class BulletFluGlop : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 20.0f;

    BulletFluGlop();
    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The bullet's hit, then the shockwave (server) and the ring and sound (where shown).
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    // Call on every side: as a fast bullet's.
    void construct(PlayerInfo* player, float x, float y, float z, float angle, float speed);
    void local_construct(PlayerInfo* player, const RpcPosition& at, float angle, float speed);

    // The frame shown at a phase: forth in the first half of the cycle, back in the second.
    static int32_t frameAt(float phase, int32_t count);

    Texture* frames = nullptr;
    float speed = 0.0f;
    float animationPhase = 0.0f;
};

QOV_DECLARE_RPC(BulletFluGlopRpcConstruct, &BulletFluGlop::local_construct, RPC::BOTH_SIDES);
