// The tip of a crab launch tentacle: a chain segment that carries one energy ball and fires it
// sideways at its target player when the player's ship comes into a narrow cone, or at once
// when its tentacle forces the launch. The server aims and decides; the launch, the cargo and
// the target change on every side through their calls.
#pragma once

#include <cstdint>

#include "bosses/crab/CrabSegment5.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class CollisionCircle;

class CrabSegment5Launch final : public CrabSegment5 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Cargo types: nothing, an energy ball.
    static constexpr int32_t kCargoNone = 0;
    static constexpr int32_t kCargoEnergyBall = 1;
    static constexpr float kBallSpeed = 256.0f;
    static constexpr float kBallScale = 0.35f;

    // The segment's attachment sprite; the cargo 55 ahead, turned a quarter back.
    CrabSegment5Launch();
    ~CrabSegment5Launch() override;

    // The chain link's tick, the cargo on the segment, then on the server the aim: a loaded
    // tip fires when forced or when the target's ship is in the cone. The force is cleared on
    // every side after each tick.
    void tick(double time, double dt) override;
    void render() override;
    // The chain link's state, the target, the cargo type and the force flag.
    void netSerializeState(Packet* packet) override;
    // The circles join the enemy list; the cargo's size and sprite.
    void netPostReplicate() override;
    // The segment, then one circle of 24 x size at (-38, -2).
    void local_construct(const RpcPosition& at, float scale, float size, bool mirrored) override;

    // Calls on every side.
    void setCargoType(int32_t type);
    void setLaunchTarget(QovBase* target);
    void launch(float x, float y, float z, float angle);
    void setForceLaunch(bool force);
    void local_setCargoType(int32_t type);
    void local_setLaunchTarget(QovBase* target);
    void local_launch(const RpcPosition& at, float angle);
    void local_setForceLaunch(bool force);

    // The cargo's sprite for the cargo type (none for 0).
    void updateCargoSkin();
    // The side a tip fires to: -1 for a mirrored (left) tentacle, +1 otherwise.
    float side() const { return bMirrored ? -1.0f : 1.0f; }
    // The direction a tip fires in for the segment's own angle: a quarter turn to its right,
    // to its left when mirrored.
    float fireAngle(float segmentAngle) const;

    float coneAngle = 0.19634954f; // pi / 16
    Renderable cargo;
    int32_t cargoType = kCargoNone;
    ReferenceLink launchTarget{this};
    uint8_t bForceLaunch = 0;

private:
    // Server: the target's ship's primary circle (none: the tip does not aim and fires only
    // when forced).
    CollisionCircle* targetCircle() const;
};

// From a peer: a cargo type other than 0 and 1 is refused (the sprite has no other).
class CrabSegment5LaunchRpcSetCargoType final
    : public RpcCall<CrabSegment5LaunchRpcSetCargoType, &CrabSegment5Launch::local_setCargoType, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(CrabSegment5LaunchRpcSetLaunchTarget, &CrabSegment5Launch::local_setLaunchTarget, RPC::BOTH_SIDES);
// From a peer: a place or angle that is no finite number is refused.
class CrabSegment5LaunchRpcLaunch final
    : public RpcCall<CrabSegment5LaunchRpcLaunch, &CrabSegment5Launch::local_launch, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(CrabSegment5LaunchRpcSetForceLaunch, &CrabSegment5Launch::local_setForceLaunch, RPC::BOTH_SIDES);
