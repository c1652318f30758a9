// Matrix functions of the left-handed row-vector convention, in single precision with a fixed
// order of operations so that every peer gets the same bits.
#include "math/Matrix4.h"

#include <cmath>

#include "math/V3.h"

Matrix4& matrixRotationYawPitchRoll(Matrix4& out, float yaw, float pitch, float roll) {
    const float sr = std::sin(roll), cr = std::cos(roll);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sy = std::sin(yaw), cy = std::cos(yaw);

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

V3& v3TransformCoord(V3& out, const V3& v, const Matrix4& m) {
    const float x = v.x, y = v.y, z = v.z;
    const float w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    out.x = (x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0]) / w;
    out.y = (x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1]) / w;
    out.z = (x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]) / w;
    return out;
}
