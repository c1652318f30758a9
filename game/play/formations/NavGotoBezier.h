// A path move that a formation grid can lie along: besides the path it carries two ramps over
// the path's length, an off-centre shift of the grid's thickness and a scale of it, each from
// a start to an end value through an easing curve (0 switches the ramp off).
#pragma once

#include <cstdint>

#include "enemies/nav/NavBezierBase.h"

class NavGotoBezier : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // After the path command's: both ramps.
    void netSerializeState(Packet* packet) override;

    bool offCenterEnabled() const { return offCenterInterp != 0; }
    bool squeezeEnabled() const { return squeezeInterp != 0; }
    // The ramps' values at the path fraction t (clamped to 0..1).
    float offCenterAt(float t) const;
    float squeezeAt(float t) const;

    // Calls on every side.
    void setOffCenter(float start, float stop, int32_t interp);
    void local_setOffCenter(float start, float stop, int32_t interp);
    void local_setSqueeze(float start, float stop, int32_t interp);

    float offCenterStart = 0.0f;
    float offCenterStop = 0.0f;
    int32_t offCenterInterp = 0;
    float squeezeStart = 1.0f;
    float squeezeStop = 1.0f;
    int32_t squeezeInterp = 0;
};

// A ramp's ends from a peer beyond a half's range (or not a number, which would spread through
// the grid's layout into its members' places) are refused; the sender clamps. A curve outside
// the known ones is read as linear (no range needed).
QOV_DECLARE_RPC_RANGED(NavGotoBezierRpcSetOffCenter, &NavGotoBezier::local_setOffCenter, RPC::BOTH_SIDES,
                       {0, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction},
                       {1, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction});
// Sent by no side of this game (each side runs the body itself); it stays registered, as a
// peer may send it.
QOV_DECLARE_RPC_RANGED(NavGotoBezierRpcSetSqueeze, &NavGotoBezier::local_setSqueeze, RPC::BOTH_SIDES,
                       {0, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction},
                       {1, -NavBezierBase::kLargestFraction, NavBezierBase::kLargestFraction});
