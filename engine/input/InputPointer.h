// One pointer entry: a press of the left mouse button or one touch contact, from the frame it
// goes down until the frame after it goes up. The window's feeds stamp it with frame numbers;
// the input poll ticks it once per frame, which turns the stamps into pressed, held and
// released frames (and clicked, when it was not dragged).
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/QovBase.h"

class InputPointer : public QovBase {
public:
    enum State : int32_t { WAITING = 0, PRESSED = 1, HELD = 2, RELEASED = 3 };
    // Window-client units the pointer must move from its press point before it counts as a
    // drag (and its release stops being a click).
    static constexpr float kDragDistance = 20.0f;
    // Below this speed (screen units per second) a move has no velocity.
    static constexpr float kMinimumVelocity = 10.0f;
    // Frames without a move after which the velocity reads zero.
    static constexpr int kVelocityFrames = 10;

    InputPointer();
    ~InputPointer() override;

    void tick(double time, double dt) override;
    void onStateChange() override;

    // The running number of this entry, from a process-wide counter.
    uint32_t id;
    V3 pressWindowPos;
    V3 windowPos;
    V3 prevWindowPos;
    V3 pressScreenPos;
    V3 screenPos;
    V3 screenDelta;
    V3 velocity;
    double lastMoveTime = 0.0;
    double prevMoveTime = 0.0;
    QovBase* owner = nullptr; // set by game code: the GUI object that claimed the press
    int32_t tag = 0;          // set by game code to tell entries apart
    int32_t contactId = 0;    // the touch contact; 0 for a held mouse press; -1 once ended
    int32_t pressFrame = -1;
    int32_t releaseFrame = -1;
    int32_t moveFrame = -1;
    uint8_t pressed = 0;
    uint8_t released = 0;
    uint8_t held = 0;
    uint8_t clicked = 0;
    uint8_t dragged = 0;
};
