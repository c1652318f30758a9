// The three-float vector that holds every world position, offset and direction. A plain
// single-precision value; peers compute with it bit for bit alike, so every operation keeps
// float arithmetic in a fixed order.
#pragma once

struct V3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr V3() = default;
    constexpr V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    V3& assign(const V3& other);

    // sqrt((x*x + y*y) + z*z)
    float length() const;
    float lengthSquared() const;

    float distanceTo(const V3& p) const;
    // Strictly inside: a point at exactly r is not within r.
    bool isWithinDistance(const V3& p, float r) const;

    // The zero vector stays zero instead of dividing by its length.
    V3 normalized() const;

    // Turned counter-clockwise about z by `angle` radians, through the same rotation matrix
    // and coordinate transform the renderer uses, so results match the drawn picture.
    V3 rotatedZ(float angle) const;
};
