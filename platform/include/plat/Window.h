// The program's one window: its events (focus, close, mouse, wheel, touch), the typed-character
// queue, placement, the cursor, and the smallest drawing path (clear and present) until the
// graphics device exists. Real backend: SDL2 with an OpenGL 3.3 core context; headless
// backend: events and states scripted per idle pass (plat/headless/HeadlessScript.h).
// Every method runs on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// One touch contact as a touch message reports it: the position in hundredths of a screen
// pixel (desktop coordinates), the contact's identifier and what happened to it.
struct TouchRecord {
    static constexpr uint32_t kMove = 1;
    static constexpr uint32_t kDown = 2;
    static constexpr uint32_t kUp = 4;

    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
    uint32_t flags = 0;
};

// The most contacts one touch event carries, as one touch message carries at most this many.
constexpr size_t kMaxTouchRecords = 100;

struct WindowEvent {
    enum class Kind {
        FocusGained,     // the window got the input focus
        FocusLost,       // the window lost the input focus
        Close,           // the system or postClose() closes the window
        CloseAsked,      // the user asks to close it (its close button): the program may ask first
        MouseMove,       // x, y
        MouseButtonDown, // x, y, button
        MouseButtonUp,   // x, y, button
        MouseWheel,      // wheelDelta
        Touch,           // touches
    };

    Kind kind = Kind::Close;
    // Window-client position of a mouse event (pixels, y downwards).
    int x = 0;
    int y = 0;
    // 0 left, 1 right, 2 middle; other buttons are never reported.
    int button = 0;
    // Signed wheel movement, 120 per notch, positive away from the user.
    int wheelDelta = 0;
    // One to kMaxTouchRecords contacts, in the order they happened.
    std::vector<TouchRecord> touches;
};

// Where and how big the window is created; the graphics device sizes it later.
struct WindowShape {
    std::string title; // UTF-8
    int x = 0;         // desktop position of the client area's top-left corner
    int y = 0;
    int width = 0; // client size in pixels
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Takes the next waiting event. False when none waits: the caller then runs one frame
    // (one idle pass). Never blocks. Close is reported at most once per window, and nothing
    // after it; CloseAsked each time the user asks, the window staying open until the program
    // closes it (postClose).
    virtual bool pollEvent(WindowEvent& event) = 0;

    // The oldest typed UTF-16 unit not handed out yet, or 0. Text input and the keys that
    // send no text (Backspace 8, Tab 9, Enter and keypad Enter 13, Escape 27, repeats
    // included) fill one queue in the order they were typed; taking one unit per frame
    // loses nothing however fast the user types. The queue holds kMaxQueuedCharacters
    // units; units beyond that are dropped.
    virtual char16_t takeCharacter() = 0;
    static constexpr size_t kMaxQueuedCharacters = 256;

    // True while the window has the input focus ("foreground"). A window that can never be
    // told about focus (the offscreen driver) counts as always focused.
    virtual bool isForeground() const = 0;
    // True while the window is minimised.
    virtual bool isMinimised() const = 0;

    // Asks for a Close event, delivered by a later pollEvent.
    virtual void postClose() = 0;

    // True when a touch device was present when the window was created. Only then are touch
    // events reported, and mouse events that the system made from touch are dropped.
    virtual bool touchAvailable() const = 0;
    // Desktop (screen pixel) to window-client coordinates.
    virtual void screenToClient(int& x, int& y) const = 0;

    // Client-area size in pixels, and its desktop position.
    virtual void clientSize(int& width, int& height) const = 0;
    virtual void setClientSize(int width, int height) = 0;
    virtual void position(int& x, int& y) const = 0;
    virtual void setPosition(int x, int y) = 0;

    // Shows or hides the system cursor over the window (a plain switch, not a counter).
    virtual void showCursor(bool visible) = 0;
    // Moves the system cursor to a window-client position.
    virtual void warpCursor(int x, int y) = 0;

    // The stand-in drawing path: clears the whole client area to an ARGB colour
    // (0xAARRGGBB), then present() shows it.
    virtual void clear(uint32_t argb) = 0;
    virtual void present() = 0;

    // The system's video driver the window lives on ("x11", "wayland", "offscreen";
    // "headless" for the headless window), for the log.
    virtual std::string driver() const = 0;
};

// Opens the window on the backend chosen by plat::backend(): shown (never minimised), with
// the input focus requested. On failure returns null and puts the reason (the system's
// own error text) into `error`; nothing is left open.
std::unique_ptr<Window> createWindow(const WindowShape& shape, std::string& error);

} // namespace plat
