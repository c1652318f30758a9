// Vector helpers; the rotation goes through the left-handed matrix functions.
#include "math/V3.h"

#include <cmath>

#include "math/Matrix4.h"

V3& V3::assign(const V3& other) {
    x = other.x;
    y = other.y;
    z = other.z;
    return *this;
}

float V3::lengthSquared() const { return (x * x + y * y) + z * z; }

float V3::length() const { return std::sqrt(lengthSquared()); }

float V3::distanceTo(const V3& p) const { return V3(p.x - x, p.y - y, p.z - z).length(); }

bool V3::isWithinDistance(const V3& p, float r) const { return r * r > V3(p.x - x, p.y - y, p.z - z).lengthSquared(); }

V3 V3::normalized() const {
    const float len = length();
    if (len == 0.0f) return V3(0.0f, 0.0f, 0.0f);
    const float k = 1.0f / len;
    return V3(x * k, y * k, z * k);
}

V3 V3::rotatedZ(float angle) const {
    Matrix4 rotation;
    matrixRotationYawPitchRoll(rotation, 0.0f, 0.0f, angle);
    V3 result;
    v3TransformCoord(result, *this, rotation);
    return result;
}
