// The published device and the engine state the drawing classes read.
#include "render/device/RenderDevice.h"

#include "base/ResultName.h"
#include "files/FileManager.h"

namespace {
RenderDevice* installedEngine = nullptr;
} // namespace

RenderDevice* RenderDevice::installed() { return installedEngine; }
void RenderDevice::install(RenderDevice* engine) { installedEngine = engine; }

namespace render_device {

namespace {
plat::GraphicsDevice* publishedDevice = nullptr;
Settings* publishedSettings = nullptr;
Settings defaultSettings;
Camera* publishedCamera = nullptr;
const int32_t* publishedFrame = nullptr;
} // namespace

void publish(plat::GraphicsDevice* device, Settings* settings) {
    publishedDevice = device;
    publishedSettings = settings;
}

plat::GraphicsDevice* device() {
    if (publishedDevice) return publishedDevice;
    return installedEngine ? installedEngine->graphicsDevice() : nullptr;
}

const Settings& settings() {
    if (publishedSettings) return *publishedSettings;
    // Read afresh on every call: the device's figures change with every mode change.
    static Settings fromEngine;
    if (installedEngine && installedEngine->readSettings(fromEngine)) return fromEngine;
    return defaultSettings;
}

bool contextPointer(QovBase* object, V3& point) {
    if (!installedEngine) return false;
    point = installedEngine->contextPointer(object);
    return true;
}

void publishCamera(Camera* camera) { publishedCamera = camera; }
Camera* camera() { return publishedCamera; }

int32_t hq2x() {
    // The file manager carries the engine's art scale; tools and tests fill their own.
    if (FileManager* files = FileManager::installed())
        return files->engineState().hq2x > 0 ? files->engineState().hq2x : 1;
    const int32_t scale = installedEngine ? installedEngine->artScale() : 0;
    return scale > 0 ? scale : 1;
}
int32_t frameNumber() {
    if (publishedFrame) return *publishedFrame;
    return installedEngine ? installedEngine->frameNumber() : 0;
}
void publishFrameNumber(const int32_t* counter) { publishedFrame = counter; }
int32_t debugFlags() { return installedEngine ? installedEngine->debugFlags() : 0; }
void setDebugFlags(int32_t flags) {
    if (installedEngine) installedEngine->debugFlags() = flags;
}
bool debugFeaturesOn() { return installedEngine && installedEngine->debugFeaturesOn(); }
int32_t ditherDepth() { return installedEngine ? installedEngine->ditherDepth() : 0; }
FrameStats* frameStats() { return installedEngine ? &installedEngine->frameStats() : nullptr; }
bool pointerPosition(V3& screenPoint) { return installedEngine && installedEngine->pointerPosition(screenPoint); }
const QovBase* hoverObject() { return installedEngine ? installedEngine->hoverObject() : nullptr; }
const QovBase* focusObject() { return installedEngine ? installedEngine->focusObject() : nullptr; }

WString resultName(int32_t result) { return resultCodeName(result); }

} // namespace render_device
