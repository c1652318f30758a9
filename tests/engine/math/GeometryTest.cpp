// The shared geometry: the table arc sine (the same floats in every program, with or without
// a game object), the signed turn, where a ray leaves a rectangle and a direction's angles,
// each against its worked examples.
#include <gtest/gtest.h>

#include <cmath>

#include "math/Geometry.h"

namespace {

constexpr float kGeometryPi = 3.14159265359f;

} // namespace

TEST(Geometry, TheArcSineTableAndItsInterpolation) {
    EXPECT_EQ(fastAsin(0.0f), 0.0f);
    for (float x = -1.0f; x <= 1.0f; x += 0.001f) {
        // Linear steps cannot follow the curve's steep end: the last interval is off by up to
        // about 0.022 (at 0.999), everything below 0.98 within 1e-3.
        ASSERT_NEAR(fastAsin(x), std::asin(std::fabs(x)), std::fabs(x) < 0.98f ? 1e-3 : 0.025) << x;
        ASSERT_EQ(fastAsin(x), fastAsin(-x));
    }
    EXPECT_NEAR(fastAsin(1.0f), kGeometryPi / 2.0f, 1e-5); // float rounding of (1 - 254/255) * 255
}

TEST(Geometry, AnglesAndRectangleEdges) {
    struct Wrap {
        float a, b, expected;
    } wraps[] = {
        {0.0f, 3 * kGeometryPi / 2, -kGeometryPi / 2},
        {3 * kGeometryPi / 2, 0.0f, kGeometryPi / 2},
        {0.0f, kGeometryPi / 2, kGeometryPi / 2},
        {-kGeometryPi / 2, 0.0f, kGeometryPi / 2},
        {1.0f, 1.0f, 0.0f},
        {0.0f, kGeometryPi, -kGeometryPi},
        {kGeometryPi, 0.0f, kGeometryPi},
    };
    for (const Wrap& w : wraps) EXPECT_NEAR(wrapAngle(w.a, w.b), w.expected, 1e-5) << w.a << " " << w.b;

    const float rect[4] = {-100.0f, 50.0f, 100.0f, -50.0f}; // 200 x 100, y up
    struct Ray {
        float angle, x, y;
    } rays[] = {
        {0.0f, 100.0f, 0.0f}, {kGeometryPi / 2, 0.0f, 50.0f},  {-kGeometryPi / 2, 0.0f, -50.0f},
        {kGeometryPi, -100.0f, 0.0f}, {2 * kGeometryPi, 100.0f, 0.0f}, // an unwrapped angle
    };
    for (const Ray& r : rays) {
        const V3 p = rayToRectEdge(0.0f, 0.0f, 7.0f, r.angle, rect);
        EXPECT_NEAR(p.x, r.x, 1e-3) << r.angle;
        EXPECT_NEAR(p.y, r.y, 1e-3) << r.angle;
        EXPECT_EQ(p.z, 7.0f);
    }

    float longitude = 0.0f, latitude = 0.0f;
    directionToAngles(0.0f, 1.0f, 0.0f, &longitude, &latitude);
    EXPECT_NEAR(latitude, kGeometryPi / 2, 1e-6);
    directionToAngles(0.0f, -1.0001f, 0.0f, &longitude, &latitude); // a rounding past the pole
    EXPECT_NEAR(latitude, -kGeometryPi / 2, 1e-6);
    directionToAngles(-1.0f, 0.0f, -0.0001f, &longitude, &latitude);
    EXPECT_NEAR(longitude, -kGeometryPi / 2, 1e-3); // atan2 near -pi, plus pi/2, stays in range
}
