// The easing curves at fixed points, the two blends, the Bezier point and the lerp helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FatalTrap.h"
#include "math/Easing.h"

namespace {

// f(t) of every curve at t = 0, 0.25, 0.5 and 1, worked out by hand from the curve formulas
// (cos(pi/8) = 0.92387953, sin(pi/8) = 0.38268343, sqrt(2)/2 = 0.70710678; the c constants
// are 0.25 .. 1 over 2 pi, sin(2 pi * 0.25) = 1).
struct CurvePoints {
    int curve;
    float f[4];
};
const float kTimes[4] = {0.0f, 0.25f, 0.5f, 1.0f};
const CurvePoints kCurves[] = {
    {0, {0.0f, 0.0f, 0.0f, 0.0f}},
    {1, {0.0f, 0.25f, 0.5f, 1.0f}},
    {2, {0.0f, 0.0625f, 0.25f, 1.0f}},
    {3, {0.0f, 0.4375f, 0.75f, 1.0f}},
    {4, {0.0f, 0.38268343f, 0.70710678f, 1.0f}},
    {5, {0.0f, 0.07612047f, 0.29289322f, 1.0f}},
    {6, {0.0f, 0.14644661f, 0.5f, 1.0f}},
    {7, {0.0f, 0.70710678f, 1.0f, 0.0f}},
    {8, {0.0f, 0.5f, 1.0f, 0.0f}},
    {9, {0.0f, 0.75f, 1.0f, 0.0f}},
    {10, {0.0f, 0.289788735f, 0.5f, 1.0f}},
    {11, {0.0f, 0.329577469f, 0.5f, 1.0f}},
    {12, {0.0f, 0.369366204f, 0.5f, 1.0f}},
    {13, {0.0f, 0.409154939f, 0.5f, 1.0f}},
    {14, {0.0f, 0.210211265f, 0.5f, 1.0f}},
    {15, {0.0f, 0.170422531f, 0.5f, 1.0f}},
    {16, {0.0f, 0.130633796f, 0.5f, 1.0f}},
    {17, {0.0f, 0.090845061f, 0.5f, 1.0f}},
};

} // namespace

TEST(Easing, EveryCurveMatchesItsFormulaInBothBlends) {
    const float from = -2.0f, to = 6.0f;
    const V3 vFrom(1.0f, -2.0f, 0.0f), vTo(3.0f, 2.0f, -10.0f);
    for (const CurvePoints& c : kCurves) {
        for (int i = 0; i < 4; ++i) {
            const float t = kTimes[i], f = c.f[i];
            SCOPED_TRACE(testing::Message() << "curve " << c.curve << " t " << t);
            EXPECT_NEAR(easeInterpolate(c.curve, 0.0f, 1.0f, t), f, 1e-6f);
            EXPECT_NEAR(easeInterpolate(c.curve, from, to, t), from + f * (to - from), 1e-5f);
            V3 r(99.0f, 99.0f, 99.0f);
            EXPECT_EQ(&interpolateVector(r, vFrom, vTo, t, c.curve), &r);
            EXPECT_NEAR(r.x, 1.0f + f * 2.0f, 1e-5f);
            EXPECT_NEAR(r.y, -2.0f + f * 4.0f, 1e-5f);
            EXPECT_NEAR(r.z, f * -10.0f, 1e-5f);
        }
    }
}

TEST(Easing, TurningPointsAndDyadicValuesAreExact) {
    // Out-and-back curves reach the target exactly in the middle; 0.5 takes the falling branch.
    for (int curve : {7, 8, 9}) EXPECT_EQ(easeInterpolate(curve, 3.0f, 7.0f, 0.5f), 7.0f) << curve;
    EXPECT_EQ(easeInterpolate(8, 0.0f, 1.0f, 0.25f), 0.5f);
    EXPECT_EQ(easeInterpolate(9, 0.0f, 1.0f, 0.25f), 0.75f);
    EXPECT_EQ(easeInterpolate(8, 0.0f, 1.0f, 0.75f), 0.5f);
    EXPECT_EQ(easeInterpolate(9, 0.0f, 1.0f, 0.75f), 0.75f);
    EXPECT_EQ(easeInterpolate(8, 0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(easeInterpolate(9, 0.0f, 1.0f, 1.0f), 0.0f);
}

TEST(Easing, ScalarBlendExtrapolatesVectorBlendClamps) {
    EXPECT_EQ(easeInterpolate(1, 2.0f, 5.0f, -1.0f), -1.0f);
    EXPECT_EQ(easeInterpolate(1, 2.0f, 5.0f, 2.0f), 8.0f);
    EXPECT_EQ(easeInterpolate(2, 0.0f, 1.0f, -2.0f), 4.0f);

    const V3 from(1.0f, 2.0f, 3.0f), to(-4.0f, 8.0f, 0.5f);
    V3 r;
    interpolateVector(r, from, to, 2.0f, 1);
    EXPECT_EQ(r.x, to.x);
    EXPECT_EQ(r.y, to.y);
    EXPECT_EQ(r.z, to.z);
    interpolateVector(r, from, to, -1.0f, 3);
    EXPECT_EQ(r.x, from.x);
    EXPECT_EQ(r.y, from.y);
    EXPECT_EQ(r.z, from.z);
}

TEST(Easing, CurveZeroStaysAtTheStartWhateverT) {
    const V3 from(1.0f, 2.0f, 3.0f), to(-4.0f, 8.0f, 0.5f);
    for (float t : {-5.0f, 0.0f, 0.3f, 1.0f, 7.0f}) {
        EXPECT_EQ(easeInterpolate(0, 1.5f, 9.0f, t), 1.5f);
        V3 r;
        interpolateVector(r, from, to, t, 0);
        EXPECT_EQ(r.x, from.x);
        EXPECT_EQ(r.y, from.y);
        EXPECT_EQ(r.z, from.z);
    }
}

TEST(Easing, VectorBlendMayWriteIntoItsStart) {
    V3 pos(0.0f, 10.0f, -4.0f);
    const V3 target(4.0f, 0.0f, 4.0f);
    interpolateVector(pos, pos, target, 0.25f, 1);
    EXPECT_EQ(pos.x, 1.0f);
    EXPECT_EQ(pos.y, 7.5f);
    EXPECT_EQ(pos.z, -2.0f);
}

TEST(Easing, UnknownCurveIsFatalInScalarBlendAndIgnoredInVectorBlend) {
    EXPECT_FATAL(easeInterpolate(18, 0.0f, 1.0f, 0.5f), u"Unknown InterpolatedValue type (18)");
    EXPECT_FATAL(easeInterpolate(-1, 0.0f, 1.0f, 0.5f), u"Unknown InterpolatedValue type (-1)");
    try {
        easeInterpolate(1000, 0.0f, 1.0f, 0.5f);
        FAIL() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(fatal.report.function, "InterpolatedValue::interpolate");
    }

    for (int curve : {18, -1, std::numeric_limits<int>::min()}) {
        V3 r(7.0f, 8.0f, 9.0f);
        interpolateVector(r, V3(0.0f, 0.0f, 0.0f), V3(1.0f, 1.0f, 1.0f), 0.5f, curve);
        EXPECT_EQ(r.x, 7.0f);
        EXPECT_EQ(r.y, 8.0f);
        EXPECT_EQ(r.z, 9.0f);
    }
}

TEST(Easing, BezierWithoutTangentsEasesAlongTheSegment) {
    const V3 p0(0.0f, 0.0f, 0.0f), p1(8.0f, -4.0f, 16.0f), zero;
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const float s = 3.0f * t * t - 2.0f * t * t * t;
        const V3 p = interpolateBezier(p0, zero, p1, zero, t);
        EXPECT_EQ(p.x, s * 8.0f) << t;
        EXPECT_EQ(p.y, s * -4.0f) << t;
        EXPECT_EQ(p.z, s * 16.0f) << t;
    }
    const V3 before = interpolateBezier(p0, zero, p1, zero, -1.0f);
    const V3 after = interpolateBezier(p0, zero, p1, zero, 2.0f);
    EXPECT_EQ(before.x, p0.x);
    EXPECT_EQ(before.z, p0.z);
    EXPECT_EQ(after.x, p1.x);
    EXPECT_EQ(after.z, p1.z);
}

TEST(Easing, BezierTangentsLeaveTheStartAndArriveAtTheEnd) {
    // Control points B = p0 + t0 and C = p1 - t1, checked against the Bernstein form.
    const V3 p0(1.0f, 2.0f, 0.0f), t0(4.0f, 0.0f, 2.0f), p1(10.0f, -2.0f, 0.0f), t1(0.0f, 6.0f, -2.0f);
    const V3 b(5.0f, 2.0f, 2.0f), c(10.0f, -8.0f, 2.0f);
    const float t = 0.25f, u = 1.0f - t;
    const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
    const V3 p = interpolateBezier(p0, t0, p1, t1, t);
    EXPECT_FLOAT_EQ(p.x, w0 * p0.x + w1 * b.x + w2 * c.x + w3 * p1.x);
    EXPECT_FLOAT_EQ(p.y, w0 * p0.y + w1 * b.y + w2 * c.y + w3 * p1.y);
    EXPECT_FLOAT_EQ(p.z, w0 * p0.z + w1 * b.z + w2 * c.z + w3 * p1.z);
}

TEST(Easing, LerpAndRemapHelpers) {
    EXPECT_EQ(remapClamped(10.0f, 20.0f, 0.0f, 1.0f, 2.0f), 20.0f);
    EXPECT_EQ(remap(10.0f, 20.0f, 0.0f, 1.0f, 2.0f), 30.0f);
    EXPECT_EQ(remapClamped(10.0f, 20.0f, 0.0f, 1.0f, -3.0f), 10.0f);
    EXPECT_EQ(remapClamped(10.0f, 20.0f, 2.0f, 6.0f, 3.0f), 12.5f);
    EXPECT_EQ(inverseLerpClamped(0.0f, 4.0f, 1.0f), 0.25f);
    EXPECT_EQ(inverseLerpClamped(0.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(lerpClamped(2.0f, 6.0f, 0.75f), 5.0f);
    EXPECT_EQ(lerpClamped(2.0f, 6.0f, 1.5f), 6.0f);
    EXPECT_EQ(lerpClamped(2.0f, 6.0f, -1.0f), 2.0f);
}

TEST(Easing, ClampLetsNaNThroughAndEqualBoundsFollowIeeeDivision) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(clamp01(nan)));
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
    EXPECT_TRUE(std::isnan(lerpClamped(0.0f, 1.0f, nan)));

    EXPECT_EQ(inverseLerpClamped(2.0f, 2.0f, 3.0f), 1.0f);
    EXPECT_EQ(inverseLerpClamped(2.0f, 2.0f, 1.0f), 0.0f);
    EXPECT_TRUE(std::isnan(inverseLerpClamped(2.0f, 2.0f, 2.0f)));
    EXPECT_EQ(remapClamped(10.0f, 20.0f, 2.0f, 2.0f, 3.0f), 20.0f);
}
