// The knife the special-forces boss throws: it flies straight with its blade along its flight
// and hurts the first player circle that any part of the blade touches (a band of the sprite's
// width from its rear end forwards, tested after the frame's step). No player owner.
#pragma once

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletRamboKnife : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The blade's length where the sprite is not loaded.
    static constexpr float kFallbackLength = 64.0f;

    BulletRamboKnife();
    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Call on every side: start, direction and speed.
    void construct(float x, float y, float z, float angle, float speed);
    void local_construct(const RpcPosition& at, float angle, float speed);

    // The blade's length: the sprite's width.
    float bladeLength() const;

    float speed = 0.0f;
};

QOV_DECLARE_RPC(BulletRamboKnifeRpcConstruct, &BulletRamboKnife::local_construct, RPC::BOTH_SIDES);
