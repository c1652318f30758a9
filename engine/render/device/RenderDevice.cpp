// The published device and the engine state the drawing classes read.
#include "render/device/RenderDevice.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Qov.h"
#include "files/FileManager.h"
#include "graphics/QovGraphics.h"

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

QovGraphics* engineGraphics() { return qov ? qov->pQovGraphics.get() : nullptr; }

plat::GraphicsDevice* device() {
    if (publishedDevice) return publishedDevice;
    QovGraphics* graphics = engineGraphics();
    return graphics ? graphics->dxDevice.get() : nullptr;
}

const Settings& settings() {
    if (publishedSettings) return *publishedSettings;
    QovGraphics* graphics = engineGraphics();
    if (!graphics) return defaultSettings;
    // Read afresh on every call: the device's figures change with every mode change.
    static Settings fromEngine;
    fromEngine.bSimulate256x256TextureHW = graphics->bSimulate256x256TextureHW;
    fromEngine.maxTextureSide = int32_t(std::min(graphics->caps.MaxTextureWidth, graphics->caps.MaxTextureHeight));
    fromEngine.bAlphaMaskPass = graphics->bAlphaMaskPass;
    fromEngine.bitsPerPixel = graphics->bitsPerPixel;
    fromEngine.renderScale[0] = graphics->renderScale.x;
    fromEngine.renderScale[1] = graphics->renderScale.y;
    fromEngine.renderScale[2] = graphics->renderScale.z;
    fromEngine.screenAspect = graphics->screenAspect;
    fromEngine.viewportAspect = graphics->viewportAspect;
    fromEngine.bTextShadows = graphics->bTextShadows;
    fromEngine.bEnableFontCache = graphics->bEnableFontCache;
    return fromEngine;
}

void publishCamera(Camera* camera) { publishedCamera = camera; }
Camera* camera() { return publishedCamera; }

int32_t hq2x() {
    // The file manager carries the engine's art scale; tools and tests fill their own.
    if (FileManager* files = FileManager::installed())
        return files->engineState().hq2x > 0 ? files->engineState().hq2x : 1;
    return qov && qov->hq2x > 0 ? qov->hq2x : 1;
}
int32_t frameNumber() {
    if (publishedFrame) return *publishedFrame;
    return qov ? qov->frameCounter : 0;
}
void publishFrameNumber(const int32_t* counter) { publishedFrame = counter; }
int32_t debugFlags() { return qov ? qov->debugLevel : 0; }
void setDebugFlags(int32_t flags) {
    if (qov) qov->debugLevel = flags;
}
bool debugFeaturesOn() { return qov && !qov->debugLocked; }

WString resultName(int32_t result) { return ErrorManager::getHRESULTString(result); }

} // namespace render_device
