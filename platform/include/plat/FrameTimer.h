// The frame pacing timer: a one-shot timer that sets an auto-reset event when it falls due,
// and a wait on that event with a time-out. It runs on plat::clock(), so the headless fake
// clock drives every branch of the pacing (a wait "sleeps" by advancing the fake clock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Resolution range of the timers, in milliseconds.
struct TimerCaps {
    uint32_t periodMin;
    uint32_t periodMax;
};

// {1, 1000000}: the timers here are due times on the monotonic clock with millisecond
// resolution; there is no system-wide resolution to raise or lower.
TimerCaps timerCaps();

// The outcomes of a wait, numbered as the engine's pacing code tests them.
enum class WaitResult : uint32_t {
    Signalled = 0,    // the event was set (by a timer that fell due), and is consumed
    Abandoned = 0x80, // never produced here; kept so the caller's table stays complete
    TimedOut = 0x102, // the time-out passed with the event not set
};

class FrameTimer {
public:
    FrameTimer() = default;
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // Arms a one-shot timer due `ms` milliseconds from now. A timer is never cancelled: one
    // that a wait timed out on stays armed and sets the event when it falls due, which ends
    // the next wait early (at once when it is already due). Returns false when no timer can
    // be armed; the caller then sleeps instead. Main thread.
    bool startOneShot(uint32_t ms);

    // Blocks until the event is set or `timeoutMs` milliseconds pass. The event is
    // auto-reset: every timer already due when the wait looks counts as one setting, and
    // the wait consumes it. Main thread.
    WaitResult wait(uint32_t timeoutMs);

    // Timers armed and not yet consumed (for tests and diagnostics).
    size_t pendingTimers() const { return due_.size(); }

private:
    // Removes every timer due at `now`; true when there was one (the event was set).
    bool consumeDue(int64_t now);

    std::vector<int64_t> due_; // due times in ticks of plat::clock().counter()
};

// Test switch: whether startOneShot can arm timers (true at start). With false the engine's
// fall-back of sleeping the delay is exercised.
void setOneShotTimersAvailable(bool available);

} // namespace plat
