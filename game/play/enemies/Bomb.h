// A floating mine with a burning fuse: it does not attack and has 10 health. Shot down by a
// player's shot it explodes into a shockwave that belongs to that player, so the blast hurts
// the enemies around it; the players see an orange ring spread to the blast radius. Waves
// create bombs on the server, register them, send `construct` and steer them by navigation
// commands.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class Bomb : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 10;
    static constexpr int32_t kKillPoints = 10;
    static constexpr float kCircleRadius = 20.0f;
    static constexpr double kFuseInterval = 0.05;
    static constexpr double kGlintLife = 2.0;
    // The blast: damage from 2000 at the centre to 200 at the rim, kind 32, grown in 1 s.
    static constexpr int32_t kBlastDamageStart = 2000;
    static constexpr int32_t kBlastDamageEnd = 200;
    static constexpr int32_t kBlastDamageKind = 32;
    static constexpr double kBlastRate = 1.0;

    Bomb();
    // After the enemy's: the blast radius (half).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The enemy's death, then the blast: a shockwave on the server when the killer has a
    // player; the ring and the sound where the game is shown.
    void die(GameObject* killer) override;

    // Call on every side: Navigator, blast radius, health, a random tilt of its own on each
    // side (not replicated) and one circle.
    void construct(float blastRadius);
    void local_construct(float blastRadius);

    // Whether the fuse glints in a frame: the timer gathers dt and restarts from 0 once it
    // reaches the interval (the excess is dropped).
    static bool advanceFuse(double& timer, double dt);

    double fuseTimer = 0.0;
    double fuseInterval = kFuseInterval;
    float blastRadius = 0.0f;
};

QOV_DECLARE_RPC(BombRpcConstruct, &Bomb::local_construct, RPC::BOTH_SIDES);
