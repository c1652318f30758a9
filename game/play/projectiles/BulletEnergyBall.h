// A glowing ball with a corona that a crab launcher and a boss fire: it flies straight at
// constant speed and is not spent by its hits, hurting every player circle within 50 x its
// scale once per server frame while it passes. No player owner: it only hits players.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/StraightShot.h"

class SunSprite;

class BulletEnergyBall : public StraightShot {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 50.0f; // times the sprite's scale
    // The corona runs this many times faster than the game.
    static constexpr double kCoronaSpeed = 16.0;

    BulletEnergyBall();
    ~BulletEnergyBall() override;
    void tick(double time, double dt) override;
    // Only the corona (the ball's own sprite gives its bounds).
    void render() override;

    // Call on every side: as a bolt's.
    void construct(float x, float y, float z, float angle, float speed, float scale, uint32_t colour);
    void local_construct(const RpcPosition& at, float angle, float speed, float scale, uint32_t colour);

    SunSprite* corona = nullptr; // owned; kept out of the replicated child list
};

QOV_DECLARE_RPC(BulletEnergyBallRpcConstruct, &BulletEnergyBall::local_construct, RPC::BOTH_SIDES);
