// A chick or a chicken flung across the screen by an enemy: it flies straight at its speed,
// spins (clients), sheds feathers (clients, at detail 1 or more), cries out when launched and
// hurts the first player circle whose swept path comes within its hit radius. No player owner:
// it only hits players. Nothing in the game launches one; they come into play by creation
// through the network or by class.
//
// LaunchedBullet holds what the two classes share; each is a class of its own (the chicken is
// not a chick) with its own values and its own construct call.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class SoundGroup;

class LaunchedBullet : public Bullet {
public:
    struct Kind {
        float hitRadius;
        uint32_t featherRoll; // one chance in this many per roll
        int32_t featherStyle;
    };

    // After the game object's: speed (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    static constexpr double kFeatherInterval = 0.05;

    // Every side: no owner, position, direction and speed; the cry where the game is shown.
    void launch(const RpcPosition& at, float angle, float speed);

    double featherTimer = 0.0;
    double featherInterval = kFeatherInterval;
    float speed = 0.0f;
    float spinRate = 0.0f;

protected:
    // The spin rate (two steps of the shared generator) and the sprite.
    LaunchedBullet(const Kind& kind, const char16_t* sprite, bool spriteRegistered, const char16_t* cry);

    Kind kind_;
    SoundGroup* cry_ = nullptr;
};

class BulletLaunchChick : public LaunchedBullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr Kind kKind{10.0f, 8, 6};
    BulletLaunchChick();
    void construct(float x, float y, float z, float angle, float speed);
    void local_construct(const RpcPosition& at, float angle, float speed) { launch(at, angle, speed); }
};

// Its sprite is not among the program's resources: it flies unseen, but a peer's creation of
// one is no longer fatal.
class BulletLaunchVevezev : public LaunchedBullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr Kind kKind{20.0f, 10, 3};
    BulletLaunchVevezev();
    void construct(float x, float y, float z, float angle, float speed);
    void local_construct(const RpcPosition& at, float angle, float speed) { launch(at, angle, speed); }
};

QOV_DECLARE_RPC(BulletLaunchChickRpcConstruct, &BulletLaunchChick::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletLaunchVevezevRpcConstruct, &BulletLaunchVevezev::local_construct, RPC::BOTH_SIDES);
