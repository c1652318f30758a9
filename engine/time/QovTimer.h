// Frame pacing and the engine's frame clock: each ticking frame ends by waiting out the rest
// of the frame period, and the game-time stamps of the ends of the last two frames give the
// frame time that the frame, every screen and the key repeat use.
#pragma once

#include <memory>

#include "plat/FrameTimer.h"

class QovTimer {
public:
    // The four times are 0; the event (the platform's frame timer) is created.
    QovTimer();
    ~QovTimer();

    QovTimer(const QovTimer&) = delete;
    QovTimer& operator=(const QovTimer&) = delete;

    // Sets the period and restarts both stamps at the current game time, so that no frame
    // time spans the change. The engine's constructor uses it for its time base (0.001 s).
    void setPeriod(double seconds);

    // Waits until one period after the last stamp (not at all when that has passed), then
    // takes the next stamp. A wait never blocks longer than about one second: a period
    // above that gives a warning and frames about once a second.
    void wait();

    double accuracy = 0.0; // seconds by which the last wait ended after its target
    double globalClock = 0.0;
    double previousGlobalClock = 0.0;
    double period = 0.0;
    std::unique_ptr<plat::FrameTimer> hEvent;
    // Waits with a plain sleep instead of the frame timer (systems whose timers are too
    // coarse; the engine sets it from the operating system it found).
    bool bSleepOnly = false;
};
