// The easing curves every eased motion uses (interpolated values, cameras, eased navigation
// commands, effects, cut-scene actors), the blends driven by them, and the clamped lerp and
// remap helpers. Nothing here keeps state.
#pragma once

#include <cstdint>

#include "math/V3.h"

// Curve indices are stored in level files (an eased command's `curveEasing`) and passed as
// constants by game code, so the numbering is fixed for good:
//   0 none (stays at the start)     1 linear
//   2 ease in, quadratic            3 ease out, quadratic
//   4 ease out, sine                5 ease in, sine
//   6 ease in and out, sine         7 out and back, sine (target at t = 0.5)
//   8 out and back, linear          9 out and back, parabolic
//  10..13 fast at both ends, slow in the middle (13 pauses in the middle)
//  14..17 slow at both ends, fast in the middle (17 at rest at both ends)
constexpr int32_t kEasingCurveCount = 18;

// The scalar blend from + f(t) * (to - from) of the curve's value f(t). t is not clamped, so
// the curves continue outside [0, 1]. A curve outside 0..17 is a broken invariant and fatal
// ("Unknown InterpolatedValue type (%d)"). InterpolatedValue::interpolate forwards to this.
// The linear curve, the common one, is blended without a call (eased commands ask it every
// tick): the same sum as every other curve's.
namespace easing_detail {
float interpolateCurve(int32_t curve, float from, float to, float t);
}
inline float easeInterpolate(int32_t curve, float from, float to, float t) {
    if (curve == 1) return from + t * (to - from);
    return easing_detail::interpolateCurve(curve, from, to, t);
}

// The vector blend with t clamped to [0, 1]; writes into and returns `result`. A curve outside
// 0..17 leaves `result` as it was. `result` may be `from` or `to`.
V3& interpolateVector(V3& result, const V3& from, const V3& to, float t, int32_t curve);

// The point at t (clamped to [0, 1]) of the cubic Bezier curve from p0, leaving along the
// tangent offset t0, to p1, arriving along the tangent offset t1.
V3 interpolateBezier(const V3& p0, const V3& t0, const V3& p1, const V3& t1, float t);

// 0 below 0, 1 above 1, otherwise v: a NaN passes through. Inline: paths ask it per point.
inline float clamp01(float v) {
    if (0.0f > v) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

// None of these guards against equal bounds: the fraction follows IEEE division, so the
// clamped forms give 0 or 1 for an infinite fraction and pass NaN through.
float lerpClamped(float a, float b, float t);
float inverseLerpClamped(float a, float b, float x);
float remapClamped(float outA, float outB, float inA, float inB, float x);
float remap(float outA, float outB, float inA, float inB, float x);
