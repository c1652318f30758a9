// One camera move of a blending camera: a target position, an easing curve, a duration and a
// start delay. Its tick only advances the move's progress; the blending camera reads it.
#pragma once

#include <cstdint>

#include "camera/Camera.h"

class EasingCamera : public Camera {
public:
    // Target (x, y, z), looking straight ahead; curve 6 (ease in and out), one second.
    EasingCamera(float x, float y, float z);
    ~EasingCamera() override;

    // While progress is below 1: elapsed += dt, progress = elapsed / duration within [0, 1].
    void tick(double time, double dt) override;

    int32_t curveType = 6;
    double duration = 1.0;
    double elapsed = 0.0;
    float progress = 0.0f;
    double delay = 0.0; // counted down by the blending camera before the move starts
};
