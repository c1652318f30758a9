// A four-float vector: the homogeneous result of transforming a point by a full 4x4 matrix
// before the division by w (clip-space positions, for example).
#pragma once

struct V4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr V4() = default;
    constexpr V4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};
