// The script and the recordings of the headless window and input backends. A test (or the
// headless program run) queues window events and input-state changes for numbered idle
// passes; the headless window applies them as the main loop takes its events, so the frame
// of pass n sees exactly what was scripted up to pass n. What the program does to the window
// (cursor, warps, clears, presents, URLs) is recorded here for the test to inspect.
//
// Idle passes: the main loop takes events until Window::pollEvent answers false, then runs
// one frame. Every false answer starts the next pass: the first one starts pass 0. The
// items queued for pass n are applied, in the order they were queued, by the pollEvent calls
// just before pass n begins; items for a pass already begun apply at the next pollEvent.
// Main thread only. The script outlives windows, so a test may script before the program
// creates its window and inspect the recordings after it is gone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plat/Input.h"
#include "plat/Window.h"

namespace plat {

class HeadlessScript {
public:
    // The one script of the process.
    static HeadlessScript& get();

    // Forgets every queued item, state and recording; back to the start state: no pass
    // begun, the window focused, no touch device, no controllers, the cursor visible.
    void reset();

    // The pass whose frame runs now; -1 before the first.
    int currentPass() const { return pass_; }

    // --- Window events for pass n.
    void event(int pass, const WindowEvent& event);
    // Sets the focus (what isForeground answers) and reports FocusGained or FocusLost.
    void focus(int pass, bool focused);
    void close(int pass);
    void mouseMove(int pass, int x, int y);
    void mouseButtonDown(int pass, int x, int y, int button);
    void mouseButtonUp(int pass, int x, int y, int button);
    void mouseWheel(int pass, int delta);
    // One touch message; like the system's, it delivers at most kMaxTouchRecords contacts
    // and drops the rest.
    void touch(int pass, const std::vector<TouchRecord>& records);

    // --- Typing and keyboard state for pass n (keys by DirectInput scan code).
    // Queues the text's UTF-16 units for takeCharacter.
    void text(int pass, const std::string& utf8);
    // The key goes down in the keyboard state; Backspace, Tab, Enter and Escape also queue
    // their character, as a real key press does.
    void keyDown(int pass, int dik);
    // An auto-repeat of a held key: only the character, the state stays down.
    void keyRepeat(int pass, int dik);
    void keyUp(int pass, int dik);

    // --- Game controllers.
    // Adds an attached controller; returns its index (its place in the enumeration).
    int addController(const std::string& instanceName, const std::string& productName);
    // Makes setAxisRange fail for that axis of that controller (DIERR_NOTFOUND).
    void failAxisRange(int controller, JoyAxis axis);
    // The controller's state from pass n on, returned as given by every successful read
    // (write it in the units the program's axis ranges ask for).
    void controllerState(int pass, int controller, const JoyState& state);

    // --- Failures.
    // The next keyboard read fails with the result (and loses the acquisition).
    void failNextKeyboardRead(InputResult result = DIERR_INPUTLOST);
    void failNextControllerRead(int controller, InputResult result = DIERR_INPUTLOST);
    // Every window creation fails with this reason until reset.
    void failWindowCreation(const std::string& reason);

    // --- Facts of the (fake) machine, effective at once.
    void setForeground(bool focused) { foreground_ = focused; }
    // Whether windows created from now on report a touch device.
    void setTouchAvailable(bool available) { touchAvailable_ = available; }

    // --- Recordings.
    struct Recording {
        std::string title;         // of the last window created
        int x = 0, y = 0;          // its desktop position (createWindow, then setPosition)
        int width = 0, height = 0; // its client size
        bool cursorVisible = true;
        std::vector<std::pair<int, int>> cursorWarps; // client positions, in order
        uint32_t clearColour = 0;                     // last clear()
        int clears = 0;
        int presents = 0;
        int closesPosted = 0;
        std::vector<std::string> openedUrls; // URLs that openUrl let through
        int windowsCreated = 0;
    };
    const Recording& recorded() const { return recording_; }

    // --- For the headless backends only.
    struct Item {
        enum class Kind { Event, Focus, Text, KeyDown, KeyRepeat, KeyUp, Controller };
        Kind kind = Kind::Event;
        WindowEvent event;
        bool focused = false;
        std::string text;
        int code = 0; // DIK for keys, controller index for Controller
        JoyState state;
    };
    struct FakeController {
        ControllerInfo info;
        JoyState state;
        bool failRange[8] = {};
        InputResult failNextRead = DI_OK;
    };
    // Takes the next item due before pass currentPass() + 1; false when none is left.
    bool takeDueItem(Item& item);
    // Starts the next pass.
    void beginPass() { ++pass_; }
    bool foreground() const { return foreground_; }
    bool touchAvailable() const { return touchAvailable_; }
    const std::string& windowFailure() const { return windowFailure_; }
    uint8_t (&keyState())[kKeyboardStateSize] { return keyState_; }
    InputResult takeKeyboardFailure() { return std::exchange(keyboardFailure_, DI_OK); }
    std::vector<FakeController>& controllers() { return controllers_; }
    Recording& recording() { return recording_; }

private:
    HeadlessScript() = default;
    void queue(int pass, Item item);

    int pass_ = -1;
    std::multimap<int, Item> items_; // equal passes keep their queueing order
    bool foreground_ = true;
    bool touchAvailable_ = false;
    std::string windowFailure_;
    uint8_t keyState_[kKeyboardStateSize] = {};
    InputResult keyboardFailure_ = DI_OK;
    std::vector<FakeController> controllers_;
    Recording recording_;
};

} // namespace plat
