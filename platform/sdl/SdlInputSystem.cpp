// The real keyboard and game controllers: the keyboard state from SDL through the frozen
// scancode table, controllers through SDL's joystick layer scaled to DirectInput's units.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "plat/Input.h"
#include "plat/detail/Acquisition.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {

// The keyboard's state is SDL's, sampled at each read; a key that went down and up again
// between two reads (a short tap on a slow frame) would never be seen down. Such keys are
// latched from SDL's key-down events and read as down once, as the mouse's buttons are.
class SdlKeyboard : public KeyboardDevice {
public:
    explicit SdlKeyboard(const Window& window) : acquisition_(window) { SDL_AddEventWatch(&SdlKeyboard::watch, this); }
    ~SdlKeyboard() override { SDL_DelEventWatch(&SdlKeyboard::watch, this); }
    SdlKeyboard(const SdlKeyboard&) = delete;
    SdlKeyboard& operator=(const SdlKeyboard&) = delete;

    InputResult acquire() override { return acquisition_.acquire(); }
    InputResult unacquire() override { return acquisition_.unacquire(); }
    InputResult readState(uint8_t (&state)[kKeyboardStateSize]) override {
        bool tapped[kScancodeCount] = {};
        std::swap_ranges(std::begin(tapped), std::end(tapped), std::begin(tapped_));
        if (InputResult result = acquisition_.checkRead(); result != DI_OK) return result;
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        std::memset(state, 0, kKeyboardStateSize);
        for (int scancode = 0; scancode < kScancodeCount; ++scancode) {
            if (!tapped[scancode] && !(scancode < count && keys[scancode])) continue;
            if (uint8_t dik = dikFromScancode(scancode)) state[dik] = 0x80;
        }
        return DI_OK;
    }

private:
    // Runs on the thread that pumps SDL's events (the game's).
    static int watch(void* self, SDL_Event* event) {
        if (event->type == SDL_KEYDOWN && !event->key.repeat) {
            const int scancode = event->key.keysym.scancode;
            if (scancode >= 0 && scancode < kScancodeCount) static_cast<SdlKeyboard*>(self)->tapped_[scancode] = true;
        }
        return 0;
    }

    detail::Acquisition acquisition_;
    bool tapped_[kScancodeCount] = {};
};

// SDL reports axes as -32768 .. 32767; DirectInput reports them in the range set on the
// axis (0 .. 65535 until one is set).
struct AxisRange {
    int32_t min = 0;
    int32_t max = 65535;

    int32_t scale(Sint16 raw) const {
        const int64_t span = int64_t(max) - min;
        const int64_t offset = (int64_t(raw) + 32768) * span;
        return static_cast<int32_t>(min + (offset + 32767) / 65535);
    }
};

uint32_t povFromHat(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return kPovCentred;
    }
}

class SdlController : public GameController {
public:
    SdlController(const Window& window, SDL_Joystick* joystick) : acquisition_(window), joystick_(joystick) {}
    ~SdlController() override { SDL_JoystickClose(joystick_); }

    InputResult setAxisRange(JoyAxis axis, int32_t min, int32_t max) override {
        if (min >= max) return DIERR_INVALIDPARAM;
        const int index = static_cast<int>(axis);
        if (index >= SDL_JoystickNumAxes(joystick_)) return DIERR_NOTFOUND;
        ranges_[index] = AxisRange{min, max};
        return DI_OK;
    }
    InputResult acquire() override {
        if (!SDL_JoystickGetAttached(joystick_)) return DIERR_UNPLUGGED;
        return acquisition_.acquire();
    }
    InputResult unacquire() override { return acquisition_.unacquire(); }
    InputResult poll() override {
        if (InputResult result = acquisition_.checkRead(); result != DI_OK) return result;
        SDL_JoystickUpdate();
        return DI_OK;
    }
    InputResult readState(JoyState& state) override {
        if (!SDL_JoystickGetAttached(joystick_)) {
            acquisition_.unacquire();
            return DIERR_INPUTLOST;
        }
        if (InputResult result = acquisition_.checkRead(); result != DI_OK) return result;
        JoyState fresh;
        int32_t* axes[8] = {&fresh.lX,  &fresh.lY,  &fresh.lZ,           &fresh.lRx,
                            &fresh.lRy, &fresh.lRz, &fresh.rglSlider[0], &fresh.rglSlider[1]};
        const int axisCount = std::min(SDL_JoystickNumAxes(joystick_), 8);
        for (int i = 0; i < axisCount; ++i) *axes[i] = ranges_[i].scale(SDL_JoystickGetAxis(joystick_, i));
        const int hatCount = std::max(0, SDL_JoystickNumHats(joystick_));
        for (int i = 0; i < 4; ++i)
            fresh.rgdwPOV[i] = i < hatCount ? povFromHat(SDL_JoystickGetHat(joystick_, i)) : kPovCentred;
        const int buttonCount = std::min(SDL_JoystickNumButtons(joystick_), 32);
        for (int i = 0; i < buttonCount; ++i) fresh.rgbButtons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
        state = fresh;
        return DI_OK;
    }

private:
    detail::Acquisition acquisition_;
    SDL_Joystick* joystick_;
    AxisRange ranges_[8];
};

class SdlInputSystem : public InputSystem {
public:
    explicit SdlInputSystem(const Window& window) : window_(window) {
        // Controllers follow the focus like the keyboard ("foreground" devices).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
        joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    ~SdlInputSystem() override {
        if (joysticks_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    InputResult createKeyboard(std::unique_ptr<KeyboardDevice>& keyboard) override {
        keyboard = std::make_unique<SdlKeyboard>(window_);
        return DI_OK;
    }
    std::vector<ControllerInfo> enumerateControllers() override {
        std::vector<ControllerInfo> found;
        if (!joysticks_) return found;
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            const char* name = SDL_JoystickNameForIndex(i);
            ControllerInfo info;
            info.instanceName = info.productName = name ? name : "";
            info.deviceIndex = i;
            found.push_back(info);
        }
        return found;
    }
    InputResult createController(const ControllerInfo& info, std::unique_ptr<GameController>& controller) override {
        if (!joysticks_) return DIERR_NOTINITIALIZED;
        SDL_Joystick* joystick = SDL_JoystickOpen(info.deviceIndex);
        if (!joystick) return DIERR_DEVICENOTREG;
        controller = std::make_unique<SdlController>(window_, joystick);
        return DI_OK;
    }

private:
    const Window& window_;
    bool joysticks_ = false;
};

} // namespace

namespace detail {

std::unique_ptr<InputSystem> createSdlInputSystem(Window& window, std::string&) {
    return std::make_unique<SdlInputSystem>(window);
}

} // namespace detail

} // namespace plat
