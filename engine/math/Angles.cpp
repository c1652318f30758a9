// Angle wrapping in single precision.
#include "math/Angles.h"

#include <cmath>

float wrapAngle(float x) {
    float r = std::fmod(x, kAngleTwoPi);
    if (x < 0.0f) r = r + kAngleTwoPi;
    return r;
}

float unwindAngleTowards(float v, float reference) {
    // A value more than one turn away (a heading that has run up turns) loses its whole turns in
    // one step, so the cost never grows with the distance; nearer values take the single turn
    // of the loops below as they always have.
    const float d = v - reference;
    if (std::isfinite(d) && std::fabs(d) > 3.0f * kAnglePi && v - kAngleTwoPi != v)
        v = reference + std::remainder(d, kAngleTwoPi);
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
