// The publishedDisplay display the cameras read, with a device-less default.
#include "camera/CameraDisplay.h"

#include <algorithm>

namespace {

CameraDisplay* publishedDisplay = nullptr;

} // namespace

void CameraDisplay::setTransform(uint32_t /*transformState*/, const Matrix4& /*matrix*/) {}

V3 CameraDisplay::windowToScreen(float x, float y, float z) const {
    const float left = static_cast<float>(windowLeft), right = static_cast<float>(windowRight);
    const float top = static_cast<float>(windowTop), bottom = static_cast<float>(windowBottom);
    const float tx = right != left ? std::clamp((x - left) / (right - left), 0.0f, 1.0f) : 0.0f;
    const float ty = top != bottom ? std::clamp((y - bottom) / (top - bottom), 0.0f, 1.0f) : 0.0f;
    return V3(static_cast<float>(screenWidth) * tx, static_cast<float>(screenHeight) * ty, z);
}

V3 CameraDisplay::screenToWindow(float x, float y, float z) const {
    const float left = static_cast<float>(windowLeft), right = static_cast<float>(windowRight);
    const float top = static_cast<float>(windowTop), bottom = static_cast<float>(windowBottom);
    const float tx = std::clamp(x / static_cast<float>(screenWidth), 0.0f, 1.0f);
    const float ty = std::clamp(y / static_cast<float>(screenHeight), 0.0f, 1.0f);
    return V3(left + (right - left) * tx, bottom + (top - bottom) * ty, z);
}

CameraDisplay& CameraDisplay::current() {
    static CameraDisplay defaultDisplay;
    return publishedDisplay ? *publishedDisplay : defaultDisplay;
}

void CameraDisplay::setCurrent(CameraDisplay* display) { publishedDisplay = display; }
