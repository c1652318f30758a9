// A move along a Bezier path, at a speed, between two fractions of the path's length, with the
// path's direction as heading. A finished command holds the end point.
#pragma once

#include <cstdint>

#include "enemies/nav/NavCommandEased.h"
#include "world/BezierPath.h"

class NavBezierBase : public NavCommandEased {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The largest size of a path fraction (and of a grid ramp's end) a peer's call may carry:
    // what the half that carries it in the state holds. Beyond it, or not a number, the value
    // would run through the path's length into the follower's place as infinity or not a number.
    static constexpr float kLargestFraction = 65504.0f;

    // After the eased command's: the path style, the range and the path.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void placeAt(float easedProgress) override;
    // The current fraction of the path.
    float getPathPosition() const { return curveStart + (curveStop - curveStart) * eased(); }

    // Calls on every side.
    void addPathVertex(float x, float y, float z, float tx, float ty, float tz);
    void closeLoop();
    void setPathStyle(int32_t style);
    void setCurveRange(float startFraction, float stopFraction);
    void local_addPathVertex(float x, float y, float tx, float ty);
    void local_closeLoop() { path.closeLoop(); }
    void local_setPathStyle(int32_t style);
    void local_setCurveRange(float a, float b) {
        curveStart = a;
        curveStop = b;
    }

    BezierPath path;
    float curveStart = 0.0f;
    float curveStop = 1.0f;
};

QOV_DECLARE_RPC(NavBezierBaseRpcAddPathVertex, &NavBezierBase::local_addPathVertex, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(NavBezierBaseRpcClosePathLoop, &NavBezierBase::local_closeLoop, RPC::BOTH_SIDES);
QOV_DECLARE_RPC_RANGED(NavBezierBaseRpcSetPathStyle, &NavBezierBase::local_setPathStyle, RPC::BOTH_SIDES,
                       {0, BezierPath::STYLE_BEZIER, BezierPath::STYLE_MIXED});
// The sender clamps the fractions into the declared range.
QOV_DECLARE_RPC_RANGED(NavBezierBaseRpcSetCurveRange, &NavBezierBase::local_setCurveRange, RPC::BOTH_SIDES,
                       {0, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction},
                       {1, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction});
