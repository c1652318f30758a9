// The real window: created shown and asking for the input focus (a window that starts
// minimised may never get the focus on X11, and the engine waits for it), an OpenGL 3.3
// core context, and SDL's events turned into the window events the engine consumes.
#include "SdlWindow.h"

#include <cmath>

#include "LeakCheckPause.h"
#include "X11DisplayLoss.h"

#include "plat/Input.h"
#include "plat/ShutdownSignals.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {

static_assert(Window::kMaxQueuedCharacters == detail::CharacterQueue::kCapacity);

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

SdlWindow* openWindow = nullptr;

// The event postClose pushes, so that it queues behind what is already waiting.
Uint32 closeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

template <typename Fn> bool loadGl(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    return fn != nullptr;
}

void releaseSdl() {
    SDL_QuitSubSystem(kSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0" of the variables that are set.
std::string displayNames() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!isSet(variable)) continue;
        names += (names.empty() ? "" : ", ") + std::string(variable) + "=" + SDL_getenv(variable);
    }
    return names;
}

// SDL's drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool showsNothing(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

} // namespace

std::unique_ptr<Window> SdlWindow::create(const WindowShape& shape, std::string& error) {
    // Without a display (a session over SSH) a window cannot be seen: say so rather than let
    // SDL fall back to a driver that draws nowhere. SDL_VIDEODRIVER chooses one explicitly.
    const bool driverNamed = isSet("SDL_VIDEODRIVER");
    if (!driverNamed && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        error = "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    const LeakCheckPause driverSetUp;
    // Stay on screen when the focus goes; keep mouse and touch apart (touch arrives as
    // finger events, and the mouse events SDL makes from touch are dropped below).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The termination signals are ours (plat/ShutdownSignals.h), SIGHUP included, and reach
    // the window through pollEvent whichever backend runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Unless told otherwise, only the drivers of the displays the environment names are
    // tried: a display that does not answer then fails here, instead of SDL falling back to
    // its off-screen driver or trying a compositor that is not there.
    std::string displays;
    if (!driverNamed) {
        if (isSet("WAYLAND_DISPLAY")) displays = "wayland";
        if (isSet("DISPLAY")) displays += displays.empty() ? "x11" : ",x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.c_str());
    }
    const bool started = SDL_InitSubSystem(kSubsystems) == 0;
    if (!driverNamed) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        error = driverNamed ? std::string("Could not start the video system: ") + SDL_GetError()
                            : "the display could not be opened (" + displayNames() + "): " + SDL_GetError();
        return nullptr;
    }

    std::unique_ptr<SdlWindow> self(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverNamed && showsNothing(driver)) {
        error = std::string("no display to show the window on (SDL chose its '") + driver + "' video driver)";
        return nullptr; // the destructor releases SDL
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    self->window_ = SDL_CreateWindow(shape.title.c_str(), shape.x, shape.y, shape.width, shape.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!self->window_) {
        error = std::string("Could not create the window: ") + SDL_GetError();
        return nullptr; // the destructor releases SDL
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        error = std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    Gl& gl = self->gl_;
    if (!loadGl(gl.viewport, "glViewport") || !loadGl(gl.disable, "glDisable") ||
        !loadGl(gl.clearColor, "glClearColor") || !loadGl(gl.clear, "glClear") ||
        !loadGl(gl.readBuffer, "glReadBuffer") || !loadGl(gl.readPixels, "glReadPixels") ||
        !loadGl(gl.getIntegerv, "glGetIntegerv") || !loadGl(gl.getString, "glGetString")) {
        error = "The OpenGL library lacks basic functions.";
        return nullptr;
    }

    self->alwaysForeground_ = showsNothing(driver);
    SDL_GL_GetDrawableSize(self->window_, &self->createdWidth_, &self->createdHeight_);
    self->touchAvailable_ = SDL_GetNumTouchDevices() > 0;
    closeEventType();
    // After SDL's own handlers: a lost display or a destroyed window ends the program as a
    // shutdown signal does, never from inside the X library.
    watchX11DisplayLoss(self->window_);

    // Failures here only mean that the window manager decides; the focus events tell.
    SDL_RaiseWindow(self->window_);
    SDL_SetWindowInputFocus(self->window_);
    SDL_ClearError();
    SDL_StartTextInput();

    openWindow = self.get();
    return self;
}

SdlWindow::~SdlWindow() {
    if (openWindow == this) openWindow = nullptr;
    if (window_) watchX11DisplayLoss(nullptr);
    // After the display's loss the process only ends: a lost connection has nothing left to
    // release (SDL's releases would wait on it), and a destroyed window's releases are refused
    // once SDL has put back the X library's own error handler, which exits.
    if (displayLoss()) return;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    releaseSdl();
}

SdlWindow* SdlWindow::current() { return openWindow; }

std::string SdlWindow::driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

bool SdlWindow::surfaceHasSize(int width, int height) const {
    if (!surfaceFollowsSize()) return width == createdWidth_ && height == createdHeight_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return width == w && height == h;
}

bool SdlWindow::pollEvent(WindowEvent& event) {
    if (shutdownRequested() && deliverClose(event)) return true;
    SDL_Event in;
    while (SDL_PollEvent(&in)) {
        if (translate(in, event)) return true;
    }
    return false;
}

bool SdlWindow::deliverClose(WindowEvent& out) {
    if (closeReported_) return false;
    closeReported_ = true;
    out = WindowEvent{};
    out.kind = WindowEvent::Kind::Close;
    return true;
}

bool SdlWindow::deliverCloseAsked(WindowEvent& out) {
    if (closeReported_) return false;
    out = WindowEvent{};
    out.kind = WindowEvent::Kind::CloseAsked;
    return true;
}

TouchRecord SdlWindow::touchRecord(const SDL_TouchFingerEvent& finger) const {
    // Finger positions are fractions of the window; touch records carry desktop
    // positions in hundredths of a pixel.
    int wx = 0, wy = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetWindowSize(window_, &ww, &wh);
    TouchRecord record;
    record.x = static_cast<int32_t>(std::lround((wx + double(finger.x) * ww) * 100.0));
    record.y = static_cast<int32_t>(std::lround((wy + double(finger.y) * wh) * 100.0));
    record.id = static_cast<int32_t>(finger.fingerId);
    record.flags = finger.type == SDL_FINGERDOWN ? TouchRecord::kDown
                   : finger.type == SDL_FINGERUP ? TouchRecord::kUp
                                                 : TouchRecord::kMove;
    return record;
}

bool SdlWindow::translate(const SDL_Event& in, WindowEvent& out) {
    const auto mouseEvent = [&](WindowEvent::Kind kind, int x, int y) {
        out = WindowEvent{};
        out.kind = kind;
        out.x = x;
        out.y = y;
    };
    if (in.type == closeEventType()) return deliverClose(out);
    switch (in.type) {
    case SDL_QUIT:
        return deliverCloseAsked(out); // the last window asked to close
    case SDL_WINDOWEVENT:
        if (in.window.windowID != SDL_GetWindowID(window_)) return false;
        switch (in.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return deliverCloseAsked(out);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (alwaysForeground_) return false;
            out = WindowEvent{};
            out.kind = in.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? WindowEvent::Kind::FocusGained
                                                                       : WindowEvent::Kind::FocusLost;
            return true;
        default:
            return false;
        }
    case SDL_KEYDOWN: // repeats included: a held Backspace keeps erasing
        characters_.pushKeyPress(dikFromScancode(in.key.keysym.scancode));
        return false;
    case SDL_TEXTINPUT:
        characters_.pushUtf8(in.text.text);
        return false;
    case SDL_MOUSEMOTION:
        if (touchAvailable_ && in.motion.which == SDL_TOUCH_MOUSEID) return false;
        mouseEvent(WindowEvent::Kind::MouseMove, in.motion.x, in.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (touchAvailable_ && in.button.which == SDL_TOUCH_MOUSEID) return false;
        int button = -1;
        if (in.button.button == SDL_BUTTON_LEFT) button = 0;
        if (in.button.button == SDL_BUTTON_RIGHT) button = 1;
        if (in.button.button == SDL_BUTTON_MIDDLE) button = 2;
        if (button < 0) return false;
        mouseEvent(in.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::MouseButtonDown
                                                  : WindowEvent::Kind::MouseButtonUp,
                   in.button.x, in.button.y);
        out.button = button;
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (in.wheel.y == 0) return false; // sideways scrolling has no meaning here
        out = WindowEvent{};
        out.kind = WindowEvent::Kind::MouseWheel;
        out.wheelDelta = in.wheel.y * 120;
        if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.wheelDelta = -out.wheelDelta;
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (!touchAvailable_) return false;
        out = WindowEvent{};
        out.kind = WindowEvent::Kind::Touch;
        out.touches.push_back(touchRecord(in.tfinger));
        // Contacts reported together travel together, up to one touch message's worth.
        SDL_Event next;
        while (out.touches.size() < kMaxTouchRecords &&
               SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
               next.type >= SDL_FINGERDOWN && next.type <= SDL_FINGERMOTION) {
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
            out.touches.push_back(touchRecord(next.tfinger));
        }
        return true;
    }
    default:
        return false;
    }
}

bool SdlWindow::isForeground() const {
    return alwaysForeground_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::isMinimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void SdlWindow::postClose() {
    SDL_Event event{};
    event.type = closeEventType();
    SDL_PushEvent(&event);
}

void SdlWindow::screenToClient(int& x, int& y) const {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    x -= wx;
    y -= wy;
}

void SdlWindow::clientSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void SdlWindow::setClientSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
void SdlWindow::position(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }
void SdlWindow::setPosition(int x, int y) { SDL_SetWindowPosition(window_, x, y); }
void SdlWindow::showCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
void SdlWindow::warpCursor(int x, int y) { SDL_WarpMouseInWindow(window_, x, y); }

void SdlWindow::clear(uint32_t argb) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    gl_.disable(GL_SCISSOR_TEST);
    gl_.viewport(0, 0, width, height);
    const auto channel = [argb](int shift) { return static_cast<GLfloat>((argb >> shift) & 0xFF) / 255.0f; };
    gl_.clearColor(channel(16), channel(8), channel(0), channel(24));
    gl_.clear(GL_COLOR_BUFFER_BIT);
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

namespace detail {

std::unique_ptr<Window> createSdlWindow(const WindowShape& shape, std::string& error) {
    return SdlWindow::create(shape, error);
}

} // namespace detail

} // namespace plat
