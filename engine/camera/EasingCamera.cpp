// Camera moves.
#include "camera/EasingCamera.h"

#include <algorithm>

EasingCamera::EasingCamera(float x, float y, float z) {
    position = V3(x, y, z);
    target.x = x;
    target.y = y;
}

EasingCamera::~EasingCamera() = default;

void EasingCamera::tick(double, double dt) {
    if (progress >= 1.0f) return;
    elapsed += dt;
    progress = std::clamp(float(elapsed / duration), 0.0f, 1.0f);
}
