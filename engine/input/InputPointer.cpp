// The pointer entry's per-frame state machine and its velocity.
#include "input/InputPointer.h"

#include "camera/CameraDisplay.h"
#include "input/QovInput.h"

namespace {
uint32_t nextPointerId = 0;

V3 toScreen(const V3& window) { return CameraDisplay::current().windowToScreen(window.x, window.y, window.z); }

int32_t currentFrame() { return QovInput::installed() ? QovInput::installed()->frameNumber() : 0; }

bool isDue(int32_t frame) { return frame >= 0 && frame <= currentFrame(); }
} // namespace

InputPointer::InputPointer() : id(nextPointerId++) {}

InputPointer::~InputPointer() = default;

void InputPointer::tick(double time, double dt) {
    QovBase::tick(time, dt);

    const V3 previousScreenPos = screenPos;
    screenPos = toScreen(windowPos);
    screenDelta =
        V3(screenPos.x - previousScreenPos.x, screenPos.y - previousScreenPos.y, screenPos.z - previousScreenPos.z);

    const int32_t frame = currentFrame();
    const double sinceLastMove = lastMoveTime - prevMoveTime;
    if (moveFrame == frame && releaseFrame != frame && sinceLastMove > 0.0) {
        const V3 from = toScreen(prevWindowPos);
        const float scale = 1.0f / static_cast<float>(sinceLastMove);
        velocity = V3((screenPos.x - from.x) * scale, (screenPos.y - from.y) * scale, (screenPos.z - from.z) * scale);
        if (velocity.length() < kMinimumVelocity) velocity = V3();
    }
    if (frame > moveFrame + kVelocityFrames) velocity = V3();

    switch (state) {
    case WAITING:
        if (isDue(pressFrame)) gotoState(PRESSED, 0.0);
        break;
    case PRESSED:
        gotoState(isDue(releaseFrame) ? RELEASED : HELD, 0.0);
        break;
    case HELD:
        if (!dragged) {
            const V3 offset(windowPos.x - pressWindowPos.x, windowPos.y - pressWindowPos.y,
                            windowPos.z - pressWindowPos.z);
            if (offset.length() > kDragDistance) dragged = 1;
        }
        if (isDue(releaseFrame)) gotoState(RELEASED, 0.0);
        break;
    case RELEASED:
        // The pointer list's walk destroys the entry as it passes, in this same poll.
        bDeleted = true;
        break;
    }
}

void InputPointer::onStateChange() {
    pressed = released = held = 0;
    switch (state) {
    case PRESSED:
        pressScreenPos = screenPos;
        screenDelta = V3();
        pressed = held = 1;
        break;
    case HELD:
        held = 1;
        break;
    case RELEASED:
        released = 1;
        if (!dragged) clicked = 1;
        break;
    default:
        break;
    }
}
