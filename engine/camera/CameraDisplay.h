// What the cameras need of the graphics device: the virtual screen, the viewport the picture
// fills in device pixels, the texel alignment, and where the projection and view transforms
// go. The graphics device publishes one and keeps it up to date whenever it chooses a video
// mode; until one is published, cameras see the designed defaults with no device behind them.
#pragma once

#include <cstdint>

#include "math/V3.h"

struct Matrix4;

class CameraDisplay {
public:
    CameraDisplay() = default;
    virtual ~CameraDisplay() = default;

    // Sets one of the device's transforms (plat::D3DTS_VIEW or plat::D3DTS_PROJECTION). The
    // base has no device and drops it.
    virtual void setTransform(uint32_t transformState, const Matrix4& matrix);

    // The virtual screen every camera maps to, whatever the video mode, and its height / width.
    int32_t screenWidth = 800;
    int32_t screenHeight = 480;
    float screenAspect = 0.6f;
    // The rectangle of the back buffer that shows the virtual screen, inside any letterbox or
    // pillarbox bars, in device pixels. Never 0: cameras divide by it.
    int32_t viewportWidth = 800;
    int32_t viewportHeight = 480;
    // The [QovGraphics] texelAlignment.x and .y: device pixels by which the picture moves so
    // that texels fall on pixels.
    float texelAlignmentX = 0.5f;
    float texelAlignmentY = -0.5f;
    // Where the viewport lies in the window, in window pixels (y grows downwards): the
    // pointer's window position maps to the virtual screen through it.
    int32_t windowLeft = 0;
    int32_t windowTop = 0;
    int32_t windowRight = 0;
    int32_t windowBottom = 0;

    // A window position on the virtual screen (y grows upwards), held inside the viewport;
    // and back. z passes through.
    V3 windowToScreen(float x, float y, float z) const;
    V3 screenToWindow(float x, float y, float z) const;

    // The published display, or the default one when none is published. Never null.
    static CameraDisplay& current();
    // Publishes a display (null: back to the default); the caller keeps ownership and clears
    // it before the display goes.
    static void setCurrent(CameraDisplay* display);
};
