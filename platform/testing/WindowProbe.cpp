// Test-only probe of the real window's GL context and back buffer.
#include "plat/testing/WindowProbe.h"

#include <algorithm>
#include <cstring>

#include "SdlWindow.h"
#include "plat/detail/BackendTable.h"

namespace plat::testing {

namespace {

// GL 3.0+ queries, not in the GL 1.x header.
constexpr GLenum kMajorVersion = 0x821B;
constexpr GLenum kMinorVersion = 0x821C;
constexpr GLenum kContextProfileMask = 0x9126;
constexpr GLint kCoreProfileBit = 0x1;

} // namespace

std::unique_ptr<Window> createRealWindow(const WindowShape& shape, std::string& error) {
    return detail::createSdlWindow(shape, error);
}

std::unique_ptr<InputSystem> createRealInputSystem(Window& window, std::string& error) {
    return detail::createSdlInputSystem(window, error);
}

void pushKeyTap(Window& window, int scancode) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(&window);
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = sdl ? SDL_GetWindowID(sdl->handle()) : 0;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        SDL_PushEvent(&event);
    }
}

bool glContextInfo(const Window& window, GlContextInfo& info) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(&window);
    if (!sdl) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    info.videoDriver = driver ? driver : "";
    GLint profile = 0;
    sdl->gl().getIntegerv(kMajorVersion, &info.major);
    sdl->gl().getIntegerv(kMinorVersion, &info.minor);
    sdl->gl().getIntegerv(kContextProfileMask, &profile);
    info.coreProfile = (profile & kCoreProfileBit) != 0;
    const GLubyte* renderer = sdl->gl().getString(GL_RENDERER);
    info.renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
    return true;
}

bool readBackBufferPixel(const Window& window, int x, int y, uint32_t& argb) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(&window);
    if (!sdl) return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl->handle(), &width, &height);
    GLubyte rgba[4] = {};
    sdl->gl().readBuffer(GL_BACK);
    // GL counts rows from the bottom; client coordinates from the top.
    sdl->gl().readPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    argb = uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    return true;
}

bool pushSdlTestEvent(const Window& window, const SdlTestEvent& in) {
    const auto* sdl = dynamic_cast<const SdlWindow*>(&window);
    if (!sdl) return false;
    using Type = SdlTestEvent::Type;
    SDL_Event e{};
    const Uint32 windowId = SDL_GetWindowID(sdl->handle());
    switch (in.type) {
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp:
        e.type = in.type == Type::FingerDown ? SDL_FINGERDOWN
                 : in.type == Type::FingerUp ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
        e.tfinger.fingerId = in.fingerId;
        e.tfinger.x = in.fingerX;
        e.tfinger.y = in.fingerY;
        e.tfinger.windowID = windowId;
        break;
    case Type::MouseMotion:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.which = in.fromTouch ? SDL_TOUCH_MOUSEID : 0;
        e.motion.x = in.x;
        e.motion.y = in.y;
        break;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
        e.type = in.type == Type::MouseButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.which = in.fromTouch ? SDL_TOUCH_MOUSEID : 0;
        e.button.button = static_cast<Uint8>(in.sdlButton);
        e.button.x = in.x;
        e.button.y = in.y;
        break;
    case Type::MouseWheel:
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = in.wheelY;
        e.wheel.direction = in.wheelFlipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        break;
    case Type::KeyDown:
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.state = SDL_PRESSED;
        e.key.repeat = in.repeat ? 1 : 0;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(in.scancode);
        break;
    case Type::Text:
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        std::memcpy(e.text.text, in.text.data(), std::min(in.text.size(), sizeof e.text.text - 1));
        break;
    }
    return SDL_PushEvent(&e) == 1;
}

bool pretendTouchDevice(Window& window) {
    auto* sdl = dynamic_cast<SdlWindow*>(&window);
    if (!sdl) return false;
    sdl->pretendTouchDevice();
    return true;
}

} // namespace plat::testing
