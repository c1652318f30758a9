// A crab tentacle: a group that keeps its place beside the crab (a fixed target in the crab's
// frame) and holds one to three chain segments as its members, base first. A curl turns its
// segments tip first, each later and faster than the one beyond it.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/EnemyGroup.h"

class CrabSegment5;

class CrabTentacle5 : public EnemyGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kMaxSegments = 3;
    // Each further segment sits this far along the previous one.
    static constexpr float kSegmentSpacing = 75.0f;

    // A bonus-paying group that goes when empty, in order, neither counted nor primary.
    CrabTentacle5();

    // The base segment gets the tentacle's transform, then the group's tick.
    void tick(double time, double dt) override;

    // Calls on every side.
    void construct(float x, float y, float z, float heading, int32_t count);
    void curl(float a0, float a1, float a2, float a3, float speed);
    virtual void local_construct(const RpcPosition& at, float heading, int32_t count);
    void local_curl(float a0, float a1, float a2, float a3, float speed);

    // One segment's curl: its angle, delay and rate.
    struct CurlStep {
        float angle;
        float delay;
        float rate;
    };
    // The steps of a curl for the segments at places ks from the base (tip first, as the curl
    // visits them): a0 to a2 by place, a3 beyond; the tip at once at the speed, each next one
    // an eighth of the previous duration later and 4/3 as fast.
    static std::vector<CurlStep> curlSteps(const std::vector<int32_t>& ks, const float (&angles)[4], float speed);

protected:
    // The ordinary segments of a count (1 to 3), made and added as members.
    void buildSegments(int32_t count, bool mirrored);
};

// From a peer: a place or heading that is no finite number or a segment count outside 0 to 3
// is refused.
class CrabTentacle5RpcConstruct final
    : public RpcCall<CrabTentacle5RpcConstruct, &CrabTentacle5::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// From a peer: an angle or speed that is no finite number, or a speed of 0 or less, is refused.
class CrabTentacle5RpcCurl final : public RpcCall<CrabTentacle5RpcCurl, &CrabTentacle5::local_curl, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
