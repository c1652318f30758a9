// The running side of the graphics device: global render states, the frame's viewport and
// bars, presentation, device reset, window placement, new video settings and screenshots.
#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/ResultName.h"
#include "graphics/DrawingWarmUp.h"
#include "graphics/QovGraphics.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"
#include "plat/Backend.h"
#include "plat/Clock.h"
#include "plat/ThreadUsage.h"
#include "plat/Window.h"
#include "render/FrameRoot.h"

namespace {

// What the drawing warm-up may take of a frame.
constexpr int64_t kWarmUpMilliseconds = 8;

bool contains(const WString& text, const char16_t* part) { return text.find(part) != WString::npos; }

} // namespace

int32_t QovGraphics::testCooperativeLevel() {
    return dxDevice ? dxDevice->testCooperativeLevel() : plat::D3DERR_DEVICELOST;
}

void QovGraphics::beginScene() {
    if (dxDevice) dxDevice->beginScene();
}

void QovGraphics::endScene() {
    if (dxDevice) dxDevice->endScene();
}

void QovGraphics::setGlobalRenderState() {
    plat::GraphicsDevice& device = *dxDevice;
    device.setRenderState(plat::D3DRS_LIGHTING, 0);
    device.setRenderState(plat::D3DRS_DITHERENABLE, 0);
    device.setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    device.setRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    device.setRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    device.setRenderState(plat::D3DRS_ALPHAREF, 0);
    device.setRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    device.setRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATER);
    device.setRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);

    // The colour and opacity of each drawn object travel as the texture factor; the mask pass
    // of a screenshot draws every texel white with its own opacity.
    if (bAlphaMaskPass) {
        device.setTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_SELECTARG2);
        device.setRenderState(plat::D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    } else {
        device.setTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    }
    device.setTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
    device.setTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TFACTOR);
    device.setTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    device.setTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
    device.setTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TFACTOR);

    const uint32_t filter = bBilinearFilter ? plat::D3DTEXF_LINEAR : plat::D3DTEXF_POINT;
    device.setSamplerState(0, plat::D3DSAMP_ADDRESSU, plat::D3DTADDRESS_WRAP);
    device.setSamplerState(0, plat::D3DSAMP_ADDRESSV, plat::D3DTADDRESS_WRAP);
    device.setSamplerState(0, plat::D3DSAMP_MAGFILTER, filter);
    device.setSamplerState(0, plat::D3DSAMP_MINFILTER, filter);
    device.setSamplerState(0, plat::D3DSAMP_MIPFILTER, filter);

    device.setFVF(plat::D3DFVF_QOVVERTEX);

    uint32_t passes = 0;
    const plat::GfxResult result = device.validateDevice(passes);
    QOV_LOG(u"Device validation: %s (%s, %d passes required).",
            WString(plat::gfxSucceeded(result) ? u"PASSED" : u"FAILED"), resultCodeName(result), passes);
}

void QovGraphics::prepareViewport() {
    if (!dxDevice) return;
    if (drawingWarmUp_ && warmUpAfterPicture_) {
        // A share of a frame, at least one group of set-ups: a driver compiling them from
        // nothing takes tens of milliseconds a group, one loading from its cache a fraction.
        plat::Clock& clock = plat::clock();
        const int64_t end = clock.counter() + clock.counterFrequency() * kWarmUpMilliseconds / 1000;
        while (!drawingWarmUp_->step() && clock.counter() < end) {
        }
        if (drawingWarmUp_->done()) {
            drawingWarmUp_.reset();
            QOV_LOG(u"Drawing warmed up.");
        }
    }
    dxDevice->setViewport(plat::Viewport{0, 0, static_cast<uint32_t>(backBufferWidth),
                                         static_cast<uint32_t>(backBufferHeight), 0.0f, 1.0f});
    dxDevice->clear(plat::D3DCLEAR_TARGET, debugLocked() ? 0xFF000000u : 0xFFFF0000u, 1.0f, 0);
    dxDevice->setViewport(plat::Viewport{static_cast<uint32_t>(viewportRect.left),
                                         static_cast<uint32_t>(viewportRect.top),
                                         static_cast<uint32_t>(viewportRect.right - viewportRect.left),
                                         static_cast<uint32_t>(viewportRect.bottom - viewportRect.top), 0.0f, 1.0f});
}

void QovGraphics::clear(uint32_t argb) {
    if (dxDevice) dxDevice->clear(plat::D3DCLEAR_TARGET, argb, 1.0f, 0);
}

void (*QovGraphics::afterPresent)(const PresentedFrame& frame) = nullptr;

void QovGraphics::reportPresentation() {
    // The game thread's usage when the last report ended.
    static plat::ThreadUsage reported;
    const plat::ThreadUsage now = plat::callingThreadUsage();
    plat::Clock& clock = plat::clock();
    PresentedFrame frame;
    frame.seconds = double(clock.counter()) / double(clock.counterFrequency());
    frame.cpuMs = (now.cpuSeconds - reported.cpuSeconds) * 1000.0;
    frame.pageFaults = now.pageFaults - reported.pageFaults;
    frame.involuntarySwitches = now.involuntarySwitches - reported.involuntarySwitches;
    afterPresent(frame);
    reported = plat::callingThreadUsage();
}

void QovGraphics::flip() {
    if (!dxDevice) return;
    const plat::GfxResult result = dxDevice->present();
    if (afterPresent) reportPresentation();
    warmUpAfterPicture_ = true;
    if (result != plat::D3D_OK) QOV_LOG(u"Present failed with code %s.", resultCodeName(result));
    // A window shows the whole back buffer stretched over its client area when its size is
    // another (its manager or the user resized it after a switch): the pointer then maps
    // onto the viewport as shown there, so that clicks stay on what they are drawn over. One
    // to one while the sizes agree.
    plat::Window* window = engineWindow();
    int width = backBufferWidth, height = backBufferHeight;
    if (window && !bFullScreen) window->clientSize(width, height);
    const bool shown = width > 0 && height > 0 && backBufferWidth > 0 && backBufferHeight > 0;
    const float sx = shown ? static_cast<float>(width) / static_cast<float>(backBufferWidth) : 1.0f;
    const float sy = shown ? static_cast<float>(height) / static_cast<float>(backBufferHeight) : 1.0f;
    const auto at = [](int32_t pixel, float scale) {
        return static_cast<int32_t>(std::lround(static_cast<float>(pixel) * scale));
    };
    cameraDisplay.windowLeft = at(viewportRect.left, sx);
    cameraDisplay.windowTop = at(viewportRect.top, sy);
    cameraDisplay.windowRight = at(viewportRect.right, sx);
    cameraDisplay.windowBottom = at(viewportRect.bottom, sy);
}

bool QovGraphics::restorePresentation(bool resetDevice) {
    if (!dxDevice) return false;
    if (resetDevice) {
        buildPresentParameters(d3dpp);
        plat::GfxResult result = dxDevice->reset(d3dpp);
        QOV_LOG(u"dxDevice->Reset() returned %s.", resultCodeName(result));
        // A lost device is tried again later with the same settings; any other refusal comes
        // from the settings themselves, and retrying them would keep the game frozen.
        if (!plat::gfxSucceeded(result) && bChangePending_ && result != plat::D3DERR_DEVICELOST) {
            QOV_LOG(u"Could not apply %dx%d (%s); going back to %dx%d (%s).", videoModeWidth, videoModeHeight,
                    bFullScreen ? u"full screen" : u"window", beforeChange_.width, beforeChange_.height,
                    beforeChange_.fullScreen ? u"full screen" : u"window");
            videoModeWidth = beforeChange_.width;
            videoModeHeight = beforeChange_.height;
            bFullScreen = beforeChange_.fullScreen;
            bAllowLetterbox = beforeChange_.allowLetterbox;
            bUseVSync = beforeChange_.vsync;
            bChangePending_ = false;
            bChangeRefused_ = true;
            buildPresentParameters(d3dpp);
            result = dxDevice->reset(d3dpp);
            QOV_LOG(u"dxDevice->Reset() returned %s.", resultCodeName(result));
        }
        if (!plat::gfxSucceeded(result)) return false;
        bChangePending_ = false;
    }

    const float a = static_cast<float>(viewportWidth) / static_cast<float>(screenWidth);
    const float sx = static_cast<float>(screenWidth) / static_cast<float>(viewportWidth);
    const float sy = static_cast<float>(screenHeight) / static_cast<float>(viewportHeight);
    if (a < 0.85f)
        renderScale = V3(0.5f * sx, 0.5f * sy, 0.5f);
    else if (a >= 1.5f)
        renderScale = V3(1.0f, 1.0f, 1.0f);
    else
        renderScale = V3(sx, sy, 1.0f);

    setGlobalRenderState();
    // Every stage set-up drawn once over the frames after the first picture (the loading
    // screen's and the menus'; a game waits for the rest, see ContextNetManager), so that no
    // planet's frames wait for the driver to compile it and neither the first picture nor
    // the menus wait for any of it. The headless backend records draws and compiles nothing: its
    // recordings hold the game's own draws only.
    drawingWarmUp_.reset();
    if (plat::backend() == plat::Backend::Real) {
        drawingWarmUp_ = std::make_unique<DrawingWarmUp>(*dxDevice);
        warmUpAfterPicture_ = false;
    }
    placeWindow();

    if (resetDevice) {
        if (ObjectList* objects = ObjectList::current()) {
            QOV_LOG(u"Notifying %d objects.", objects->count());
            objects->forEach([](QovBase* object) { object->onPresentationRestored(); });
        }
    }
    return true;
}

void QovGraphics::placeWindow() {
    plat::Window* window = engineWindow();
    // A full-screen device owns the display; only a window is sized and placed here.
    if (!window || bFullScreen) return;
    // Counted from the screen's origin, not from the work area's corner.
    const int32_t left = (workArea.right - workArea.left - backBufferWidth) / 2;
    const int32_t top = (workArea.bottom - workArea.top - backBufferHeight) / 2;
    window->setClientSize(backBufferWidth, backBufferHeight);
    window->setPosition(left, top);
}

void QovGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                               bool bilinearFilter, bool vsync) {
    if (width < 0) width = videoModeWidth;
    if (height < 0) height = videoModeHeight;
    const bool restart = allowLetterbox != bAllowLetterbox || vsync != bUseVSync || fullScreen != bFullScreen ||
                         width != videoModeWidth || height != videoModeHeight;
    if (restart && !bChangePending_) {
        beforeChange_ = currentSettings();
        bChangePending_ = true;
    }
    videoModeWidth = width;
    videoModeHeight = height;
    bFullScreen = fullScreen;
    bAllowLetterbox = allowLetterbox;
    bBilinearFilter = bilinearFilter;
    bUseVSync = vsync;
    if (restart) {
        QOV_LOG(u"Restarting to apply configuration.");
        if (engine_.resetPresentation) *engine_.resetPresentation = true;
    } else if (dxDevice) {
        setGlobalRenderState();
    }
}

QovGraphics::PresentationSettings QovGraphics::currentSettings() const {
    return PresentationSettings{videoModeWidth, videoModeHeight, bFullScreen, bAllowLetterbox, bUseVSync};
}

bool QovGraphics::takeRefusedChange() {
    const bool refused = bChangeRefused_;
    bChangeRefused_ = false;
    return refused;
}

std::unique_ptr<MemoryImageFile> QovGraphics::captureBackBuffer() {
    if (!dxDevice) return nullptr;
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    const plat::GfxResult result = dxDevice->captureBackBuffer(pixels, width, height);
    if (!plat::gfxSucceeded(result) || width != static_cast<uint32_t>(backBufferWidth) ||
        height != static_cast<uint32_t>(backBufferHeight) || pixels.size() != size_t(width) * height)
        return nullptr;
    auto image = std::make_unique<MemoryImageFile>(backBufferWidth, backBufferHeight);
    for (size_t i = 0; i < pixels.size(); ++i) image->pImageData[i].argb = pixels[i];
    return image;
}

void QovGraphics::saveScreenshot(FrameRoot* screen, const WString& fileName) {
    if (!dxD3D || !dxDevice) return;
    // A capture that fails writes no file: never a picture of undefined memory.
    std::unique_ptr<MemoryImageFile> image = captureBackBuffer();
    if (!image) return;

    if (contains(fileName, u".tga")) {
        bAlphaMaskPass = true;
        setGlobalRenderState();
        dxDevice->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        dxDevice->beginScene();
        if (screen) screen->managedRender();
        dxDevice->endScene();
        bAlphaMaskPass = false;
        setGlobalRenderState();

        std::unique_ptr<MemoryImageFile> mask = captureBackBuffer();
        if (!mask) return;
        const size_t count = size_t(mask->width) * mask->height;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t a = (mask->pImageData[i].argb >> 16) & 0xFF;
            uint32_t pixel = image->pImageData[i].argb;
            if (a >= 1 && a <= 254) {
                // Double precision, so that a mask of 128 doubles a channel of 128 to 255 exactly.
                const double scale = 1.0 / (static_cast<double>(a) / 255.0);
                uint32_t channels = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const double c = static_cast<double>((pixel >> shift) & 0xFF) * scale;
                    const uint32_t value = std::min(static_cast<uint32_t>(c), 255u);
                    channels |= value << shift;
                }
                pixel = channels;
            }
            image->pImageData[i].argb = (pixel & 0x00FFFFFFu) | a << 24;
        }
        image->saveTGA(fileName);
    } else if (contains(fileName, u".bmp")) {
        image->saveBMP(fileName);
    } else if (contains(fileName, u".jpg")) {
        image->saveJPG(60, fileName);
    }
}
