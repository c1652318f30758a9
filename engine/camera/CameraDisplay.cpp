// The published display the cameras read, with a device-less default.
#include "camera/CameraDisplay.h"

namespace {

CameraDisplay* published = nullptr;

} // namespace

void CameraDisplay::setTransform(uint32_t /*transformState*/, const Matrix4& /*matrix*/) {}

CameraDisplay& CameraDisplay::current() {
    static CameraDisplay defaultDisplay;
    return published ? *published : defaultDisplay;
}

void CameraDisplay::setCurrent(CameraDisplay* display) { published = display; }
