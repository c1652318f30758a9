// Test-only access to the real window backend: open it whatever plat::backend() says, and
// look at its GL context and back buffer. The program never calls these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "plat/Input.h"
#include "plat/Window.h"

namespace plat::testing {

// Opens a window on the real (SDL) backend; null with the reason when it cannot run here.
std::unique_ptr<Window> createRealWindow(const WindowShape& shape, std::string& error);
// The real (SDL) input devices of such a window.
std::unique_ptr<InputSystem> createRealInputSystem(Window& window, std::string& error);
// Queues a key's press and release on the window, as a tap shorter than a frame comes (SDL's
// own key state is left as it was); the window's next polls take them.
constexpr int kSpaceScancode = 44; // SDL's (USB usage) code of the space bar
void pushKeyTap(Window& window, int scancode);

struct GlContextInfo {
    std::string videoDriver; // SDL's driver name ("x11", "offscreen" ...)
    int major = 0;
    int minor = 0;
    bool coreProfile = false;
    std::string renderer;
};

// False when the window is not a real one.
bool glContextInfo(const Window& window, GlContextInfo& info);

// Reads one pixel of the back buffer (what clear() drew, before present()) at a
// window-client position, as 0xAARRGGBB. False when the window is not a real one.
bool readBackBufferPixel(const Window& window, int x, int y, uint32_t& argb);

// A system event to feed through the real window's translation, as if SDL had queued it.
struct SdlTestEvent {
    enum class Type {
        FingerDown,
        FingerMotion,
        FingerUp,
        MouseMotion,
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel,
        KeyDown,
        Text
    };
    Type type = Type::MouseMotion;
    float fingerX = 0, fingerY = 0; // fractions of the window
    int64_t fingerId = 0;
    int x = 0, y = 0;
    bool fromTouch = false; // a mouse event the system made from touch input
    int sdlButton = 1;      // SDL's numbering: 1 left, 2 middle, 3 right, 4 and 5 side buttons
    int wheelY = 0;
    bool wheelFlipped = false;
    int scancode = 0; // SDL scancode (USB HID usage)
    bool repeat = false;
    std::string text; // UTF-8, shorter than 32 bytes
};

// Queues the event for the real window's next pollEvent. False when the window is not a
// real one or SDL refuses the event.
bool pushSdlTestEvent(const Window& window, const SdlTestEvent& event);

// Makes the real window behave as if a touch device had been present when it opened.
bool pretendTouchDevice(Window& window);

} // namespace plat::testing

#include "plat/Graphics.h"

namespace plat::testing {

// A real window with a windowed OpenGL device on it, for the drawing tests and benchmarks.
struct WindowedGlDevice {
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<GraphicsDevice> device;
};

// Opens a width x height window and device with the engine's drawing set-up: world units
// are back-buffer pixels with the origin in the middle and y up, the viewport is the whole
// back buffer, alpha blending is on (source alpha, inverse source alpha), no culling, no
// lighting, stage 0 is texture x texture factor for colour and alpha, the vertex format is
// the engine's one. Callers add their own states. False with the reason when no window or
// GL driver can run here.
bool openWindowedGlDevice(uint32_t width, uint32_t height, WindowedGlDevice& out, std::string& error);

// Lets one GL draw read up to `units` textures (at least one, at most what the device
// offers), whatever the device chose for its driver. False when the device is not a GL one.
bool setGlTextureUnits(GraphicsDevice& device, int units);

// Whether the GL device draws its next frame straight into the window's surface, rather than
// into a framebuffer of its own that presentation copies to the window. False when the device
// is not a GL one.
bool glDrawsIntoWindow(GraphicsDevice& device);

// The programs the GL device has compiled and linked so far (one per stage set-up it drew);
// 0 when the device is not a GL one.
size_t glProgramCount(GraphicsDevice& device);

// The draw states the GL device has drawn so far: each stage set-up with the size shapes of
// the textures its batch read (whether each one's sides are powers of two), blending on or
// off, lines or triangles; a driver may compile a variant of its program for each. 0 when
// the device is not a GL one.
size_t glDrawStateCount(GraphicsDevice& device);

// The bytes of the draw-records buffer that the GL device's last batch drew with; 0 when it
// drew none or is not a GL one.
size_t glDrawRecordBytes(GraphicsDevice& device);

// Returns once the GL device's upload thread has made its staging memory, where the pixels of
// large textures wait for the thread; false when the device has no upload thread (or is not a
// GL one).
bool glWaitForStagingMemory(GraphicsDevice& device);
// The bytes of the pixels waiting for the upload thread that the staging memory could not hold
// (taken from the heap instead) since the GL device was made; 0 when it has no upload thread.
size_t glStagingHeapBytes(GraphicsDevice& device);

} // namespace plat::testing
