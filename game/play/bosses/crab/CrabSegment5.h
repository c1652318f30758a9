// One link of a crab tentacle's chain: an enemy whose transform is relative to the link before
// it (the tentacle or the previous segment) and whose rotation eases towards a target angle
// after a delay. A curl of its tentacle gives each segment its angle, delay and rate, tip first,
// so the chain rolls up or stretches out in a wave. Its health stays 0 (no hit takes it) and it
// is primary, so the segments keep the crab's wave open while the crab lives.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "interpolation/InterpolatedValue.h"

class CrabSegment5 : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The easing of a curl: sine in and out.
    static constexpr int32_t kCurlEasing = 6;

    CrabSegment5() = default;

    // The pending curl starts when its delay has run out; the rotation follows the curl; the
    // next link gets this segment's transform; then the enemy's tick.
    void tick(double time, double dt) override;
    // The enemy's state, the pending curl, the size, the curl's own state, the mirror flag.
    void netSerializeState(Packet* packet) override;

    // Calls on every side. construct places the segment in the previous link's frame.
    void construct(float x, float y, float z, float scale, float size, bool mirrored);
    void curlTo(float angle, float delay, float rate);
    // What the calls run.
    virtual void local_construct(const RpcPosition& at, float scale, float size, bool mirrored);
    void local_curlTo(float angle, float delay, float rate);

    // An angle wrapped into [-pi, pi): 3 pi/2 is -pi/2, pi is -pi.
    static float wrapCurl(float angle);

    uint8_t bMirrored = 0;
    float sizeFactor = 1.0f;
    InterpolatedValue curlAngle{0.0f, 1.0f, kCurlEasing, true, false};
    double curlDelay = -1.0;
    float curlTarget = 0.0f;

protected:
    // The segment's own part of construct: navigator, place, scale, size and mirror flag.
    void constructSegment(const RpcPosition& at, float scale, float size, bool mirrored);
};

// An ordinary tentacle segment: the chain link with its sprite and one circle.
class CrabSegment5Tentacle final : public CrabSegment5 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The segment, then one circle of 24 at (-64, -5), (-64, 5) when mirrored.
    void local_construct(const RpcPosition& at, float scale, float size, bool mirrored) override;
    // The circles join the enemy list; the sprite of its side.
    void netPostReplicate() override;
};

// From a peer: a place, scale or size that is no finite number, or a scale or size of no size,
// is refused.
class CrabSegment5RpcConstruct final
    : public RpcCall<CrabSegment5RpcConstruct, &CrabSegment5::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// From a peer: an angle, delay or rate that is no finite number, or a rate of 0 or less, is
// refused.
class CrabSegment5RpcCurlTo final : public RpcCall<CrabSegment5RpcCurlTo, &CrabSegment5::local_curlTo, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
