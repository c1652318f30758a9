// The Neutron Gun's bullet: a glowing ball in three kinds of rising size, speed and damage
// (BulletNeutron, BulletNeutron1, BulletNeutron2) that flies straight at constant speed,
// hurts the first enemy circle it touches (tested by the server at the position after each
// step) and is gone with that hit; clients show a vent particle where it hit.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletNeutron : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletNeutron();

    // Call on every side: owner, start (x and y as halves, z arrives as 0) and direction.
    void construct(PlayerInfo* owner, float x, float y, float z, float angle);
    virtual void local_construct(PlayerInfo* owner, float x, float y, float z, float angle);
    void local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle);

    void tick(double time, double dt) override;
    // The damage, then (clients, detail 1 or more) one vent particle in a random direction.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    float collisionRadius = 3.0f; // added to a target circle's radius
    float speed = 512.0f;
};

class BulletNeutron1 : public BulletNeutron {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletNeutron1();
};

class BulletNeutron2 : public BulletNeutron {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletNeutron2();
};

QOV_DECLARE_RPC(BulletNeutronRpcConstruct, &BulletNeutron::local_constructCall, RPC::BOTH_SIDES);
