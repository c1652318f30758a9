// The Utensil Poker's fork: flies straight at 512 units/s, hurts the first enemy circle it
// touches (tested by the server at the position after each step, margin 8) and is gone with
// that hit or when it leaves the screen. BulletFork1 is the heavier fork.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletFork : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr float kSpeed = 512.0f;
    static constexpr float kHitMargin = 8.0f;

    BulletFork();

    // Call on every side: owner, start (x and y as halves, z arrives as 0) and direction.
    void construct(PlayerInfo* owner, float x, float y, float z, float angle);
    virtual void local_construct(PlayerInfo* owner, float x, float y, float z, float angle);
    void local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle);

    void tick(double time, double dt) override;

    float speed = kSpeed;
};

class BulletFork1 : public BulletFork {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletFork1();
};

QOV_DECLARE_RPC(BulletForkRpcConstruct, &BulletFork::local_constructCall, RPC::BOTH_SIDES);
