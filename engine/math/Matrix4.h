// The 4x4 single-precision transform of the left-handed, row-vector convention the renderer
// speaks (a point transforms as v' = v * M, translation in the last row), and the matrix
// functions of that convention. Every function writes into `out` and returns it; `out` may be
// one of the inputs. Products run in a fixed order so that every peer gets the same bits.
#pragma once

#include <cstdint>
#include <cstring>

struct V3;
struct V4;

struct Matrix4 {
    // m[row][column]; row 3 holds the translation.
    float m[4][4] = {};

    static constexpr Matrix4 identity() {
        Matrix4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
};

Matrix4& matrixIdentity(Matrix4& out);
inline bool matrixIsIdentity(const Matrix4& m) {
    // Every object asks this several times a frame, mostly of identities, so it costs no call
    // and the entries are compared as bits, all at once (the compiler makes vector operations
    // of it): an entry off the diagonal is 0 in either sign, one on it exactly 1 - as comparing
    // the floats would say.
    static constexpr uint32_t kOne = 0x3F800000u, kAny = 0xFFFFFFFFu, kNoSign = 0x7FFFFFFFu;
    static constexpr uint32_t kBits[16] = {kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, kOne, 0, 0, 0, 0, kOne};
    static constexpr uint32_t kMask[16] = {kAny,    kNoSign, kNoSign, kNoSign, kNoSign, kAny,    kNoSign, kNoSign,
                                           kNoSign, kNoSign, kAny,    kNoSign, kNoSign, kNoSign, kNoSign, kAny};
    uint32_t bits[16];
    std::memcpy(bits, &m.m[0][0], sizeof bits);
    uint32_t differ = 0;
    for (int i = 0; i < 16; ++i) differ |= (bits[i] ^ kBits[i]) & kMask[i];
    return differ == 0;
}

// a * b: the transform of a followed by the transform of b.
Matrix4& matrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
Matrix4& matrixTranspose(Matrix4& out, const Matrix4& m);

Matrix4& matrixTranslation(Matrix4& out, float x, float y, float z);
Matrix4& matrixScaling(Matrix4& out, float sx, float sy, float sz);

// Rotations by `angle` radians, clockwise when looking along the axis towards the origin
// (the left-handed sense): x turns +y towards +z, y turns +z towards +x, z turns +x towards +y.
Matrix4& matrixRotationX(Matrix4& out, float angle);
Matrix4& matrixRotationY(Matrix4& out, float angle);
Matrix4& matrixRotationZ(Matrix4& out, float angle);

// Rotation by roll about z, then pitch about x, then yaw about y (M = Rz * Rx * Ry).
Matrix4& matrixRotationYawPitchRoll(Matrix4& out, float yaw, float pitch, float roll);

// Left-handed perspective whose view volume at the near plane is w wide and h high; depth maps
// zn..zf to 0..1 and w' = z.
Matrix4& matrixPerspectiveLH(Matrix4& out, float w, float h, float zn, float zf);
// The same from a vertical field of view (radians) and an aspect ratio width / height.
Matrix4& matrixPerspectiveFovLH(Matrix4& out, float fovY, float aspect, float zn, float zf);
// Orthographic projections; depth maps zn..zf to 0..1.
Matrix4& matrixOrthoLH(Matrix4& out, float w, float h, float zn, float zf);
Matrix4& matrixOrthoOffCenterLH(Matrix4& out, float l, float r, float b, float t, float zn, float zf);

// The view transform of an eye looking at `at` with `up` as the upward hint: +z looks from the
// eye towards `at`. A zero-length direction gives zero axes rather than dividing by zero.
Matrix4& matrixLookAtLH(Matrix4& out, const V3& eye, const V3& at, const V3& up);

// The inverse of m, or null when m is singular (determinant 0), leaving `out` untouched.
// When `determinant` is not null it receives m's determinant either way.
Matrix4* matrixInverse(Matrix4& out, float* determinant, const Matrix4& m);
float matrixDeterminant(const Matrix4& m);

// Transforms the point (v, 1) by m and divides by the resulting w. `out` may be `v`.
V3& v3TransformCoord(V3& out, const V3& v, const Matrix4& m);
// Transforms the direction (v, 0) by m: rotation and scale apply, translation does not.
V3& v3TransformNormal(V3& out, const V3& v, const Matrix4& m);
// Transforms the point (v, 1) by m without the division by w.
V4& v3Transform(V4& out, const V3& v, const Matrix4& m);
