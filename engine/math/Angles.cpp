// Angle wrapping in single precision.
#include "math/Angles.h"

#include <cmath>

float wrapAngle(float x) {
    float r = std::fmod(x, kAngleTwoPi);
    if (x < 0.0f) r = r + kAngleTwoPi;
    return r;
}

float unwindAngleTowards(float v, float reference) {
    while (v - reference > kAnglePi) {
        const float next = v - kAngleTwoPi;
        if (next == v) return v;
        v = next;
    }
    while (v - reference < -kAnglePi) {
        const float next = v + kAngleTwoPi;
        if (next == v) return v;
        v = next;
    }
    return v;
}
