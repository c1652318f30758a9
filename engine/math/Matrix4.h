// The 4x4 single-precision transform of the left-handed, row-vector convention the renderer
// speaks (a point transforms as v' = v * M, translation in the last row), with the matrix
// functions built so far.
#pragma once

struct V3;

struct Matrix4 {
    float m[4][4] = {};
};

// Rotation by roll about z, then pitch about x, then yaw about y (M = Rz * Rx * Ry).
Matrix4& matrixRotationYawPitchRoll(Matrix4& out, float yaw, float pitch, float roll);

// Transforms the point (v, 1) by m and divides by the resulting w. `out` may be `v`.
V3& v3TransformCoord(V3& out, const V3& v, const Matrix4& m);
