// The input service: device set-up, the per-frame poll, key repeat, sticks and hats, the
// mouse and touch feeds and the pointer-entry queries.
#include "input/QovInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/Fatal.h"
#include "base/Log.h"
#include "base/ResultName.h"
#include "base/Text.h"
#include "camera/CameraDisplay.h"
#include "config/ConfigKeys.h"
#include "input/InputPointer.h"
#include "object/EngineMode.h"
#include "object/ObjectList.h"
#include "plat/KeyCodes.h"
#include "time/QovTimer.h"
#include "time/TimeKeeper.h"

QOV_RUNTIME_CLASS_ROOT(QovInput, nullptr)

namespace {

constexpr uint8_t kDown = 0x80;

QovInput* installedInput = nullptr;

double inputGameTime() { return currentGameTime(); }

WString resultText(plat::InputResult result) { return resultCodeName(result); }

bool povUp(uint32_t v) { return v <= 5999 || (v >= 30001 && v <= 41999); }
bool povRight(uint32_t v) { return v >= 3001 && v <= 14999; }
bool povDown(uint32_t v) { return v >= 12001 && v <= 23999; }
bool povLeft(uint32_t v) { return v >= 21001 && v <= 32999; }

// In double precision, so that a stick exactly at the dead zone (200 of 1000 at 0.2) reads 0.
float applyDeadZone(double value, double deadZone) {
    double result = 0.0;
    const double magnitude = std::fabs(value);
    if (magnitude > deadZone) {
        result = (magnitude - deadZone) / (1.0 - deadZone);
        if (value < 0.0) result = -result;
    }
    return static_cast<float>(std::clamp(result, -1.0, 1.0));
}

} // namespace

int QovInput::modifiersOf(const uint8_t* state) {
    const bool shift = (state[plat::DIK_LSHIFT] | state[plat::DIK_RSHIFT]) & kDown;
    const bool ctrl = (state[plat::DIK_LCONTROL] | state[plat::DIK_RCONTROL]) & kDown;
    const bool alt = (state[plat::DIK_LMENU] | state[plat::DIK_RMENU]) & kDown;
    if (ctrl && alt) return 4;
    if (ctrl && shift) return 5;
    if (ctrl) return 2;
    if (alt && shift) return 6;
    if (alt) return 3;
    if (shift) return 1;
    return 0;
}

QovInput* QovInput::installed() { return installedInput; }

QovInput::QovInput(const InputEngineState& engine) : engine_(engine) {
    QOV_LOG(u"Starting...");
    for (int i = 0; i < kMaxJoysticks; ++i) joyName[i] = formatString(u"(%d) --", i + 1);

    MemoryIniFile& config = *engine_.config;
    bTrackKeyboard = configBool(config, u"QovInput", u"bTrackKeyboard", bTrackKeyboard);
    bTrackJoystick = configBool(config, u"QovInput", u"bTrackJoystick", bTrackJoystick);
    // A fraction of the full deflection below 1: the stick's scaling divides by 1 - dead zone.
    joystickDeadZone = configDouble(config, u"QovInput", u"joystickDeadZone", joystickDeadZone, 0.0, 0.95);
    // Seconds; a repeat faster than 100 per second is no repeat a player can use.
    repeatRate = configDouble(config, u"QovInput", u"repeatRate", repeatRate, 0.01, 10.0);
    repeatDelay = configDouble(config, u"QovInput", u"repeatDelay", repeatDelay, 0.0, 10.0);

    if (plat::Window* window = engineWindow()) {
        std::string error;
        dxInput = plat::createInputSystem(*window, error);
        if (!dxInput)
            QOV_FAIL_STATEMENT(utf8ToWString(error),
                               u"DirectInput8Create(qov->hAppInstance, DIRECTINPUT_VERSION, IID_IDirectInput8, "
                               u"(LPVOID*)&dxInput, NULL)");
        if (bTrackKeyboard) {
            QOV_LOG(u"Grabbing keyboard.");
            const plat::InputResult result = dxInput->createKeyboard(keyboardDevice);
            if (!plat::inputSucceeded(result) || !keyboardDevice)
                QOV_FAIL_STATEMENT(resultText(result),
                                   u"dxInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, NULL)");
        }
        if (bTrackJoystick) {
            for (const plat::ControllerInfo& device : dxInput->enumerateControllers()) enumerateCallback(device);
            if (numJoysticks == 0) QOV_LOG(u"Did not find any joysticks.");
        }
    }
    QOV_LOG(u"Started.");
    // Only a finished service is installed: a failed start leaves nothing behind.
    installedInput = this;
}

void QovInput::enumerateCallback(const plat::ControllerInfo& device) {
    const WString instanceName = utf8ToWString(device.instanceName);
    const WString productName = utf8ToWString(device.productName);
    QOV_LOG(u"Enumerating joystick: %s (%s)", instanceName, productName);
    if (numJoysticks == kMaxJoysticks) {
        QOV_LOG(u"Too many joysticks.");
        return;
    }
    std::unique_ptr<plat::GameController>& slot = joystickDevice[numJoysticks];
    const plat::InputResult created = dxInput->createController(device, slot);
    if (!plat::inputSucceeded(created) || !slot)
        QOV_FAIL_STATEMENT(
            resultText(created),
            u"dxInput->CreateDevice( devInstance->guidInstance, &(joystickDevice[numJoysticks]), NULL )");
    const bool rangeX = plat::inputSucceeded(slot->setAxisRange(plat::JoyAxis::X, -1000, 1000));
    if (!rangeX) QOV_LOG(u"Error: Can't set range X.");
    const bool rangeY = plat::inputSucceeded(slot->setAxisRange(plat::JoyAxis::Y, -1000, 1000));
    if (!rangeY) QOV_LOG(u"Error: Can't set range Y.");
    if (!rangeX || !rangeY) {
        QOV_LOG(u"Joystick initialization failed. Removing joystick...");
        slot.reset();
        return;
    }
    QOV_LOG(u"Using '%s' as joystick %d.", instanceName, numJoysticks);
    joyName[numJoysticks] = formatString(u"(%d) %s", numJoysticks + 1, productName);
    ++numJoysticks;
}

QovInput::~QovInput() {
    if (installedInput == this) installedInput = nullptr;
    if (dxInput) {
        if (keyboardDevice) {
            keyboardDevice->unacquire();
            keyboardDevice.reset();
        }
        for (auto& device : joystickDevice) {
            if (!device) continue;
            device->unacquire();
            device.reset();
        }
        dxInput.reset();
    }
    pointerList.destroyChildren();
}

void QovInput::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode != EngineMode::MODE_OK || newMode != EngineMode::MODE_PAUSED) return;
    pointerList.destroyChildren();
    std::memset(mouseDown, 0, sizeof mouseDown);
    std::memset(prevMouseDown, 0, sizeof prevMouseDown);
    std::fill(std::begin(segmentHeld_), std::end(segmentHeld_), false);
}

void QovInput::centerMouse() {
    const CameraDisplay& display = CameraDisplay::current();
    mousePos = V3(static_cast<float>(display.screenWidth / 2), static_cast<float>(display.screenHeight / 2), 0.0f);
    setInputMode(INPUT_TOUCH);
}

double QovInput::scaledFrameTime() const {
    double dt = engine_.frameTimer ? engine_.frameTimer->globalClock - engine_.frameTimer->previousGlobalClock : 0.0;
    if (!debugLocked()) {
        if (keyState[plat::DIK_F11] & kDown)
            dt *= 5.0;
        else if (keyState[plat::DIK_F10] & kDown)
            dt /= 10.0;
    }
    return dt;
}

void QovInput::poll() {
    if (repeatTimer <= 0.0) repeatTimer = repeatRate;
    repeatTimer -= scaledFrameTime();

    std::memcpy(prevMouseDown, mouseDown, sizeof mouseDown);
    for (int b = 0; b < kMouseButtons; ++b) {
        mouseDown[b] = buttonState[b] != 0;
        if (buttonState[b] == 2) buttonState[b] = 0;
    }

    std::memcpy(prevKeyState, keyState, sizeof keyState);

    if (bTrackKeyboard && keyboardDevice) {
        uint8_t state[plat::kKeyboardStateSize];
        std::memcpy(state, keyState, sizeof state);
        if (plat::inputSucceeded(keyboardDevice->readState(state))) {
            std::memcpy(keyState, state, sizeof state);
            keyState[0] = 0; // code 0 stands for "no key"
            modifiers = modifiersOf(keyState);
        } else {
            keyboardDevice->acquire();
        }
    }

    pointerList.tick(0.0, 0.0);

    const V3 previousPos = mousePos;
    if (inputMode == INPUT_MOUSE) {
        mousePos = CameraDisplay::current().windowToScreen(static_cast<float>(rawMouseX), static_cast<float>(rawMouseY),
                                                           static_cast<float>(wheelTotal));
    } else if (inputMode == INPUT_TOUCH) {
        if (InputPointer* first = getPointer(0)) mousePos = first->screenPos;
    }
    mouseDelta = V3(mousePos.x - previousPos.x, mousePos.y - previousPos.y, mousePos.z - previousPos.z);
    const CameraDisplay& display = CameraDisplay::current();
    mousePos.x = std::clamp(mousePos.x, 0.0f, static_cast<float>(display.screenWidth));
    mousePos.y = std::clamp(mousePos.y, 0.0f, static_cast<float>(display.screenHeight));
    heldSegments(previousPos);

    if (bTrackJoystick) {
        for (int n = 0; n < numJoysticks; ++n) readJoystick(n);
    }
}

void QovInput::heldSegments(const V3& previousPos) {
    const CameraDisplay& display = CameraDisplay::current();
    // Clamped as the pointer's place is, so that the segments of a drag add up to its way.
    const auto toScreen = [&](const V3& window) {
        const V3 at = display.windowToScreen(window.x, window.y, static_cast<float>(wheelTotal));
        return V3(std::clamp(at.x, 0.0f, static_cast<float>(display.screenWidth)),
                  std::clamp(at.y, 0.0f, static_cast<float>(display.screenHeight)), mousePos.z);
    };
    // A touch has no presses of its own here: its pointer's move is the segment while held.
    const bool mouse = inputMode == INPUT_MOUSE;
    for (int b = 0; b < kMouseButtons; ++b) {
        const bool pressedNow = mouse && pressSeen_[b] && !prevMouseDown[b];
        const bool releasedNow = mouse && releaseSeen_[b] && buttonState[b] == 0;
        segmentHeld_[b] = prevMouseDown[b] || mouseDown[b];
        segmentFrom_[b] = pressedNow ? toScreen(pressWindowPos_[b]) : previousPos;
        segmentTo_[b] = releasedNow ? toScreen(releaseWindowPos_[b]) : mousePos;
        pressSeen_[b] = releaseSeen_[b] = false;
    }
}

bool QovInput::heldPointerSegment(int button, V3& from, V3& to) const {
    if (button < 0 || button >= kMouseButtons || !segmentHeld_[button]) return false;
    from = segmentFrom_[button];
    to = segmentTo_[button];
    return true;
}

void QovInput::readJoystick(int slot) {
    plat::GameController& device = *joystickDevice[slot];
    prevJoyState[slot] = joyState[slot];
    device.poll();
    if (!plat::inputSucceeded(device.readState(joyState[slot]))) {
        device.acquire();
        return;
    }
    uint8_t* codes = keyState + joystickBase(slot);
    const V3 stick = getJoystickStick(slot);
    codes[0] = stick.y > 0.5f ? kDown : 0;
    codes[1] = stick.y < -0.5f ? kDown : 0;
    codes[2] = stick.x < -0.5f ? kDown : 0;
    codes[3] = stick.x > 0.5f ? kDown : 0;
    for (uint32_t pov : joyState[slot].rgdwPOV) {
        if (povUp(pov)) codes[0] = kDown;
        if (povRight(pov)) codes[3] = kDown;
        if (povDown(pov)) codes[1] = kDown;
        if (povLeft(pov)) codes[2] = kDown;
    }
    std::memcpy(codes + kJoystickButtonOffset, joyState[slot].rgbButtons, sizeof joyState[slot].rgbButtons);
}

bool QovInput::isKeyDown(int code) const { return code >= 0 && code < kKeyCodeCount && (keyState[code] & kDown); }

bool QovInput::isKeyHit(int code) const { return isKeyDown(code) && !(prevKeyState[code] & kDown); }

bool QovInput::isKeyHitBy(int code, int modifierCombination) const {
    return isKeyHit(code) && modifiers == modifierCombination;
}

bool QovInput::isKeyDownBy(int code, int modifierCombination) const {
    return isKeyDown(code) && modifiers == modifierCombination;
}

int QovInput::getPressedKey() {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if ((keyState[code] & kDown) && !(prevKeyState[code] & kDown)) {
            repeatKey = code;
            repeatTimer = repeatDelay;
            return code;
        }
    }
    if (isKeyDown(repeatKey) && repeatTimer <= 0.0) return repeatKey;
    return 0;
}

V3 QovInput::getJoystickStick(int slot) const {
    if (slot < 0 || slot >= numJoysticks) return V3();
    const double x = joyState[slot].lX / 1000.0;
    const double y = -joyState[slot].lY / 1000.0;
    return V3(applyDeadZone(x, joystickDeadZone), applyDeadZone(y, joystickDeadZone), 0.0f);
}

bool QovInput::isMouseButtonPressed(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown[button] && !prevMouseDown[button];
}

bool QovInput::isMouseButtonReleased(int button) const {
    return button >= 0 && button < kMouseButtons && !mouseDown[button] && prevMouseDown[button];
}

void QovInput::setMousePosition(float x, float y, float z) {
    mousePos = V3(x, y, z);
    mouseDelta = V3();
    for (int b = 0; b < kMouseButtons; ++b) segmentFrom_[b] = segmentTo_[b] = mousePos;
    if (inputMode != INPUT_MOUSE) return;
    plat::Window* window = engineWindow();
    if (!window) return;
    const V3 client = CameraDisplay::current().screenToWindow(x, y, z);
    window->warpCursor(static_cast<int>(client.x), static_cast<int>(client.y));
}

void QovInput::setInputMode(int mode) {
    if (mode == inputMode) return;
    QOV_LOG(u"Setting input mode to %d", mode);
    inputMode = mode;
    if (debugLocked()) {
        if (plat::Window* window = engineWindow()) window->showCursor(false);
    }
    setMousePosition(mousePos.x, mousePos.y, mousePos.z);
    if (ObjectList* objects = ObjectList::current()) {
        QOV_LOG(u"Notifying %d objects.", objects->count());
        objects->forEach([](QovBase* object) { object->onInputModeChange(); });
    }
}

void QovInput::setRawMousePosition(int x, int y) {
    rawMouseX = x;
    rawMouseY = y;
}

void QovInput::setMouseButtonDown(int button) {
    if (button < 0 || button >= kMouseButtons) return;
    buttonState[button] = 1;
    buttonDownFrame[button] = frameNumber();
}

void QovInput::setMouseButtonUp(int button) {
    if (button < 0 || button >= kMouseButtons) return;
    buttonState[button] = buttonDownFrame[button] == frameNumber() ? 2 : 0;
}

void QovInput::addMouseWheel(int delta) { wheelTotal += delta; }

InputPointer* QovInput::addPointer(float windowX, float windowY, int contactId) {
    auto* entry = new InputPointer();
    entry->lastMoveTime = entry->prevMoveTime = inputGameTime();
    entry->pressFrame = nextFrame();
    entry->contactId = contactId;
    entry->windowPos = V3(windowX, windowY, 0.0f);
    entry->prevWindowPos = entry->pressWindowPos = entry->windowPos;
    pointerList.addChild(entry);
    return entry;
}

void QovInput::touchToClient(const plat::TouchRecord& touch, int& x, int& y) const {
    // Touch positions come in hundredths of a desktop pixel; the division truncates toward 0.
    x = touch.x / 100;
    y = touch.y / 100;
    if (plat::Window* window = engineWindow()) window->screenToClient(x, y);
}

void QovInput::onMouseMove(int x, int y) {
    setInputMode(INPUT_MOUSE);
    setRawMousePosition(x, y);
    InputPointer* first = getPointer(0);
    if (inputMode != INPUT_MOUSE || !first) return;
    first->prevMoveTime = first->lastMoveTime;
    first->lastMoveTime = inputGameTime();
    first->prevWindowPos = first->windowPos;
    first->windowPos.x = static_cast<float>(x);
    first->windowPos.y = static_cast<float>(y);
    first->moveFrame = nextFrame();
}

void QovInput::onMouseButtonDown(int x, int y, int button) {
    setInputMode(INPUT_MOUSE);
    setMouseButtonDown(button);
    if (button >= 0 && button < kMouseButtons) {
        pressSeen_[button] = true;
        pressWindowPos_[button] = V3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    if (button != 0) return;
    pointerList.destroyChildren();
    addPointer(static_cast<float>(x), static_cast<float>(y), 0);
}

void QovInput::onMouseButtonUp(int x, int y, int button) {
    setMouseButtonUp(button);
    if (button >= 0 && button < kMouseButtons) {
        releaseSeen_[button] = true;
        releaseWindowPos_[button] = V3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    // Only the left button's release ends the left press: the entry stands for that press,
    // and ending it on another button's release would make a click the user never made.
    if (button != 0) return;
    InputPointer* first = getPointer(0);
    if (inputMode != INPUT_MOUSE || !first) return;
    first->prevMoveTime = first->lastMoveTime;
    first->lastMoveTime = inputGameTime();
    first->releaseFrame = nextFrame();
    first->windowPos.x = static_cast<float>(x);
    first->windowPos.y = static_cast<float>(y);
    first->contactId = -1;
}

void QovInput::onMouseWheel(int delta) { addMouseWheel(delta); }

void QovInput::onCharacter(char16_t character) { typedChar = character; }

void QovInput::onTouchDown(const plat::TouchRecord& touch) {
    if (InputPointer* previous = findPointerById(touch.id)) {
        // The contact's up never came: the new press with its identifier ends it.
        previous->releaseFrame = nextFrame();
        previous->contactId = -1;
    }
    int x, y;
    touchToClient(touch, x, y);
    setInputMode(INPUT_TOUCH);
    addPointer(static_cast<float>(x), static_cast<float>(y), touch.id);
}

void QovInput::onTouchMove(const plat::TouchRecord& touch) {
    int x, y;
    touchToClient(touch, x, y);
    InputPointer* entry = findPointerById(touch.id);
    if (!entry) return;
    entry->prevMoveTime = entry->lastMoveTime;
    entry->lastMoveTime = inputGameTime();
    entry->prevWindowPos = entry->windowPos;
    entry->moveFrame = nextFrame();
    entry->windowPos.x = static_cast<float>(x);
    entry->windowPos.y = static_cast<float>(y);
}

void QovInput::onTouchUp(const plat::TouchRecord& touch) {
    int x, y;
    touchToClient(touch, x, y);
    InputPointer* entry = findPointerById(touch.id);
    if (!entry) return;
    entry->prevMoveTime = entry->lastMoveTime;
    entry->lastMoveTime = inputGameTime();
    entry->releaseFrame = nextFrame();
    entry->contactId = -1;
    entry->windowPos.x = static_cast<float>(x);
    entry->windowPos.y = static_cast<float>(y);
}

InputPointer* QovInput::getPointer(int n) const {
    if (n < 0) return nullptr;
    for (BasicLink* child = pointerList.firstChild; child; child = child->next)
        if (n-- == 0) return static_cast<InputPointer*>(child);
    return nullptr;
}

InputPointer* QovInput::findPointerById(int contactId) const {
    for (BasicLink* child = pointerList.firstChild; child; child = child->next) {
        auto* entry = static_cast<InputPointer*>(child);
        if (entry->contactId == contactId) return entry;
    }
    return nullptr;
}

bool QovInput::isPointerPressed(int n) const {
    InputPointer* entry = getPointer(n);
    return entry && entry->pressed;
}

bool QovInput::isPointerReleased(int n) const {
    InputPointer* entry = getPointer(n);
    return entry && entry->released;
}

bool QovInput::isPointerHeld(int n) const {
    InputPointer* entry = getPointer(n);
    return entry && entry->held;
}

bool QovInput::isAnyPointerPressed() const {
    for (BasicLink* child = pointerList.firstChild; child; child = child->next)
        if (static_cast<InputPointer*>(child)->pressed) return true;
    return false;
}

bool QovInput::isAnyPointerReleased() const {
    for (BasicLink* child = pointerList.firstChild; child; child = child->next)
        if (static_cast<InputPointer*>(child)->released) return true;
    return false;
}

void QovInput::simulateClick() {
    const V3 client = CameraDisplay::current().screenToWindow(mousePos.x, mousePos.y, mousePos.z);
    InputPointer* entry = addPointer(client.x, client.y, -1);
    entry->releaseFrame = entry->pressFrame;
}
