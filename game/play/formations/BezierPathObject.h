// A shared, moving track: one path and a phase that runs along it at a rate, wrapping or
// stopping at the ends. Many enemies ride it at their own offsets from the phase, so a column
// of them moves along the track in step; every side advances the phase alike.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/QovBase.h"
#include "object/RpcCall.h"
#include "world/BezierPath.h"

class BezierPathObject : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // State and children, then the phase by the rate: wrapped into [0, 1) when looping, else
    // held within [0, 1].
    void tick(double time, double dt) override;
    // After the object's: the path, its style, heading offset, rate, phase and looping flag.
    void netSerializeState(Packet* packet) override;
    // The path takes the style.
    void netPostReplicate() override;

    // The point (and heading, when asked) at the phase plus the offset, wrapped or clamped as
    // the phase is; the heading offset is added. An empty path leaves the point at the origin.
    void evaluate(V3* position, float curveOffset, float* heading) const;
    // A fraction of the track wrapped into [0, 1) (looping) or clamped to [0, 1].
    float wrapOrClamp(float t) const;

    // Calls on every side.
    void setup(int32_t pathStyle, float phaseRate, float headingOffset);
    void addVertex(float x, float y, float z, float tangentX, float tangentY, float tangentZ);
    void setLooping(bool looping);
    void closeLoop();
    void local_setup(int32_t pathStyle, float phaseRate, float headingOffset);
    void local_addVertex(float x, float y, float tangentX, float tangentY);
    void local_setLooping(bool looping) { bLooping = looping; }
    void local_closeLoop();

    BezierPath path;
    int32_t pathStyle = 0;
    float headingOffset = 0.0f;
    float phaseRate = 0.0f;
    float phase = 0.0f;
    bool bLooping = false;
};

QOV_DECLARE_RPC_RANGED(BezierPathObjectRpcSetup, &BezierPathObject::local_setup, RPC::BOTH_SIDES,
                       {0, BezierPath::STYLE_BEZIER, BezierPath::STYLE_MIXED});
QOV_DECLARE_RPC(BezierPathObjectRpcAddVertex, &BezierPathObject::local_addVertex, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BezierPathObjectRpcSetLooping, &BezierPathObject::local_setLooping, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BezierPathObjectRpcCloseLoop, &BezierPathObject::local_closeLoop, RPC::BOTH_SIDES);
