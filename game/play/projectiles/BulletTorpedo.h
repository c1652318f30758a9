// The submarine's torpedo: a slow projectile that runs straight, its propeller spinning and
// trailing air bubbles (clients), and hurts the first player circle whose swept path comes
// within 8 units of it. No player owner. The last frame of its sheet is the body, the others
// the propeller's animation.
#pragma once

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"
#include "render/Renderable.h"

class Texture;

class BulletTorpedo : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 8.0f;
    static constexpr float kPropellerRate = 8.0f;

    BulletTorpedo();
    ~BulletTorpedo() override;
    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The torpedo and its children, then the propeller.
    void render() override;

    // Call on every side: start, direction and speed.
    void construct(float x, float y, float z, float angle, float speed);
    void local_construct(const RpcPosition& at, float angle, float speed);

    // The propeller's frame at a phase out of `count` frames (never the last, the body).
    static int32_t propellerFrame(float phase, int32_t count);

    Texture* frames = nullptr;
    double bubbleTimer = 0.0;
    double bubbleInterval = 0.1;
    Renderable propeller;
    float propellerPhase = 0.0f;
    float speed = 0.0f;
};

QOV_DECLARE_RPC(BulletTorpedoRpcConstruct, &BulletTorpedo::local_construct, RPC::BOTH_SIDES);
