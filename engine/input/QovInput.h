// The engine's input service: keyboard and game controllers read as states once per ticking
// frame, the mouse and touch fed by the window between frames, all in one key-code space, plus
// the pointer entries (one per left-button press or touch contact) that the GUI follows.
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "input/InputEngineState.h"
#include "math/V3.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "plat/Input.h"
#include "plat/Window.h"

class InputPointer;

class QovInput {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // The key-code space: 0 never down; 1..255 keyboard scan codes; four controller slots of
    // 48 codes from 256 (up, down, left, right, 12 unused, 32 buttons); 448..455 names only.
    static constexpr int kKeyCodeCount = 456;
    static constexpr int kMaxJoysticks = 4;
    static constexpr int kMouseButtons = 4;
    static constexpr int kJoystickCodeBase = 256;
    static constexpr int kJoystickCodeStride = 48;
    static constexpr int kJoystickButtonOffset = 16;
    static constexpr int joystickBase(int slot) { return kJoystickCodeBase + kJoystickCodeStride * slot; }

    enum InputMode : int32_t { INPUT_NONE = 0, INPUT_MOUSE = 1, INPUT_TOUCH = 2 };

    // Reads the [QovInput] keys and opens the keyboard and the attached controllers on the
    // engine's window. A failing device set-up is fatal; an engine without a window (tests
    // of the engine object alone) has no devices to open. The newest input service is the
    // installed one until it goes.
    explicit QovInput(const InputEngineState& engine);
    virtual ~QovInput();

    // The engine's input service, null while none exists.
    static QovInput* installed();
    // The engine's frame number, which presses and releases are stamped with.
    int32_t frameNumber() const { return engine_.frameCounter ? *engine_.frameCounter : 0; }
    // The step from OK to PAUSED drops every pointer entry and the mouse-button bytes, so that
    // nothing stays pressed when the frame resumes.
    virtual void onQOVmodeChange(int oldMode, int newMode);

    // The mouse at the middle of the screen, touch mode. Called once the graphics device exists.
    void centerMouse();

    // Once per ticking frame, right after the frame number advanced.
    void poll();

    bool isKeyDown(int code) const;
    bool isKeyHit(int code) const;
    bool isKeyHitBy(int code, int modifierCombination) const;
    bool isKeyDownBy(int code, int modifierCombination) const;
    // The lowest code that went down in the last poll, or the held key when its repeat is due,
    // or 0. The same answer however often it is asked within one frame.
    int getPressedKey();

    // The controller's stick scaled to -1..1 with the dead zone, y up; zero for a slot not in use.
    V3 getJoystickStick(int slot) const;

    bool isMouseButtonPressed(int button) const;
    bool isMouseButtonReleased(int button) const;
    // Where the pointer went in the last poll while mouse button b (0 to 3) was held, in screen
    // coordinates: from where it went down (when that was since the poll before) or else the
    // pointer's place at the poll before, to where it went up (when it is up now) or else the
    // pointer's place now. False, with nothing set, when the button was not held in that time.
    // Unlike mouseDelta it leaves out what the pointer did before the press and after the
    // release when a slow frame took them in with it.
    bool heldPointerSegment(int button, V3& from, V3& to) const;
    // Moves the engine's pointer (and, in mouse mode, the system cursor) to a screen position.
    void setMousePosition(float x, float y, float z);
    // Logs, hides the cursor outside debug use, and tells every object, only on a change.
    void setInputMode(int mode);

    // Raw feeds of the window's hooks.
    void setRawMousePosition(int x, int y);
    void setMouseButtonDown(int button);
    void setMouseButtonUp(int button);
    void addMouseWheel(int delta);

    // The window's feeds, between frames, in window-client coordinates (touch records in
    // hundredths of a desktop pixel). They stamp what they change with the next frame's number.
    void onMouseMove(int x, int y);
    void onMouseButtonDown(int x, int y, int button);
    void onMouseButtonUp(int x, int y, int button);
    void onMouseWheel(int delta);
    void onCharacter(char16_t character);
    void onTouchDown(const plat::TouchRecord& touch);
    void onTouchMove(const plat::TouchRecord& touch);
    void onTouchUp(const plat::TouchRecord& touch);

    // Pointer entries, n counting from 0, the oldest.
    InputPointer* getPointer(int n) const;
    InputPointer* findPointerById(int contactId) const;
    bool isPointerPressed(int n) const;
    bool isPointerReleased(int n) const;
    bool isPointerHeld(int n) const;
    bool isAnyPointerPressed() const;
    bool isAnyPointerReleased() const;
    // An entry that presses at the mouse position on the next frame and releases on the one
    // after: menus activate an item from the keyboard with it.
    void simulateClick();

    WString keyNames[kKeyCodeCount];
    int32_t inputMode = INPUT_NONE;
    int32_t modifiers = 0;
    char16_t typedChar = 0;
    QovBase pointerList;
    V3 mousePos;
    V3 mouseDelta;
    bool bTrackKeyboard = true;
    uint8_t keyState[kKeyCodeCount] = {};
    uint8_t prevKeyState[kKeyCodeCount] = {};
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    double repeatTimer = 0.0;
    int32_t repeatKey = 0;
    bool bTrackJoystick = true;
    int32_t numJoysticks = 0;
    double joystickDeadZone = 0.2;
    plat::JoyState joyState[kMaxJoysticks] = {};
    plat::JoyState prevJoyState[kMaxJoysticks] = {};
    WString joyName[kMaxJoysticks];
    uint8_t mouseDown[kMouseButtons] = {};
    uint8_t prevMouseDown[kMouseButtons] = {};
    int32_t buttonState[kMouseButtons] = {};
    int32_t buttonDownFrame[kMouseButtons] = {-1, -1, -1, -1};
    int32_t rawMouseX = 0;
    int32_t rawMouseY = 0;
    int32_t wheelTotal = 0;

    std::unique_ptr<plat::InputSystem> dxInput;
    std::unique_ptr<plat::KeyboardDevice> keyboardDevice;
    std::unique_ptr<plat::GameController> joystickDevice[kMaxJoysticks];

    // The modifier combination of a keyboard state: Ctrl+Alt 4, Ctrl+Shift 5, Ctrl 2,
    // Alt+Shift 6, Alt 3, Shift 1, none 0 (first match).
    static int modifiersOf(const uint8_t* state);

private:
    plat::Window* engineWindow() const { return engine_.window; }
    // The frame whose poll will see what a feed reports now.
    int32_t nextFrame() const { return frameNumber() + 1; }
    bool debugLocked() const { return !engine_.debugLocked || *engine_.debugLocked; }

    InputEngineState engine_;
    // The window's presses and releases since the last poll, and where they were.
    bool pressSeen_[kMouseButtons] = {};
    bool releaseSeen_[kMouseButtons] = {};
    V3 pressWindowPos_[kMouseButtons];
    V3 releaseWindowPos_[kMouseButtons];
    // What heldPointerSegment answers, made by the poll.
    bool segmentHeld_[kMouseButtons] = {};
    V3 segmentFrom_[kMouseButtons];
    V3 segmentTo_[kMouseButtons];
    void enumerateCallback(const plat::ControllerInfo& device);
    void readJoystick(int slot);
    // The poll's held segments, from the pointer's place at the poll before.
    void heldSegments(const V3& previousPos);
    InputPointer* addPointer(float windowX, float windowY, int contactId);
    void touchToClient(const plat::TouchRecord& touch, int& x, int& y) const;
    // The frame time of the pacing timer, scaled by the debug time keys as the previous poll
    // left them.
    double scaledFrameTime() const;
};
