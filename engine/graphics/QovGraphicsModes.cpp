// The graphics device's mode list, the match of a requested mode to a back buffer and a
// viewport, and the mapping between window pixels and screen units.
#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "graphics/QovGraphics.h"

#include "math/Matrix4.h"

namespace {

constexpr plat::D3DFORMAT kRequestedFormat = plat::D3DFMT_X8R8G8B8;

// A window's size shrunk into the work area (less room for the window's frame), its aspect kept,
// then made even and at least 2 x 2.
void fitIntoWorkArea(int32_t& W, int32_t& H, const plat::GfxRect& workArea) {
    const int32_t availW = workArea.right - workArea.left - 20;
    const int32_t availH = workArea.bottom - workArea.top - 40;
    QOV_LOG_AS("QovGraphics::calcClosestMatchParameters", u"Limiting resolution to %dx%d, available space (%d,%d)-(%d,%d).", availW, availH, workArea.left,
            workArea.top, workArea.right, workArea.bottom);
    // Single precision throughout, each product rounded to a float before truncation.
    auto shrink = [&W, &H](float f) {
        const float w = static_cast<float>(W) * f;
        const float h = static_cast<float>(H) * f;
        W = static_cast<int32_t>(w);
        H = static_cast<int32_t>(h);
    };
    if (W > availW && availW > 0) shrink(static_cast<float>(availW) / static_cast<float>(W));
    if (H > availH && availH > 0) shrink(static_cast<float>(availH) / static_cast<float>(H));
    W &= ~1;
    H &= ~1;
    // A work area smaller than the smallest window still gets a picture.
    W = std::max(W, 2);
    H = std::max(H, 2);
}

// The viewport of the screen's aspect centred in a W x H back buffer: bars at the sides
// (pillarbox) or above and below (letterbox).
void boxViewport(int32_t W, int32_t H, float screenAspect, int32_t& left, int32_t& top, int32_t& right,
                 int32_t& bottom) {
    if (screenAspect > static_cast<float>(H) / static_cast<float>(W)) {
        QOV_LOG_AS("QovGraphics::calcClosestMatchParameters", u"Pillarboxing.");
        const int32_t vw = static_cast<int32_t>(static_cast<float>(H) / screenAspect) & ~1;
        left = (W - vw) / 2;
        right = left + vw;
    } else {
        QOV_LOG_AS("QovGraphics::calcClosestMatchParameters", u"Letterboxing.");
        const int32_t vh = static_cast<int32_t>(static_cast<float>(W) * screenAspect) & ~1;
        top = (H - vh) / 2;
        bottom = top + vh;
    }
}

} // namespace

void QovGraphics::addVideoMode(int32_t width, int32_t height) {
    // A driver that knows no size reports 0 x 0; such a mode could never be shown.
    if (width <= 0 || height <= 0) return;
    BasicLink* smaller = nullptr;
    for (BasicLink* link = modeList.firstChild; link; link = link->next) {
        const auto* mode = static_cast<VideoMode*>(link);
        if (mode->width == width && mode->height == height) return;
        if (mode->width < width || (mode->width == width && mode->height < height)) smaller = link;
    }
    auto* mode = new VideoMode(width, height);
    if (smaller)
        modeList.insertChildAfter(mode, smaller);
    else
        modeList.prependChild(mode);
}

std::vector<const VideoMode*> QovGraphics::videoModes() const {
    std::vector<const VideoMode*> modes;
    for (const BasicLink* link = modeList.firstChild; link; link = link->next)
        modes.push_back(static_cast<const VideoMode*>(link));
    return modes;
}

WString QovGraphics::getModeName(const VideoMode& mode) const {
    if (mode.aspectX != mode.width)
        return formatString(u"%dx%d (%d:%d)", mode.width, mode.height, mode.aspectX, mode.aspectY);
    return formatString(u"%dx%d", mode.width, mode.height);
}

void QovGraphics::calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height) {
    QOV_LOG(u"Requested mode %dx%d, %s %s (%dbpp).", width, height, WString(fullScreen ? u"fullscreen" : u"windowed"),
            getFormatName(kRequestedFormat), 32);

    bool found = false;
    plat::D3DFORMAT format = plat::D3DFMT_UNKNOWN;
    for (plat::D3DFORMAT candidate :
         {kRequestedFormat, plat::D3DFMT_X8R8G8B8, plat::D3DFMT_A8R8G8B8, plat::D3DFMT_R5G6B5, plat::D3DFMT_X1R5G5B5}) {
        QOV_LOG(u"Checking for video format %s.", getFormatName(candidate));
        const uint32_t count = dxD3D->getAdapterModeCount(plat::D3DADAPTER_DEFAULT, candidate);
        for (uint32_t i = 0; i < count && !found; ++i) {
            plat::DisplayMode mode;
            if (plat::gfxSucceeded(dxD3D->enumAdapterModes(plat::D3DADAPTER_DEFAULT, candidate, i, mode)) &&
                mode.Format == candidate)
                found = true;
        }
        if (found) {
            QOV_LOG(u"Found.");
            format = candidate;
            break;
        }
    }
    if (!found) {
        QOV_LOG(u"No suitable format found, trying windowed.");
        fullScreen = false;
    }

    int32_t W = 0, H = 0;
    if (fullScreen) {
        int32_t bestW = 0, bestH = 0;
        for (const VideoMode* mode : videoModes()) {
            if (mode->width <= width && mode->height <= height) bestW = mode->width, bestH = mode->height;
        }
        // A configuration copied from another machine (or edited by hand) may ask for less
        // than the smallest mode; the smallest one then serves instead of stopping every start.
        if (bestW == 0 || bestH == 0) {
            const std::vector<const VideoMode*> modes = videoModes();
            if (!modes.empty()) {
                bestW = modes.front()->width;
                bestH = modes.front()->height;
                QOV_LOG(u"WARNING: No listed mode fits into %dx%d; using %dx%d instead.", width, height, bestW, bestH);
            } else {
                QOV_LOG(u"WARNING: No display mode is listed; running windowed.");
                fullScreen = false;
            }
        }
        if (fullScreen) {
            width = W = bestW;
            height = H = bestH;
        }
    }
    if (!fullScreen) {
        format = desktopMode.Format;
        QOV_LOG(u"Running windowed, forcing desktop video mode %s.", getFormatName(format));
        // A width of 0 (a hand-edited file) would leave a window without a picture.
        if (width < kMinimumWindowWidth) {
            QOV_LOG(u"WARNING: Window width %d is too small; using %d instead.", width, kMinimumWindowWidth);
            width = kMinimumWindowWidth;
        }
        W = width;
        H = static_cast<int32_t>(screenAspect * static_cast<float>(width));
        fitIntoWorkArea(W, H, workArea);
    }

    QOV_LOG(u"Best mode found %dx%d (window %dx%d), %s %s (%dbpp).", width, height, W, H,
            WString(fullScreen ? u"fullscreen" : u"windowed"), getFormatName(format), D3DFORMAT2bits(format));

    const float windowAspect = static_cast<float>(W) / static_cast<float>(H);
    const float fieldAspect = 1.0f / screenAspect;
    QOV_LOG(u"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf", static_cast<double>(windowAspect),
            static_cast<double>(fieldAspect));
    const bool bCloseEnough = std::fabs(windowAspect - fieldAspect) < 0.2f;
    QOV_LOG(u"bCloseEnough=%d", bCloseEnough ? 1 : 0);

    int32_t left = 0, top = 0, right = W, bottom = H;
    if (!bCloseEnough && bAllowLetterbox) boxViewport(W, H, screenAspect, left, top, right, bottom);
    QOV_LOG(u"Viewport %dx%d (%d,%d)-(%d,%d)", right - left, bottom - top, left, top, right, bottom);

    backBufferFormat = format;
    bFullScreen = fullScreen;
    videoModeWidth = width;
    videoModeHeight = height;
    viewportRect.left = left;
    viewportRect.top = top;
    viewportRect.bottom = bottom;
    viewportRect.right = right;
    backBufferWidth = W;
    backBufferHeight = H;
    viewportWidth = right - left;
    viewportHeight = bottom - top;
    viewportAspect = static_cast<float>(viewportHeight) / static_cast<float>(viewportWidth);
    publishCameraDisplay();
}

void QovGraphics::publishCameraDisplay() {
    cameraDisplay.screenWidth = screenWidth;
    cameraDisplay.screenHeight = screenHeight;
    cameraDisplay.screenAspect = screenAspect;
    // Cameras divide by the viewport; a device without a mode yet keeps the screen's size.
    cameraDisplay.viewportWidth = viewportWidth > 0 ? viewportWidth : screenWidth;
    cameraDisplay.viewportHeight = viewportHeight > 0 ? viewportHeight : screenHeight;
    cameraDisplay.texelAlignmentX = texelAlignment.x;
    cameraDisplay.texelAlignmentY = texelAlignment.y;
    cameraDisplay.windowLeft = viewportRect.left;
    cameraDisplay.windowTop = viewportRect.top;
    cameraDisplay.windowRight = viewportRect.right;
    cameraDisplay.windowBottom = viewportRect.bottom;
    CameraDisplay::setCurrent(&cameraDisplay);
}

void QovGraphics::DeviceCameraDisplay::setTransform(uint32_t transformState, const Matrix4& matrix) {
    if (owner_.dxDevice) owner_.dxDevice->setTransform(transformState, &matrix.m[0][0]);
}

V3 QovGraphics::windowToScreen(float x, float y, float z) const { return cameraDisplay.windowToScreen(x, y, z); }

V3 QovGraphics::screenToWindow(float x, float y, float z) const { return cameraDisplay.screenToWindow(x, y, z); }
