// Frame pacing timers as due times on the program's one clock. A timer does not need a
// thread of its own: nothing can observe the event except a wait, so a timer "fires" when a
// wait reaches its due time, and one that fell due while nobody waited has set the event.
#include "plat/FrameTimer.h"

#include <algorithm>
#include <atomic>

#include "plat/Clock.h"

namespace plat {

namespace {
std::atomic<bool> timersAvailable{true};

int64_t ticksForMilliseconds(Clock& c, uint32_t ms) { return static_cast<int64_t>(ms) * c.counterFrequency() / 1000; }
} // namespace

TimerCaps timerCaps() { return TimerCaps{1, 1000000}; }

void setOneShotTimersAvailable(bool available) { timersAvailable.store(available); }

bool FrameTimer::startOneShot(uint32_t ms) {
    if (!timersAvailable.load()) return false;
    Clock& c = clock();
    due_.push_back(c.counter() + ticksForMilliseconds(c, ms));
    return true;
}

bool FrameTimer::consumeDue(int64_t now) {
    const auto firstLater = std::remove_if(due_.begin(), due_.end(), [now](int64_t due) { return due <= now; });
    const bool set = firstLater != due_.end();
    due_.erase(firstLater, due_.end());
    return set;
}

WaitResult FrameTimer::wait(uint32_t timeoutMs) {
    Clock& c = clock();
    const int64_t frequency = c.counterFrequency();
    const int64_t deadline = c.counter() + ticksForMilliseconds(c, timeoutMs);
    for (;;) {
        const int64_t now = c.counter();
        if (consumeDue(now)) return WaitResult::Signalled;
        if (now >= deadline) return WaitResult::TimedOut;
        int64_t wakeAt = deadline;
        for (int64_t due : due_) wakeAt = std::min(wakeAt, due);
        // Whole milliseconds, rounded up, so that every pass makes progress.
        const int64_t ticks = wakeAt - now;
        const int64_t ms = frequency > 0 ? (ticks * 1000 + frequency - 1) / frequency : 1;
        c.sleepMilliseconds(static_cast<uint32_t>(std::max<int64_t>(ms, 1)));
    }
}

} // namespace plat
