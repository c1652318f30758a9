// The rocket satellite's rocket: it flies straight with its animation and a flame exhaust and
// explodes on the first enemy circle within 20 units of it. The explosion is the heaviest hit
// of the game: 5000 (kind 2) to the enemy hit, every enemy projectile wiped away on every side,
// a shockwave of the rocket's player (radius 1000 in 2 s, 1000 down to 100, kind 2), and on
// the players' screens three spreading rings, a shake and the blast's sound.
#pragma once

#include "fx/particles/ExhaustEmitter.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Texture;

class BulletRocket : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 20.0f;
    static constexpr float kAnimationRate = 4.0f;

    BulletRocket();
    ~BulletRocket() override;
    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The exhaust, then the rocket and its children.
    void render() override;
    // The bullet's hit, the enemy projectiles cleared, the shockwave (server, with a player)
    // and the rings, shake and sound (where shown).
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    // Call on every side: as a fast bullet's.
    void construct(PlayerInfo* player, float x, float y, float z, float angle, float speed);
    void local_construct(PlayerInfo* player, const RpcPosition& at, float angle, float speed);

    Texture* frames = nullptr;
    ExhaustEmitter exhaust{20};
    float speed = 0.0f;
    float animationPhase = 0.0f;
};

QOV_DECLARE_RPC(BulletRocketRpcConstruct, &BulletRocket::local_construct, RPC::BOTH_SIDES);
