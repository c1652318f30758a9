// A pollen grain spat by a boss: flung out to a point over one second (fast, then slowing),
// growing from nothing over its growth time, sinking at 64 units a second from the start and
// swaying sideways by up to 16 units (the sway grows with it). Only once grown does it hurt
// the first player circle within a quarter of its bounding radius. The path and the sway come
// from the peers' shared generator; the spin is each side's own. No player owner.
#pragma once

#include "math/V3.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletPollen : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kSinkSpeed = 64.0f;
    static constexpr float kSway = 16.0f;

    BulletPollen();
    // After the game object's: start x/y, end x/y, growth time, sway frequency, sway phase and
    // age (halves); the z of start and end are 0 on both sides.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Call on every side: the spitting point, the fling's direction and distance; draws the
    // sway frequency, then its phase.
    void construct(float x, float y, float z, float angle, float distance);
    void local_construct(const RpcPosition& at, float angle, float distance);

    // Where the grain is at an age, and its size then.
    V3 pointAt(double at) const;
    float sizeAt(double at) const;

    V3 start;
    V3 end;
    double growthTime = 0.0;
    double swayFrequency = 0.0;
    double swayPhase = 0.0;
    double age = 0.0;
    float spin = 0.0f;
};

QOV_DECLARE_RPC(BulletPollenRpcConstruct, &BulletPollen::local_construct, RPC::BOTH_SIDES);
