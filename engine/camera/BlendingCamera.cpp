// Chained camera moves and the roll shake.
#include "camera/BlendingCamera.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraDisplay.h"
#include "camera/EasingCamera.h"
#include "math/Easing.h"

BlendingCamera::BlendingCamera() : basePosition(position) {}

BlendingCamera::~BlendingCamera() = default;

void BlendingCamera::postTick(double time, double dt) { update(time, dt); }

void BlendingCamera::update(double time, double dt) {
    V3 p = basePosition;
    EasingCamera* previous = nullptr;
    for (ChildIterator it(this, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        auto* move = dynamic_cast<EasingCamera*>(it.current);
        if (!move) continue;
        if (move->delay > 0.0) {
            move->delay -= dt;
        } else {
            move->tick(time, dt);
            interpolateVector(p, p, move->position, move->progress, move->curveType);
            // The finished move has taken over from the one before: the chain collapses from
            // its front. Only an earlier sibling goes, which the walk has passed.
            if (previous && move->progress >= 1.0f) previous->destroy();
        }
        previous = move;
    }
    position = p;
    target.x = p.x;
    target.y = p.y;

    if (shakeDuration > shakeTime) {
        shakeTime = std::clamp(shakeTime + dt, 0.0, shakeDuration);
        roll = float(std::cos(shakeTime * 32.0) * (shakeDuration - shakeTime) * shakeAmplitude);
    }

    const CameraDisplay& display = CameraDisplay::current();
    const float dx = display.texelAlignmentX * float(display.screenWidth) / float(display.viewportWidth);
    const float dy = display.texelAlignmentY * float(display.screenHeight) / float(display.viewportHeight);
    viewEye = V3(position.x + dx, position.y + dy, position.z);
    viewTarget = V3(target.x + dx, target.y + dy, target.z);
}

void BlendingCamera::setPosition(float x, float y, float z) {
    basePosition = V3(x, y, z);
    position = basePosition;
    target.x = x;
    target.y = y;
    destroyChildren();
}
