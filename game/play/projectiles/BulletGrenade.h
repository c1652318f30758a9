// An enemy grenade: thrown upwards at a random angle (from the peers' shared generator) at 100
// to 300 units a second, it spins, falls at 256 units/s², bounces off the side edges of the
// visible area without loss and off its floor (the controller's lower border, the floor the
// pickups use) with half its speed, and explodes when it comes within 10 units of a player
// circle or when a floor bounce leaves it slower than 50 upwards. The explosion hurts the first
// player circle within 80 units. The server decides the bounces and the explosion and sends
// them; every side moves it. No player owner: it only hits players.
#pragma once

#include "math/V3.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Sound;

class BulletGrenade : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kGravity = -256.0f;
    static constexpr float kTouchMargin = 10.0f;
    static constexpr float kBlastMargin = 80.0f;
    static constexpr float kSlowestBounce = 50.0f;

    BulletGrenade();
    // After the game object's: velocity x and y (halves); z reads as 0.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Calls on every side.
    void construct(float x, float y, float z);
    void local_construct(const RpcPosition& at);
    void bounce(float x, float y, float z, float vx, float vy, float vz);
    void local_bounce(const RpcPosition& at, float vx, float vy);
    void explode(float x, float y, float z);
    void local_explode(const RpcPosition& at);

    // The server's edge rule on a velocity at a position: side edges flip vx without loss, the
    // floor flips vy and halves the whole velocity. Whether it bounced; `explodes` when a floor
    // bounce left vy below the slowest bounce.
    static bool bounceOffEdges(const V3& at, V3& velocity, float left, float right, float floor, bool& explodes);
    // The bounce sound's pitch offset for a speed: -0.5 x clamp(1 - speed / 300, 0, 1).
    static float bouncePitch(float speed);

    V3 acceleration{0.0f, kGravity, 0.0f};
    V3 velocity;
    float spin = 0.0f;
    float rotationAngle = 0.0f;
};

QOV_DECLARE_RPC(BulletGrenadeRpcConstruct, &BulletGrenade::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletGrenadeRpcBounce, &BulletGrenade::local_bounce, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletGrenadeRpcExplode, &BulletGrenade::local_explode, RPC::BOTH_SIDES);
