// The left-handed row-vector matrix functions against hand-computed matrices and points.
#include <gtest/gtest.h>

#include <cmath>

#include "math/Matrix4.h"
#include "math/V3.h"
#include "math/V4.h"

namespace {

void expectMatrixNear(const Matrix4& a, const Matrix4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "element " << r + 1 << c + 1;
}

void expectMatrixV3Near(const V3& a, const V3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Matrix4 sample() {
    // A rotation, a non-uniform scale and a translation: a typical world transform.
    Matrix4 rotation, scale, move, out;
    matrixRotationYawPitchRoll(rotation, 0.3f, -0.7f, 1.1f);
    matrixScaling(scale, 2.0f, 0.5f, 3.0f);
    matrixTranslation(move, 10.0f, -20.0f, 30.0f);
    matrixMultiply(out, scale, rotation);
    return matrixMultiply(out, out, move);
}

} // namespace

TEST(Matrix4, MultiplyAppliesLeftOperandFirst) {
    Matrix4 scale, move, both;
    matrixScaling(scale, 2.0f, 3.0f, 4.0f);
    matrixTranslation(move, 1.0f, 1.0f, 1.0f);
    V3 p;
    v3TransformCoord(p, V3(1.0f, 1.0f, 1.0f), matrixMultiply(both, scale, move));
    expectMatrixV3Near(p, V3(3.0f, 4.0f, 5.0f), 0.0f);
    v3TransformCoord(p, V3(1.0f, 1.0f, 1.0f), matrixMultiply(both, move, scale));
    expectMatrixV3Near(p, V3(4.0f, 6.0f, 8.0f), 0.0f);

    // Aliasing the output with an input gives the same product.
    Matrix4 a = sample(), b;
    matrixMultiply(b, a, a);
    matrixMultiply(a, a, a);
    expectMatrixNear(a, b, 0.0f);

    Matrix4 id;
    EXPECT_TRUE(matrixIsIdentity(matrixIdentity(id)));
    EXPECT_FALSE(matrixIsIdentity(move));
    // As comparing the floats: a zero of either sign is zero; -1, a NaN or the smallest
    // denormal are not what the identity holds.
    struct Case {
        int row, column;
        float value;
        bool identity;
    };
    const Case cases[] = {{0, 1, -0.0f, true},          {3, 2, -0.0f, true},
                          {2, 2, -1.0f, false},         {3, 3, std::nanf(""), false},
                          {1, 0, 1.4e-45f, false},      {0, 0, 1.0000001f, false},
                          {2, 3, -1.4e-45f, false}};
    for (const Case& c : cases) {
        Matrix4 m;
        matrixIdentity(m);
        m.m[c.row][c.column] = c.value;
        EXPECT_EQ(matrixIsIdentity(m), c.identity) << c.row << "," << c.column << " " << c.value;
    }
}

TEST(Matrix4, AxisRotationsTurnInTheLeftHandedSense) {
    const float quarter = 1.5707964f;
    Matrix4 m;
    V3 p;
    v3TransformCoord(p, V3(0.0f, 1.0f, 0.0f), matrixRotationX(m, quarter));
    expectMatrixV3Near(p, V3(0.0f, 0.0f, 1.0f), 1e-6f);
    v3TransformCoord(p, V3(0.0f, 0.0f, 1.0f), matrixRotationY(m, quarter));
    expectMatrixV3Near(p, V3(1.0f, 0.0f, 0.0f), 1e-6f);
    v3TransformCoord(p, V3(1.0f, 0.0f, 0.0f), matrixRotationZ(m, quarter));
    expectMatrixV3Near(p, V3(0.0f, 1.0f, 0.0f), 1e-6f);

    // Yaw-pitch-roll is roll about z first, then pitch about x, then yaw about y.
    Matrix4 rz, rx, ry, product, ypr;
    matrixRotationZ(rz, 0.4f);
    matrixRotationX(rx, -1.2f);
    matrixRotationY(ry, 2.5f);
    matrixMultiply(product, rz, rx);
    matrixMultiply(product, product, ry);
    expectMatrixNear(matrixRotationYawPitchRoll(ypr, 2.5f, -1.2f, 0.4f), product, 1e-6f);
}

TEST(Matrix4, PerspectiveOfTheCamera) {
    // The camera's projection: 2 units wide and 2 x 0.6 high at the near plane 1, far plane 2^20.
    Matrix4 m;
    matrixPerspectiveLH(m, 2.0f, 2.0f * 0.6f, 1.0f, 1048576.0f);
    Matrix4 expected;
    expected.m[0][0] = 1.0f;
    expected.m[1][1] = static_cast<float>(2.0 / 1.2);
    expected.m[2][2] = 1048576.0f / 1048575.0f;
    expected.m[2][3] = 1.0f;
    expected.m[3][2] = 1048576.0f / -1048575.0f;
    expectMatrixNear(m, expected, 1e-6f);

    // Near plane maps to depth 0, far plane to 1, and w is the view-space z.
    V4 clip;
    v3Transform(clip, V3(1.0f, 0.6f, 1.0f), m);
    EXPECT_FLOAT_EQ(clip.x, 1.0f);
    EXPECT_FLOAT_EQ(clip.y, 1.0f);
    EXPECT_NEAR(clip.z, 0.0f, 1e-6f);
    EXPECT_EQ(clip.w, 1.0f);
    V3 ndc;
    v3TransformCoord(ndc, V3(400.0f, 240.0f, 400.0f), m);
    expectMatrixV3Near(ndc, V3(1.0f, 1.0f, 0.9975f), 1e-5f);
    v3TransformCoord(ndc, V3(0.0f, 0.0f, 1048576.0f), m);
    EXPECT_NEAR(ndc.z, 1.0f, 1e-6f);

    // A 90 degree vertical field of view at aspect 1 is the same frustum as w = h = 2 at zn = 1.
    Matrix4 fov;
    expectMatrixNear(matrixPerspectiveFovLH(fov, 1.5707964f, 1.0f, 1.0f, 100.0f),
                     matrixPerspectiveLH(m, 2.0f, 2.0f, 1.0f, 100.0f), 1e-6f);
}

TEST(Matrix4, OrthographicProjections) {
    Matrix4 m;
    V3 p;
    matrixOrthoLH(m, 800.0f, 480.0f, 0.0f, 1.0f);
    v3TransformCoord(p, V3(400.0f, -240.0f, 1.0f), m);
    expectMatrixV3Near(p, V3(1.0f, -1.0f, 1.0f), 0.0f);

    matrixOrthoOffCenterLH(m, 0.0f, 800.0f, 480.0f, 0.0f, 0.0f, 10.0f);
    v3TransformCoord(p, V3(0.0f, 0.0f, 0.0f), m);
    expectMatrixV3Near(p, V3(-1.0f, 1.0f, 0.0f), 0.0f);
    v3TransformCoord(p, V3(800.0f, 480.0f, 5.0f), m);
    expectMatrixV3Near(p, V3(1.0f, -1.0f, 0.5f), 1e-6f);
}

TEST(Matrix4, LookAtPlacesTheEyeAtTheOriginLookingDownZ) {
    // The camera's resting view: eye 400 units in front of the plane z = 0.
    Matrix4 m;
    V3 p;
    matrixLookAtLH(m, V3(0.0f, 0.0f, -400.0f), V3(0.0f, 0.0f, 0.0f), V3(0.0f, 1.0f, 0.0f));
    Matrix4 expected = Matrix4::identity();
    expected.m[3][2] = 400.0f;
    expectMatrixNear(m, expected, 0.0f);

    // Rolled: the up hint turned 90 degrees towards +x becomes the view's +y, and world -y its +x.
    const V3 eye(5.0f, -3.0f, -100.0f), at(5.0f, -3.0f, 0.0f);
    matrixLookAtLH(m, eye, at, V3(1.0f, 0.0f, 0.0f));
    v3TransformCoord(p, eye, m);
    expectMatrixV3Near(p, V3(0.0f, 0.0f, 0.0f), 1e-5f);
    v3TransformCoord(p, at, m);
    expectMatrixV3Near(p, V3(0.0f, 0.0f, 100.0f), 1e-5f);
    v3TransformCoord(p, V3(6.0f, -3.0f, 0.0f), m);
    expectMatrixV3Near(p, V3(0.0f, 1.0f, 100.0f), 1e-5f);
    v3TransformCoord(p, V3(5.0f, -4.0f, 0.0f), m);
    expectMatrixV3Near(p, V3(1.0f, 0.0f, 100.0f), 1e-5f);

    // A 30 degree roll keeps the axes orthonormal.
    const float a = 0.5235988f;
    matrixLookAtLH(m, V3(0.0f, 0.0f, -1.0f), V3(0.0f, 0.0f, 0.0f), V3(-std::sin(a), std::cos(a), 0.0f));
    EXPECT_NEAR(m.m[0][0], std::cos(a), 1e-6f);
    EXPECT_NEAR(m.m[1][0], std::sin(a), 1e-6f);
    EXPECT_NEAR(m.m[0][1], -std::sin(a), 1e-6f);
    EXPECT_NEAR(m.m[1][1], std::cos(a), 1e-6f);
}

TEST(Matrix4, InverseUndoesTheTransformAndReportsSingularMatrices) {
    const Matrix4 m = sample();
    Matrix4 inv, product;
    float det = 0.0f;
    ASSERT_EQ(matrixInverse(inv, &det, m), &inv);
    EXPECT_NEAR(det, 3.0f, 1e-5f); // rotations keep volume; the scale multiplies it by 2 * 0.5 * 3
    expectMatrixNear(matrixMultiply(product, m, inv), Matrix4::identity(), 1e-5f);
    V3 p;
    v3TransformCoord(p, V3(7.0f, 8.0f, 9.0f), m);
    v3TransformCoord(p, p, inv);
    expectMatrixV3Near(p, V3(7.0f, 8.0f, 9.0f), 1e-4f);

    // In place, and with a projection (the inverse the picking code needs).
    Matrix4 proj, again;
    matrixPerspectiveLH(proj, 2.0f, 1.2f, 1.0f, 1000.0f);
    again = proj;
    ASSERT_NE(matrixInverse(again, nullptr, again), nullptr);
    expectMatrixNear(matrixMultiply(product, again, proj), Matrix4::identity(), 1e-5f);

    Matrix4 flat, untouched = sample();
    matrixScaling(flat, 1.0f, 0.0f, 1.0f);
    det = 1.0f;
    EXPECT_EQ(matrixInverse(untouched, &det, flat), nullptr);
    EXPECT_EQ(det, 0.0f);
    expectMatrixNear(untouched, sample(), 0.0f);
    EXPECT_EQ(matrixDeterminant(flat), 0.0f);
}

TEST(Matrix4, TransposeAndTheVectorTransforms) {
    const Matrix4 m = sample();
    Matrix4 t, tt;
    matrixTranspose(t, m);
    EXPECT_EQ(t.m[3][0], m.m[0][3]);
    EXPECT_EQ(t.m[0][3], m.m[3][0]);
    expectMatrixNear(matrixTranspose(tt, t), m, 0.0f);

    // Directions ignore the translation row; points take it.
    Matrix4 move;
    matrixTranslation(move, 10.0f, 20.0f, 30.0f);
    V3 n;
    v3TransformNormal(n, V3(1.0f, 2.0f, 3.0f), move);
    expectMatrixV3Near(n, V3(1.0f, 2.0f, 3.0f), 0.0f);
    V4 h;
    v3Transform(h, V3(1.0f, 2.0f, 3.0f), move);
    EXPECT_EQ(h.x, 11.0f);
    EXPECT_EQ(h.y, 22.0f);
    EXPECT_EQ(h.z, 33.0f);
    EXPECT_EQ(h.w, 1.0f);
}
