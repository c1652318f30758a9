// The drawing classes' view of the engine, read afresh on every call.
#include "core/QovRenderDevice.h"

#include <algorithm>

#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "screen/Context.h"

plat::GraphicsDevice* QovRenderDevice::graphicsDevice() {
    return engine_.pQovGraphics ? engine_.pQovGraphics->dxDevice.get() : nullptr;
}

bool QovRenderDevice::readSettings(render_device::Settings& settings) {
    const QovGraphics* graphics = engine_.pQovGraphics.get();
    if (!graphics) return false;
    settings.bSimulate256x256TextureHW = graphics->bSimulate256x256TextureHW;
    settings.maxTextureSide = int32_t(std::min(graphics->caps.MaxTextureWidth, graphics->caps.MaxTextureHeight));
    settings.bAlphaMaskPass = graphics->bAlphaMaskPass;
    settings.bitsPerPixel = graphics->bitsPerPixel;
    settings.renderScale[0] = graphics->renderScale.x;
    settings.renderScale[1] = graphics->renderScale.y;
    settings.renderScale[2] = graphics->renderScale.z;
    settings.screenAspect = graphics->screenAspect;
    settings.viewportAspect = graphics->viewportAspect;
    settings.bTextShadows = graphics->bTextShadows;
    settings.bEnableFontCache = graphics->bEnableFontCache;
    return true;
}

int32_t QovRenderDevice::artScale() { return engine_.hq2x; }
int32_t QovRenderDevice::ditherDepth() { return engine_.ditherDepth; }
int32_t QovRenderDevice::frameNumber() { return engine_.frameCounter; }
int32_t& QovRenderDevice::debugFlags() { return engine_.debugLevel; }
bool QovRenderDevice::debugFeaturesOn() { return !engine_.debugLocked; }
FrameStats& QovRenderDevice::frameStats() { return engine_.frameStats; }

bool QovRenderDevice::pointerPosition(V3& screenPoint) {
    if (!engine_.pQovInput) return false;
    screenPoint = engine_.pQovInput->mousePos;
    return true;
}

V3 QovRenderDevice::contextPointer(QovBase* object) { return static_cast<Context*>(object->findContext())->mouse; }

const QovBase* QovRenderDevice::hoverObject() {
    return engine_.pInputFocusManager ? engine_.pInputFocusManager->getHover() : nullptr;
}

const QovBase* QovRenderDevice::focusObject() {
    return engine_.pInputFocusManager ? engine_.pInputFocusManager->getFocus() : nullptr;
}
