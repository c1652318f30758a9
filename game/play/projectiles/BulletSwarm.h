// The Photon Swarm's missile: a streak that runs along its own curved path (four vertices sent
// by the weapon right after construction, the same on every side) and straight on past its
// end, drawn as a trail along the path with a flare at its head. The server tests the front
// half of the trail against the circles once a frame; on the first hit the head stops there,
// the circle's owner is hurt once, and the trail drains into the stop point. `BulletSwarm0`
// (100 damage) and `BulletSwarm1` (150) are the two kinds.
#pragma once

#include <cstdint>
#include <memory>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"
#include "render/Renderable.h"
#include "world/BezierPath.h"

class TrailSkin;

class BulletSwarm : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The trail's length where its sprite is not loaded (runs without resources).
    static constexpr float kFallbackTrailLength = 64.0f;

    BulletSwarm();
    ~BulletSwarm() override;

    // Every side: owner (and so which circles it hits), launch point (x and y as halves, z
    // arrives as 0), direction and speed.
    void construct(PlayerInfo* owner, float x, float y, float z, float angle, float speed);
    virtual void local_construct(PlayerInfo* owner, float x, float y, float angle, float speed);
    void local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle, float speed);
    // Every side: a path vertex and its tangent in the launch frame (forward, side).
    void addPathVertex(float x, float y, float tx, float ty);
    void local_addPathVertex(float x, float y, float tx, float ty);
    // Every side: the head stops at that path distance and its flare goes out.
    void stop(float distance);
    void local_stop(float distance);
    // The damage (the missile stays: it stops instead), then where shown a flash of its flare.
    // The server sends it through Bullet's hitAt with the stop point on the path.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    void tick(double time, double dt) override;
    void render() override;
    // After GameObject's: the path, stopped (bit), stop distance, travelled, origin x/y and
    // speed (halves).
    void netSerializeState(Packet* packet) override;

    // The trail's length in world units: its sprite's width.
    float trailLength() const;

    float hitWindow = 0.5f;
    float trailWidth = 1.0f;
    Renderable flare;
    BezierPath path;
    bool bHitsEnemies = false;
    bool bStopped = false;
    float stopDistance = 99999.0f;
    float travelled = 0.0f;
    V3 origin;
    float speed = 0.0f;

protected:
    void setLooks(const char16_t* trailSprite, const char16_t* flareSprite);

private:
    void testHits(float head, float lt);
    const char16_t* flareName_ = nullptr; // the flare's sprite name, for the hit flash
    TrailSkin* trail_ = nullptr; // owned; drawn at the world's origin (its vertices are world points)
    Renderable trailView_;
};

class BulletSwarm0 : public BulletSwarm {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletSwarm0();
};

class BulletSwarm1 : public BulletSwarm {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletSwarm1();
};

QOV_DECLARE_RPC(BulletSwarmRpcConstruct, &BulletSwarm::local_constructCall, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletSwarmRpcAddPathVertex, &BulletSwarm::local_addPathVertex, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletSwarmRpcStop, &BulletSwarm::local_stop, RPC::BOTH_SIDES);
