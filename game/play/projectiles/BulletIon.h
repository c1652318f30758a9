// The Ion Blaster's bullets: they start slowly and speed up without bound, and hit the first
// enemy circle they touch (the radius grown by their hit radius). BulletIon1 is the heavier
// kind with a wider hit and its own sprite.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletIon : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr float kStartSpeed = 128.0f;
    static constexpr float kAcceleration = 384.0f;

    BulletIon();

    // Call on every side: owner, start (x and y as halves, z arrives as 0) and direction.
    void construct(PlayerInfo* owner, float x, float y, float z, float angle);
    virtual void local_construct(PlayerInfo* owner, float x, float y, float z, float angle);
    void local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle);

    // Speeds up and moves on every side; the server removes it off the play field and sends
    // the hit on the first enemy circle it overlaps.
    void tick(double time, double dt) override;
    // After GameObject's: the speed as a plain float.
    void netSerializeState(Packet* packet) override;
    // The damage, then (clients, detail 1 or more) a small spark burst.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    float hitRadius = 6.0f;
    float acceleration = kAcceleration;
    float speed = kStartSpeed;
};

class BulletIon1 : public BulletIon {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletIon1();
};

QOV_DECLARE_RPC(BulletIonRpcConstruct, &BulletIon::local_constructCall, RPC::BOTH_SIDES);
