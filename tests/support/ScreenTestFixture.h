// A whole engine on the recording graphics backend in an 800 x 480 window, with helpers that
// set the keyboard state and the frame clock a screen reads in its tick.
#pragma once

#include <cstring>
#include <initializer_list>

#include "GraphicsTestFixture.h"
#include "input/QovInput.h"

class ScreenTestFixture : public GraphicsTestFixture {
protected:
    void SetUp() override {
        recorder().workArea = plat::GfxRect{0, 0, 1920, 1040}; // room for the whole window
        start("videoModeWidth=800\r\nbFullScreen=No\r\n");
    }

    static QovInput& input() { return *qov->pQovInput; }

    // The keys held in this poll and in the previous one; every other key is up.
    static void setKeys(std::initializer_list<int> down, std::initializer_list<int> downBefore = {}) {
        std::memset(input().keyState, 0, sizeof input().keyState);
        std::memset(input().prevKeyState, 0, sizeof input().prevKeyState);
        for (int code : down) input().keyState[code] = 0x80;
        for (int code : downBefore) input().prevKeyState[code] = 0x80;
    }

    // The frame pacing timer's stamps as a frame of `seconds` leaves them (from 0, so that the
    // frame time is exact).
    static void setFrameTime(double seconds) {
        qov->timer.previousGlobalClock = 0.0;
        qov->timer.globalClock = seconds;
    }
};
