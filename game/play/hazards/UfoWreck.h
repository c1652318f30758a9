// What a shot-down saucer leaves: the empty hull, still animated, thrown out of the saucer's
// top and then falling down the play field while it spins and smokes, until the server sees
// it leave the play field. It starts dormant among the controller's pending objects.
#pragma once

#include "enemies/Enemy.h"

class Texture;

class UfoWreck : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 1337;
    // How far outside the visible area the wreck may fall before the server removes it.
    static constexpr float kLeaveMargin = 64.0f;

    UfoWreck();

    // After the enemy's: velocity x and y (halves); z is 0.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void die(GameObject* killer) override;

    // Call on every side: the place, tilt and velocity, health 1337 and two circles.
    void setup(float x, float y, float z, float angle, float vx, float vy, float vz);
    void local_setup(float x, float y, float angle, float vx, float vy);

    // The gravity along the fall: 256, or 128 under starfield style 2.
    static float gravityFor(int32_t starfieldStyle) { return starfieldStyle == 2 ? 128.0f : 256.0f; }
    // The spin after dt: away from 0 the way it leans, 0 turning negative.
    static float spun(float rotation, double dt);

    double smokeTimer = 0.0;
    double smokeInterval = 0.05;
    Texture* saucerSheet = nullptr;
    float saucerPhase = 0.0f;
    V3 velocity;
};

QOV_DECLARE_RPC(UfoWreckRpcSetup, &UfoWreck::local_setup, RPC::BOTH_SIDES);
