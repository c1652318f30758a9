// A dropping that chickens and a boss let fall or spit: it flies straight at constant speed,
// animates once a second, and hurts the first player circle within 8 units of it (the margin
// does not grow with its drawn size). No player owner: it only hits players.
#pragma once

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Texture;

class BulletDroppings : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 8.0f;

    BulletDroppings();
    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Call on every side: start, direction, speed and the drawn size.
    void construct(float x, float y, float z, float angle, float speed, float scale);
    void local_construct(const RpcPosition& at, float angle, float speed, float scale);

    Texture* frames = nullptr;
    float speed = 0.0f;
    float animationPhase = 0.0f;
};

QOV_DECLARE_RPC(BulletDroppingsRpcConstruct, &BulletDroppings::local_construct, RPC::BOTH_SIDES);
