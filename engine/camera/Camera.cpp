// The screens' perspective camera and its screen-to-world mappings.
//
// The mappings scale about the virtual screen's (0, 0) corner rather than its centre at
// depths other than the target plane, so they disagree there with the rendered perspective.
// Level positions are carried between cameras with exactly these formulas, so they stay.
#include "camera/Camera.h"

#include <cmath>

#include "camera/CameraDisplay.h"
#include "math/Matrix4.h"
#include "plat/GraphicsEnums.h"

QOV_RUNTIME_CLASS(Camera, QovBase, &qovFactory<Camera>)

namespace {

// The projection's view is 2 units wide at distance 1: a horizontal field of view of 90
// degrees. The far plane lies far beyond anything a level places.
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 1048576.0f;

} // namespace

Camera::Camera() {
    const CameraDisplay& display = CameraDisplay::current();
    position = V3(0.0f, 0.0f, -0.5f * static_cast<float>(display.screenWidth));
    target = V3(0.0f, 0.0f, 0.0f);
    aspectRatio = display.screenAspect;
    Camera::tick(0.0, 0.0);
}

Camera::~Camera() = default;

void Camera::tick(double /*time*/, double /*dt*/) {
    const CameraDisplay& display = CameraDisplay::current();
    const float sx = static_cast<float>(display.screenWidth) / static_cast<float>(display.viewportWidth);
    const float sy = static_cast<float>(display.screenHeight) / static_cast<float>(display.viewportHeight);
    const float offX = display.texelAlignmentX * sx;
    const float offY = sy * display.texelAlignmentY;
    if (bPixelSnap) {
        viewEye = V3(std::trunc(position.x) + offX, std::trunc(position.y) + offY, position.z);
        viewTarget = V3(std::trunc(target.x) + offX, std::trunc(target.y) + offY, target.z);
    } else {
        viewEye = V3(position.x + offX, position.y + offY, position.z);
        viewTarget = V3(target.x + offX, target.y + offY, target.z);
    }
}

void Camera::render() {
    CameraDisplay& display = CameraDisplay::current();
    Matrix4 projection;
    matrixPerspectiveLH(projection, 2.0f, 2.0f * aspectRatio, kNearPlane, kFarPlane);
    display.setTransform(plat::D3DTS_PROJECTION, projection);

    const V3 up(std::sin(roll), std::cos(roll), 0.0f);
    Matrix4 view;
    matrixLookAtLH(view, viewEye, viewTarget, up);
    display.setTransform(plat::D3DTS_VIEW, view);
}

void Camera::postTick(double /*time*/, double /*dt*/) {}

float* Camera::getViewRect(float* rect, float z) const {
    const float d = z - position.z;
    rect[0] = target.x - d;
    rect[1] = target.y + d * aspectRatio;
    rect[2] = target.x + d;
    rect[3] = target.y - d * aspectRatio;
    return rect;
}

void Camera::mappingAt(float z, float& a, float& b, float& k) const {
    const float d = viewTarget.z - position.z;
    a = target.x - d;
    b = target.y - d * aspectRatio;
    k = (z - viewEye.z) / (static_cast<float>(CameraDisplay::current().screenWidth) * 0.5f);
}

V3 Camera::screenToWorld(float x, float y, float z) const {
    float a, b, k;
    mappingAt(z, a, b, k);
    return V3(x * k + a, y * k + b, z);
}

V3 Camera::worldToScreen(float x, float y, float z) const {
    float a, b, k;
    mappingAt(z, a, b, k);
    return V3((x - a) / k, (y - b) / k, z);
}
