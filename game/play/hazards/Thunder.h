// One lightning strike along a curve: a warning beam along its path for a second, then the
// strike, which damages every player ship whose circle touches the path, flashes, shakes the
// screen, thunders and removes itself. An enemy only to be created and replicated: no circles,
// no health of its own, not counted toward the wave's destruction total.
#pragma once

#include "enemies/Enemy.h"
#include "object/RpcCall.h"
#include "world/BezierPath.h"

class Thunder : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { STATE_WARNING = 1, STATE_STRIKE = 2 };
    static constexpr double kWarningDelay = 0.1;  // from the construct or path call to the warning
    static constexpr double kStrikeDelay = 1.0;   // from the warning to the strike
    static constexpr float kSampleStep = 36.0f;   // along the path
    static constexpr float kHitMargin = 16.0f;

    Thunder();

    // After the enemy's: state, pending state, time in state (half), the path.
    void netSerializeState(Packet* packet) override;
    void local_onStateChange() override;

    // Calls on every side: the warning is due 0.1 s later. The editor UID is not used.
    void construct(int32_t editorUID);
    void local_construct(int32_t editorUID);
    // The path of two vertices (z is not sent and arrives as 0), then as construct.
    void setPath(const V3& p0, const V3& t0, const V3& p1, const V3& t1);
    void local_setPath(const RpcPosition& p0, const RpcPosition& t0, const RpcPosition& p1, const RpcPosition& t1);

    // The distances along a path of `length` at which the strike tests the ship circles.
    static std::vector<float> sampleDistances(float length);
    // Whether a circle at `centre` with `radius` is struck by the path: touched within the
    // margin at one of the sample points.
    static bool strikes(const BezierPath& path, const V3& centre, float radius);

    BezierPath path;
};

QOV_DECLARE_RPC(ThunderRpcConstruct, &Thunder::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(ThunderRpcSetPath, &Thunder::local_setPath, RPC::BOTH_SIDES);
