// Full screen on an X display that has no window manager: SDL asks the window manager to
// make the window full screen, and with none running the window keeps its old size while the
// program draws the mode's. There the window is placed over the whole screen directly.
#include "BareX11FullScreen.h"

#include <SDL2/SDL_syswm.h>

#include "X11Symbols.h"

namespace plat {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's entry points, from the copy of the library that SDL has loaded (no link-time
// dependency on X11 for a program that may run on Wayland or without a display).
struct Xlib {
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*raiseWindow)(Display*, Window) = nullptr;
    int (*flush)(Display*) = nullptr;

    bool load() {
        void* library = detail::loadedX11();
        if (!library) return false;
        auto get = [&](auto& slot, const char* name) { return detail::x11Symbol(library, slot, name); };
        return get(internAtom, "XInternAtom") && get(getWindowProperty, "XGetWindowProperty") && get(free, "XFree") &&
               get(moveResizeWindow, "XMoveResizeWindow") && get(raiseWindow, "XRaiseWindow") && get(flush, "XFlush");
    }
};

// A window manager that follows the common conventions names its check window on the root.
bool windowManagerRuns(const Xlib& x, Display* display, Window root) {
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = x.getWindowProperty(display, root, check, 0, 1, False, AnyPropertyType, &type, &format, &items,
                                           &after, &data);
    if (data) x.free(data);
    return status == Success && type != None && items > 0;
}
#endif

} // namespace

bool placeWithoutWindowManager(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Xlib x;
    if (!x.load()) return false;
    Display* display = info.info.x11.display;
    if (windowManagerRuns(x, display, DefaultRootWindow(display))) return false;
    x.moveResizeWindow(display, info.info.x11.window, 0, 0, unsigned(width), unsigned(height));
    x.raiseWindow(display, info.info.x11.window);
    x.flush(display);
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

} // namespace plat
