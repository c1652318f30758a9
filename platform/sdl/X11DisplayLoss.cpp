// The X library's ends, taken over. By default a lost connection makes the X library call
// exit() from whichever thread met it (the upload thread's context switch as well as the event
// loop): the static objects then go while the main thread still uses them, and the program's
// own saves wait on what is already gone. An X error such as a request on a window another
// client destroyed goes to SDL's handler, which asks the server again (to put the desktop's
// mode back), and then to the library's default, which exits too. Here both only raise the
// shutdown flag that the window turns into its close, so the main loop keeps the unsaved work
// and shuts down as at a signal; the calls that meet the lost display meanwhile fail at once.
//
// The handlers run inside the X library, with its lock of the display held: they call nothing
// of the X library, take no lock and write with write(2) only.
#include "X11DisplayLoss.h"

#include <SDL2/SDL_syswm.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "X11Symbols.h"
#include "plat/ShutdownSignals.h"
#include "plat/WayOut.h"

namespace plat {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window watched (one window at a time); 0 for none; and its display.
std::atomic<unsigned long> watchedWindow{0};
std::atomic<Display*> watchedDisplay{nullptr};
// Errors told on stderr so far: a refused request per frame would fill it.
std::atomic<int> errorsTold{0};
std::atomic<bool> connectionLost{false};
// Set once the program has shown a frame.
std::atomic<bool> framePresented{false};
constexpr int kErrorsTold = 5;

void writeLine(const char* text, int length) {
    if (length <= 0) return;
    const ssize_t written = ::write(STDERR_FILENO, text, static_cast<size_t>(length));
    (void)written; // a closed stderr changes nothing here
}

void displayLost(const char* why) {
    if (!displayLoss()) {
        char line[160];
        writeLine(line, std::snprintf(line, sizeof line, "RaxVesperil: %s; the program ends.\n", why));
    }
    requestShutdownAfterDisplayLoss(why);
    startWayOut(why);
}

int onIoError(Display*) {
    connectionLost.store(true);
    // While the program starts (its window made, its graphics not yet up), the start goes on
    // asking the lost display (a context, a visual) and SDL does not survive the answers; and
    // nothing unsaved exists yet that an orderly shutdown would keep: it ends here.
    if (!framePresented.load())
        endProcessNow("The display's connection was lost while the program started: it ends (exit status 1).");
    displayLost("the display's connection was lost");
    return 0;
}

// Called by the X library after onIoError; returning (rather than exiting) leaves the display
// marked as broken, so every later call on it fails at once.
void onIoErrorExit(Display*, void*) {}

int onError(Display*, XErrorEvent* error) {
    const unsigned long window = watchedWindow.load();
    if (window != 0 && error->resourceid == window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        displayLost("the window was destroyed by another program");
        return 0;
    }
    // After the loss, the shutdown's requests on what is gone are expected.
    if (!displayLoss() && errorsTold.fetch_add(1) < kErrorsTold) {
        char line[160];
        writeLine(line, std::snprintf(line, sizeof line,
                                      "RaxVesperil: X error %d on request %d.%d (resource 0x%lx); going on.\n",
                                      error->error_code, error->request_code, error->minor_code,
                                      error->resourceid));
    }
    return 0;
}

// The X library's entry points, from the copy SDL has loaded (as BareX11FullScreen does).
struct Xlib {
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    XIOErrorHandler (*setIoErrorHandler)(XIOErrorHandler) = nullptr;
    // Since libX11 1.7; without it the library still exits after onIoError, bounded by the
    // way out that onIoError started.
    void (*setIoErrorExitHandler)(Display*, XIOErrorExitHandler, void*) = nullptr;
    int (*eventsQueued)(Display*, int) = nullptr;
    Bool (*checkTypedWindowEvent)(Display*, Window, int, XEvent*) = nullptr;

    bool load() {
        void* library = detail::loadedX11();
        if (!library) return false;
        auto get = [&](auto& slot, const char* name) { return detail::x11Symbol(library, slot, name); };
        get(setIoErrorExitHandler, "XSetIOErrorExitHandler");
        return get(setErrorHandler, "XSetErrorHandler") && get(setIoErrorHandler, "XSetIOErrorHandler") &&
               get(eventsQueued, "XEventsQueued") && get(checkTypedWindowEvent, "XCheckTypedWindowEvent");
    }
};
Xlib xlib;
#endif

} // namespace

void noteX11FramePresented() {
#if defined(SDL_VIDEO_DRIVER_X11)
    framePresented.store(true);
#endif
}

void readX11DisplayBeforeDrawing() {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = watchedDisplay.load();
    const unsigned long window = watchedWindow.load();
    if (!display || window == 0 || displayLoss()) return;
    // Reads what has arrived, without waiting or sending: a connection the server has closed
    // calls onIoError from inside.
    xlib.eventsQueued(display, QueuedAfterReading);
    if (displayLoss()) return;
    XEvent event;
    if (xlib.checkTypedWindowEvent(display, window, DestroyNotify, &event))
        displayLost("the window was destroyed by another program");
#endif
}

bool x11ConnectionLost() {
#if defined(SDL_VIDEO_DRIVER_X11)
    return connectionLost.load();
#else
    return false;
#endif
}

void watchX11DisplayLoss(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    watchedWindow.store(0);
    watchedDisplay.store(nullptr);
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (!xlib.load()) return;
    watchedWindow.store(info.info.x11.window);
    watchedDisplay.store(info.info.x11.display);
    xlib.setErrorHandler(&onError);
    xlib.setIoErrorHandler(&onIoError);
    if (xlib.setIoErrorExitHandler) xlib.setIoErrorExitHandler(info.info.x11.display, &onIoErrorExit, nullptr);
#else
    (void)window;
#endif
}

} // namespace plat
