// A camera that glides through a queue of moves (its children, oldest first): it eases from
// its base position to the first move's target, from there to the second's, and drops a move
// once the next one has finished. It can also roll with a damped shake. Never snapped to
// whole units.
#pragma once

#include "camera/Camera.h"
#include "math/V3.h"

class BlendingCamera : public Camera {
public:
    BlendingCamera();
    ~BlendingCamera() override;

    // Runs after the screen's contents have ticked: update.
    void postTick(double time, double dt) override;
    void update(double time, double dt);
    // Jumps at once and cancels every move.
    void setPosition(float x, float y, float z);

    V3 basePosition;
    double shakeDuration = 0.0;
    double shakeTime = 0.0;
    double shakeAmplitude = 0.0;
};
