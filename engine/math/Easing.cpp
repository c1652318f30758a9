// The curve table and the blends built on it. Everything is single precision in a fixed order
// of operations, because eased positions must come out bit-identical on every peer.
#include "math/Easing.h"

#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "math/Angles.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;

// 0.25, 0.5, 0.75 and 1 over the single-precision 2 pi: the sine's amplitude that gives the
// curves 10..17 their slopes at the ends and in the middle.
constexpr float kC1 = 0.039788735f;
constexpr float kC2 = 0.079577469f;
constexpr float kC3 = 0.119366204f;
constexpr float kC4 = 0.159154939f;

// The argument arrives already rounded to float; the sine is taken wider and rounded once.
inline float sine(float argument) { return static_cast<float>(std::sin(static_cast<double>(argument))); }

// f(t) of curves 1..17; the caller has checked the index and handled curve 0.
float curveValue(int32_t curve, float t) {
    switch (curve) {
    case 1:
        return t;
    case 2:
        return t * t;
    case 3: {
        const float u = 1.0f - t;
        return 1.0f - u * u;
    }
    case 4:
        return sine(t * kHalfPi);
    case 5:
        return sine(t * kHalfPi + kThreeHalfPi) + 1.0f;
    case 6:
        return 0.5f * sine(t * kAnglePi + kThreeHalfPi) + 0.5f;
    case 7:
        return sine(t * kAnglePi);
    case 8:
        // t = 0.5 takes the falling branch.
        return 0.5f > t ? 2.0f * t : 2.0f * (1.0f - t);
    case 9: {
        const float u = 0.5f > t ? 1.0f - 2.0f * t : 1.0f - 2.0f * (1.0f - t);
        return 1.0f - u * u;
    }
    case 10:
        return t + kC1 * sine(kAngleTwoPi * t);
    case 11:
        return t + kC2 * sine(kAngleTwoPi * t);
    case 12:
        return t + kC3 * sine(kAngleTwoPi * t);
    case 13:
        return t + kC4 * sine(kAngleTwoPi * t);
    case 14:
        return t + kC1 * sine(kAngleTwoPi * t + kAnglePi);
    case 15:
        return t + kC2 * sine(kAngleTwoPi * t + kAnglePi);
    case 16:
        return t + kC3 * sine(kAngleTwoPi * t + kAnglePi);
    case 17:
        return t + kC4 * sine(kAngleTwoPi * t + kAnglePi);
    default:
        return 0.0f;
    }
}

// Negative indices wrap to huge unsigned values and fail the same single test.
inline bool isKnownCurve(int32_t curve) {
    return static_cast<uint32_t>(curve) < static_cast<uint32_t>(kEasingCurveCount);
}

} // namespace

float easing_detail::interpolateCurve(int32_t curve, float from, float to, float t) {
    if (!isKnownCurve(curve)) {
        // Reported under the public operation's name, the one the message names.
        raiseFatal(FatalReport{formatString(u"Unknown InterpolatedValue type (%d)", curve), WString(),
                               "InterpolatedValue::interpolate", qovFileName(__FILE__), __LINE__});
    }
    if (curve == 0) return from;
    const float f = curveValue(curve, t);
    return from + f * (to - from);
}

V3& interpolateVector(V3& result, const V3& from, const V3& to, float t, int32_t curve) {
    if (0.0f > t) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (!isKnownCurve(curve)) return result;
    const float f = curve == 0 ? 0.0f : curveValue(curve, t);
    result.x = from.x + f * (to.x - from.x);
    result.y = from.y + f * (to.y - from.y);
    result.z = from.z + f * (to.z - from.z);
    return result;
}

V3 interpolateBezier(const V3& p0, const V3& t0, const V3& p1, const V3& t1, float t) {
    // de Casteljau over A = p0, B = p0 + t0, C = p1 - t1, D = p1, every step a linear blend.
    const V3 b(p0.x + t0.x, p0.y + t0.y, p0.z + t0.z);
    const V3 c(p1.x - t1.x, p1.y - t1.y, p1.z - t1.z);
    V3 ab, bc, cd, abc, bcd, point;
    interpolateVector(ab, p0, b, t, 1);
    interpolateVector(bc, b, c, t, 1);
    interpolateVector(cd, c, p1, t, 1);
    interpolateVector(abc, ab, bc, t, 1);
    interpolateVector(bcd, bc, cd, t, 1);
    interpolateVector(point, abc, bcd, t, 1);
    return point;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerpClamped(float a, float b, float x) { return clamp01((x - a) / (b - a)); }

float remapClamped(float outA, float outB, float inA, float inB, float x) {
    return outA + (outB - outA) * clamp01((x - inA) / (inB - inA));
}

float remap(float outA, float outB, float inA, float inB, float x) {
    return outA + (outB - outA) * ((x - inA) / (inB - inA));
}
