// Screens with a blending camera.
#include "screen/ContextBlender.h"

#include "camera/BlendingCamera.h"

QOV_RUNTIME_CLASS(ContextBlender, Context, &qovFactory<ContextBlender>)

ContextBlender::ContextBlender() {
    delete camera;
    camera = new BlendingCamera();
}

ContextBlender::~ContextBlender() = default;

BlendingCamera* ContextBlender::blendingCamera() const { return static_cast<BlendingCamera*>(camera); }
