// Angle and rectangle geometry in single precision.
#include "math/Geometry.h"

#include <array>
#include <cmath>

#include "math/Angles.h"

namespace {

using AsinTable = std::array<float, 256>;

const AsinTable& asinTable() {
    static const AsinTable table = [] {
        AsinTable t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = std::asin(float(i) / 255.0f);
        return t;
    }();
    return table;
}

} // namespace

float fastAsin(float x) {
    const AsinTable& table = asinTable();
    const float a = std::fabs(x);
    int k = int(a * 255.0f);
    if (k < 0) k = 0;
    if (k > 254) k = 254;
    const float f = (a - float(k) * (1.0f / 255.0f)) * 255.0f;
    return table[size_t(k)] + (table[size_t(k) + 1] - table[size_t(k)]) * f;
}

void directionToAngles(float x, float y, float z, float* longitude, float* latitude) {
    float lon = std::atan2(z, x) + kAnglePi / 2.0f;
    if (lon > kAnglePi) lon -= kAngleTwoPi;
    if (lon < -kAnglePi) lon += kAngleTwoPi;
    *longitude = lon;
    // A direction a little longer than 1 (rounding) keeps its pole instead of giving NaN.
    *latitude = std::asin(std::fmax(-1.0f, std::fmin(1.0f, y)));
}

float wrapAngle(float a, float b) {
    const float ra = wrapAngle(a), rb = wrapAngle(b);
    float d = rb - ra;
    if (rb > ra) {
        if (d >= kAnglePi) d -= kAngleTwoPi;
    } else if (ra > rb) {
        if (ra - rb >= kAnglePi) d += kAngleTwoPi;
    } else {
        d = 0.0f;
    }
    return d;
}

V3 rayToRectEdge(float x, float y, float z, float angle, const float rectangle[4]) {
    const float left = rectangle[0], top = rectangle[1], right = rectangle[2], bottom = rectangle[3];
    const float c = std::cos(angle), s = std::sin(angle);
    while (angle > kAnglePi) angle -= kAngleTwoPi;
    while (angle < -kAnglePi) angle += kAngleTwoPi;
    const float tl = std::atan2(top - y, left - x), bl = std::atan2(bottom - y, left - x);
    const float br = std::atan2(bottom - y, right - x), tr = std::atan2(top - y, right - x);
    float t;
    if (tr <= angle && angle < tl)
        t = std::fabs((top - y) / s);
    else if (angle >= tl || angle <= bl)
        t = std::fabs((left - x) / c);
    else if (angle > br)
        t = std::fabs((right - x) / c);
    else
        t = std::fabs((bottom - y) / s);
    return V3(x + t * c, y + t * s, z);
}
