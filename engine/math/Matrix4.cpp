// Matrix functions of the left-handed row-vector convention, in single precision with a fixed
// order of operations so that every peer gets the same bits.
#include "math/Matrix4.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "math/V3.h"
#include "math/V4.h"

namespace {

void setRows(Matrix4& out, float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13,
             float a20, float a21, float a22, float a23, float a30, float a31, float a32, float a33) {
    out.m[0][0] = a00, out.m[0][1] = a01, out.m[0][2] = a02, out.m[0][3] = a03;
    out.m[1][0] = a10, out.m[1][1] = a11, out.m[1][2] = a12, out.m[1][3] = a13;
    out.m[2][0] = a20, out.m[2][1] = a21, out.m[2][2] = a22, out.m[2][3] = a23;
    out.m[3][0] = a30, out.m[3][1] = a31, out.m[3][2] = a32, out.m[3][3] = a33;
}

V3 cross(const V3& a, const V3& b) { return V3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); }

float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

} // namespace

Matrix4& matrixIdentity(Matrix4& out) {
    out = Matrix4::identity();
    return out;
}

Matrix4& matrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    out = r;
    return out;
}

Matrix4& matrixTranspose(Matrix4& out, const Matrix4& m) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[j][i];
    out = r;
    return out;
}

Matrix4& matrixTranslation(Matrix4& out, float x, float y, float z) {
    out = Matrix4::identity();
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Matrix4& matrixScaling(Matrix4& out, float sx, float sy, float sz) {
    out = Matrix4::identity();
    out.m[0][0] = sx;
    out.m[1][1] = sy;
    out.m[2][2] = sz;
    return out;
}

Matrix4& matrixRotationX(Matrix4& out, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    setRows(out, 1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

Matrix4& matrixRotationY(Matrix4& out, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    setRows(out, c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

Matrix4& matrixRotationZ(Matrix4& out, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    setRows(out, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

Matrix4& matrixRotationYawPitchRoll(Matrix4& out, float yaw, float pitch, float roll) {
    // Most objects turn about z alone: an angle of zero (either sign) has the sine of the same
    // bits and the cosine 1 without the library's call.
    const auto sine = [](float a) { return a == 0.0f ? a : std::sin(a); };
    const auto cosine = [](float a) { return a == 0.0f ? 1.0f : std::cos(a); };
    const float sr = sine(roll), cr = cosine(roll);
    const float sp = sine(pitch), cp = cosine(pitch);
    const float sy = sine(yaw), cy = cosine(yaw);

    out.m[0][0] = sr * sp * sy + cr * cy;
    out.m[0][1] = sr * cp;
    out.m[0][2] = sr * sp * cy - cr * sy;
    out.m[0][3] = 0.0f;
    out.m[1][0] = cr * sp * sy - sr * cy;
    out.m[1][1] = cr * cp;
    out.m[1][2] = cr * sp * cy + sr * sy;
    out.m[1][3] = 0.0f;
    out.m[2][0] = cp * sy;
    out.m[2][1] = -sp;
    out.m[2][2] = cp * cy;
    out.m[2][3] = 0.0f;
    out.m[3][0] = 0.0f;
    out.m[3][1] = 0.0f;
    out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    return out;
}

Matrix4& matrixPerspectiveLH(Matrix4& out, float w, float h, float zn, float zf) {
    setRows(out, 2.0f * zn / w, 0, 0, 0, 0, 2.0f * zn / h, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, zn * zf / (zn - zf), 0);
    return out;
}

Matrix4& matrixPerspectiveFovLH(Matrix4& out, float fovY, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    setRows(out, xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zf / (zf - zn), 1, 0, 0, -zn * zf / (zf - zn), 0);
    return out;
}

Matrix4& matrixOrthoLH(Matrix4& out, float w, float h, float zn, float zf) {
    setRows(out, 2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, 1.0f / (zf - zn), 0, 0, 0, zn / (zn - zf), 1);
    return out;
}

Matrix4& matrixOrthoOffCenterLH(Matrix4& out, float l, float r, float b, float t, float zn, float zf) {
    setRows(out, 2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, 1.0f / (zf - zn), 0, (l + r) / (l - r),
            (t + b) / (b - t), zn / (zn - zf), 1);
    return out;
}

Matrix4& matrixLookAtLH(Matrix4& out, const V3& eye, const V3& at, const V3& up) {
    const V3 zAxis = V3(at.x - eye.x, at.y - eye.y, at.z - eye.z).normalized();
    const V3 xAxis = cross(up, zAxis).normalized();
    const V3 yAxis = cross(zAxis, xAxis);
    setRows(out, xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y, yAxis.y, zAxis.y, 0, xAxis.z, yAxis.z, zAxis.z, 0,
            -dot(xAxis, eye), -dot(yAxis, eye), -dot(zAxis, eye), 1);
    return out;
}

namespace {

// The 2x2 minors of rows 0-1 and rows 2-3 that both the determinant and the inverse need
// (Laplace expansion by complementary minors).
struct Minors {
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4& a) {
        const auto& m = a.m;
        s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
        s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
        s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
        s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
        s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
        c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
        c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
        c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
        c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
        c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
        c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    }

    float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float matrixDeterminant(const Matrix4& m) { return Minors(m).determinant(); }

Matrix4* matrixInverse(Matrix4& out, float* determinant, const Matrix4& a) {
    const Minors k(a);
    const float det = k.determinant();
    if (determinant) *determinant = det;
    if (det == 0.0f) return nullptr;
    const float inv = 1.0f / det;
    const auto& m = a.m;
    Matrix4 r;
    r.m[0][0] = (m[1][1] * k.c5 - m[1][2] * k.c4 + m[1][3] * k.c3) * inv;
    r.m[0][1] = (-m[0][1] * k.c5 + m[0][2] * k.c4 - m[0][3] * k.c3) * inv;
    r.m[0][2] = (m[3][1] * k.s5 - m[3][2] * k.s4 + m[3][3] * k.s3) * inv;
    r.m[0][3] = (-m[2][1] * k.s5 + m[2][2] * k.s4 - m[2][3] * k.s3) * inv;
    r.m[1][0] = (-m[1][0] * k.c5 + m[1][2] * k.c2 - m[1][3] * k.c1) * inv;
    r.m[1][1] = (m[0][0] * k.c5 - m[0][2] * k.c2 + m[0][3] * k.c1) * inv;
    r.m[1][2] = (-m[3][0] * k.s5 + m[3][2] * k.s2 - m[3][3] * k.s1) * inv;
    r.m[1][3] = (m[2][0] * k.s5 - m[2][2] * k.s2 + m[2][3] * k.s1) * inv;
    r.m[2][0] = (m[1][0] * k.c4 - m[1][1] * k.c2 + m[1][3] * k.c0) * inv;
    r.m[2][1] = (-m[0][0] * k.c4 + m[0][1] * k.c2 - m[0][3] * k.c0) * inv;
    r.m[2][2] = (m[3][0] * k.s4 - m[3][1] * k.s2 + m[3][3] * k.s0) * inv;
    r.m[2][3] = (-m[2][0] * k.s4 + m[2][1] * k.s2 - m[2][3] * k.s0) * inv;
    r.m[3][0] = (-m[1][0] * k.c3 + m[1][1] * k.c1 - m[1][2] * k.c0) * inv;
    r.m[3][1] = (m[0][0] * k.c3 - m[0][1] * k.c1 + m[0][2] * k.c0) * inv;
    r.m[3][2] = (-m[3][0] * k.s3 + m[3][1] * k.s1 - m[3][2] * k.s0) * inv;
    r.m[3][3] = (m[2][0] * k.s3 - m[2][1] * k.s1 + m[2][2] * k.s0) * inv;
    out = r;
    return &out;
}

V3& v3TransformCoord(V3& out, const V3& v, const Matrix4& m) {
    const float x = v.x, y = v.y, z = v.z;
    const float w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    const float ox = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    const float oy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    const float oz = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    // Every affine transform has w 1, and dividing by 1 changes no bit: the divisions are saved.
    if (w == 1.0f) {
        out.x = ox;
        out.y = oy;
        out.z = oz;
    } else {
        out.x = ox / w;
        out.y = oy / w;
        out.z = oz / w;
    }
    return out;
}

V3& v3TransformNormal(V3& out, const V3& v, const Matrix4& m) {
    const float x = v.x, y = v.y, z = v.z;
    out.x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0];
    out.y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1];
    out.z = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2];
    return out;
}

V4& v3Transform(V4& out, const V3& v, const Matrix4& m) {
    const float x = v.x, y = v.y, z = v.z;
    out.x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    out.y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    out.z = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    out.w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    return out;
}
