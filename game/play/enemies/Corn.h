// Corn cobs. `Corn` drifts and spins through the play field, bounces off its edges (the server
// decides, the new motion a call on every side), heats up near the top and cools near the
// bottom, shakes as it heats and pops by itself when fully hot; shots push and spin it. `Corn2`
// moves by its Navigator and bursts into popcorn once its commands are done or it is shot
// down; `Corn2Minion` is the boss's cob, outside the wave's counts. Its popcorn are pickups.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "object/ReferenceLink.h"

class Corn : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kPopcorn = 32;
    static constexpr int32_t kPopDamage = 2000;
    static constexpr float kPush = 150.0f;
    static constexpr float kMinSpeed = 75.0f, kMaxSpeed = 256.0f;
    // The four circles along the cob (r 22).
    static constexpr float kCircleX[4] = {-68.0f, -26.0f, 16.0f, 58.0f};
    static constexpr float kCircleRadius = 22.0f;

    // On the server: the cob's 32 pieces of popcorn, eight rounds of one at each circle.
    static void releasePopcorn(Enemy* cob, float scale);
    // Where the game is shown: the popping ring ("ringC:0" of this radius), with a flare when
    // asked, and the pop's two sounds. Nothing on the server.
    static void showPop(Enemy* cob, float ringRadius, bool withFlare);
    // The ring of a free cob's pop, for its scale (the navigated cob's comes with its burst size).
    static constexpr float kPopRing = 100.0f;

    Corn();
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void onHitEffect(GameObject* attacker, float x, float y, float z) override;
    void die(GameObject* killer) override;

    // Calls on every side.
    void construct(float x, float y, float z, float speed, float angle, float scale, float heatRate);
    void local_construct(float x, float y, float speed, float angle, float scale, float heatRate);
    void local_setMotion(float x, float y, float vx, float vy, float rotationZ, float spinRate);
    void local_pop();

    V3 base;
    V3 velocity;
    float spin = 0.0f;
    float heat = 0.0f;
    float heatRate = 0.0f;
    float shake = 0.0f; // the shaking figure's phase, four rounds a second
    ReferenceLink lastShooter;

private:
    // The server's reaction to a shot: push and spin, then the new motion to every side.
    void push(GameObject* attacker, float x, float y);
    void sendMotion();
};

class Corn2 : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Corn2();
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    void die(GameObject* killer) override;

    // Calls on every side.
    void construct(float scale, float x, float y, float z, float burstSize);
    void local_construct(float scale, float x, float y, float burstSize);
    // The popcorn (server) and the cob's end.
    void local_burst();

    float burstSize = 0.0f;
    V3 burstPoint;
    double clock = 0.0;
    bool bBurst = false;
    // Where the game is shown: a smoke puff from its tail every kTrailInterval seconds.
    static constexpr double kTrailInterval = 0.05;
    double trailClock = 0.0;

private:
    void leaveTrail(double dt);
};

class Corn2Minion : public Corn2 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Corn2Minion();
    void netPostReplicate() override;
};

QOV_DECLARE_RPC(CornRpcConstruct, &Corn::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CornRpcSetMotion, &Corn::local_setMotion, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CornRpcPop, &Corn::local_pop, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(Corn2RpcConstruct, &Corn2::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(Corn2RpcBurst, &Corn2::local_burst, RPC::BOTH_SIDES);
