// Keyboard and game controllers read as states once per frame, in DirectInput's shape and
// units: the keyboard as 256 scan-code bytes (plat/KeyCodes.h, bit 7 set = down), each
// controller as a DIJOYSTATE record (axes in the range set on them, point-of-view hats in
// hundredths of a degree, 32 buttons), results as DirectInput's HRESULT values.
// Devices follow DirectInput's foreground cooperative level: they are acquired only while
// the window has the input focus and lose the acquisition when it goes.
// Every method runs on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Window;

// DirectInput result codes, with DirectInput's numeric values.
using InputResult = int32_t;
constexpr InputResult DI_OK = 0;
constexpr InputResult DI_NOEFFECT = 1; // S_FALSE: nothing to do (e.g. polling a device that needs none)
constexpr InputResult DIERR_UNSUPPORTED = static_cast<InputResult>(0x80004001);  // E_NOTIMPL
constexpr InputResult DIERR_NOINTERFACE = static_cast<InputResult>(0x80004002);  // E_NOINTERFACE
constexpr InputResult DIERR_GENERIC = static_cast<InputResult>(0x80004005);      // E_FAIL
constexpr InputResult DIERR_DEVICENOTREG = static_cast<InputResult>(0x80040154); // REGDB_E_CLASSNOTREG
constexpr InputResult DIERR_UNPLUGGED = static_cast<InputResult>(0x80040209);
constexpr InputResult DIERR_NOTFOUND = static_cast<InputResult>(0x80070002);        // also DIERR_OBJECTNOTFOUND
constexpr InputResult DIERR_OTHERAPPHASPRIO = static_cast<InputResult>(0x80070005); // E_ACCESSDENIED
constexpr InputResult DIERR_NOTACQUIRED = static_cast<InputResult>(0x8007000C);
constexpr InputResult DIERR_OUTOFMEMORY = static_cast<InputResult>(0x8007000E); // E_OUTOFMEMORY
constexpr InputResult DIERR_NOTINITIALIZED = static_cast<InputResult>(0x80070015);
constexpr InputResult DIERR_INPUTLOST = static_cast<InputResult>(0x8007001E);
constexpr InputResult DIERR_INVALIDPARAM = static_cast<InputResult>(0x80070057); // E_INVALIDARG
constexpr InputResult DIERR_ACQUIRED = static_cast<InputResult>(0x800700AA);

constexpr bool inputSucceeded(InputResult result) { return result >= 0; }

// The name of a result code as error messages print it ("DIERR_NOTACQUIRED"), or null
// for a code not listed above.
const char16_t* inputResultName(InputResult result);

// Size of the keyboard state: one byte per scan code.
constexpr int kKeyboardStateSize = 256;

// The real backend's keyboard numbering: SDL scancodes (USB HID usage numbers), 0 to
// kScancodeCount - 1. dikFromScancode maps one to its DirectInput scan code (0 for a key
// that has none, and for numbers out of range). The mapping never changes.
constexpr int kScancodeCount = 512;
uint8_t dikFromScancode(int scancode);

// DIJOYSTATE: 80 bytes, field for field.
struct JoyState {
    int32_t lX = 0, lY = 0, lZ = 0;    // axes
    int32_t lRx = 0, lRy = 0, lRz = 0; // rotation axes
    int32_t rglSlider[2] = {0, 0};
    uint32_t rgdwPOV[4] = {0, 0, 0, 0}; // hundredths of a degree clockwise from up, kPovCentred when centred
    uint8_t rgbButtons[32] = {};        // 0x80 = down
};
static_assert(sizeof(JoyState) == 80, "JoyState has DIJOYSTATE's layout");

constexpr uint32_t kPovCentred = 0xFFFFFFFFu;

enum class JoyAxis { X, Y, Z, Rx, Ry, Rz, Slider0, Slider1 };

class KeyboardDevice {
public:
    virtual ~KeyboardDevice() = default;
    // Acquires the device: DI_OK, or DIERR_OTHERAPPHASPRIO while the window lacks the focus.
    virtual InputResult acquire() = 0;
    virtual InputResult unacquire() = 0;
    // Fills the 256 bytes with the current state. Fails with DIERR_NOTACQUIRED when not
    // acquired and DIERR_INPUTLOST when the acquisition was lost (the focus went); the
    // bytes are then left as they were.
    virtual InputResult readState(uint8_t (&state)[kKeyboardStateSize]) = 0;
};

class GameController {
public:
    virtual ~GameController() = default;
    // Sets the range an axis reports (DirectInput's DIPROP_RANGE); the default is
    // 0 .. 65535. DIERR_INVALIDPARAM when min is not below max, DIERR_NOTFOUND (or a
    // scripted failure) when the device cannot range the axis.
    virtual InputResult setAxisRange(JoyAxis axis, int32_t min, int32_t max) = 0;
    // Same acquisition rules as the keyboard; acquire also fails with DIERR_UNPLUGGED once
    // the controller is gone.
    virtual InputResult acquire() = 0;
    virtual InputResult unacquire() = 0;
    // Fetches fresh data from the device (DI_NOEFFECT when it needs no polling).
    virtual InputResult poll() = 0;
    // The current state in DirectInput's units; on failure (as the keyboard, or
    // DIERR_INPUTLOST once the controller is unplugged) the record is left as it was.
    virtual InputResult readState(JoyState& state) = 0;
};

// One attached game controller found by enumerateControllers.
struct ControllerInfo {
    std::string instanceName; // UTF-8
    std::string productName;  // UTF-8
    int deviceIndex = 0;      // the backend's own index, for createController
};

// The input interface: creates the devices. Devices must be destroyed before the input
// system, and the input system before the window it was made for.
class InputSystem {
public:
    virtual ~InputSystem() = default;
    // Creates the system keyboard, not yet acquired.
    virtual InputResult createKeyboard(std::unique_ptr<KeyboardDevice>& keyboard) = 0;
    // The game controllers attached now, in the system's order.
    virtual std::vector<ControllerInfo> enumerateControllers() = 0;
    // Opens one enumerated controller, not yet acquired.
    virtual InputResult createController(const ControllerInfo& info, std::unique_ptr<GameController>& controller) = 0;
};

// The input system of the backend chosen by plat::backend(), reading the devices for the
// given window (which must come from the same backend and outlive it). Null with a
// reason in `error` when the backend cannot provide one.
std::unique_ptr<InputSystem> createInputSystem(Window& window, std::string& error);

} // namespace plat
