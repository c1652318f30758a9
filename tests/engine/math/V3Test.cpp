// Vector helpers, the z rotation and the matrix functions behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "math/Matrix4.h"
#include "math/V3.h"

TEST(V3, LengthDistanceAndNormalisation) {
    const V3 v(3.0f, 4.0f, 12.0f);
    EXPECT_EQ(v.lengthSquared(), 169.0f);
    EXPECT_EQ(v.length(), 13.0f);
    EXPECT_EQ(V3(1.0f, 1.0f, 1.0f).distanceTo(V3(4.0f, -3.0f, 1.0f)), 5.0f);

    const V3 n = V3(3.0f, 4.0f, 0.0f).normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_EQ(n.z, 0.0f);
    const V3 zero = V3(0.0f, 0.0f, 0.0f).normalized();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);

    V3 copy;
    EXPECT_EQ(&copy.assign(v), &copy);
    EXPECT_EQ(copy.z, 12.0f);
}

TEST(V3, WithinDistanceIsStrict) {
    const V3 origin(0.0f, 0.0f, 0.0f), p(3.0f, 4.0f, 0.0f);
    EXPECT_FALSE(origin.isWithinDistance(p, 5.0f));
    EXPECT_TRUE(origin.isWithinDistance(p, 5.0001f));
    EXPECT_TRUE(p.isWithinDistance(origin, 5.0001f));
}

TEST(V3, RotatedZTurnsCounterClockwiseAndKeepsZ) {
    const V3 r = V3(1.0f, 0.0f, 7.0f).rotatedZ(1.5707964f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_EQ(r.z, 7.0f);

    const V3 s = V3(2.0f, 1.0f, -1.0f).rotatedZ(0.5f);
    EXPECT_NEAR(s.x, 2.0f * std::cos(0.5f) - std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(s.y, 2.0f * std::sin(0.5f) + std::cos(0.5f), 1e-6f);
    EXPECT_EQ(s.z, -1.0f);
}

TEST(Matrix4, YawPitchRollAppliesRollThenPitchThenYaw) {
    const float quarter = 1.5707964f;
    Matrix4 m;
    V3 out;
    // Left-handed: yaw turns +x towards -z, pitch turns +y towards +z.
    v3TransformCoord(out, V3(1.0f, 0.0f, 0.0f), matrixRotationYawPitchRoll(m, quarter, 0.0f, 0.0f));
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);
    v3TransformCoord(out, V3(0.0f, 1.0f, 0.0f), matrixRotationYawPitchRoll(m, 0.0f, quarter, 0.0f));
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, 1.0f, 1e-6f);
    // Roll takes +x to +y, then pitch takes +y to +z, then yaw leaves z = 1 on +x.
    v3TransformCoord(out, V3(1.0f, 0.0f, 0.0f), matrixRotationYawPitchRoll(m, quarter, quarter, quarter));
    EXPECT_NEAR(out.x, 1.0f, 1e-6f);
    EXPECT_NEAR(out.y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
}

TEST(Matrix4, TransformCoordAddsTheLastRowAndDividesByW) {
    Matrix4 m;
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0f;
    m.m[3][0] = 2.0f;
    m.m[3][1] = -4.0f;
    m.m[3][2] = 6.0f;
    m.m[0][3] = m.m[3][3] = 1.0f; // w = x + 1
    V3 v(1.0f, 2.0f, 3.0f);
    v3TransformCoord(v, v, m);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -1.0f);
    EXPECT_EQ(v.z, 4.5f);
}
