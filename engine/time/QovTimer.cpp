// The frame pacing wait on the platform's one-shot frame timer, with a one-second guard.
#include "time/QovTimer.h"

#include <cmath>
#include <cstdint>

#include "base/Fatal.h"
#include "base/Log.h"
#include "time/TimeKeeper.h"
#include "util/Sleep.h"

namespace {
double gameTime() { return currentGameTime(); }
} // namespace

QovTimer::QovTimer() : hEvent(std::make_unique<plat::FrameTimer>()) {}

QovTimer::~QovTimer() = default;

void QovTimer::setPeriod(double seconds) {
    period = seconds;
    globalClock = previousGlobalClock = gameTime();
}

void QovTimer::wait() {
    const double target = globalClock + period;
    const double remaining = target - gameTime();
    if (remaining > 0.0) {
        const double milliseconds = std::trunc(remaining * 1000.0);
        const uint32_t ms = milliseconds < 4294967295.0 ? static_cast<uint32_t>(milliseconds) : 0xFFFFFFFFu;
        if (bSleepOnly) {
            sleepMilliseconds(ms);
        } else if (!hEvent->startOneShot(ms)) {
            sleepMilliseconds(ms);
        } else {
            const plat::WaitResult result = hEvent->wait(1000);
            switch (result) {
            case plat::WaitResult::Signalled:
            case plat::WaitResult::Abandoned:
                break;
            case plat::WaitResult::TimedOut:
                QOV_LOG(u"Warning: WaitForSingleObject timed out!");
                break;
            default:
                QOV_ERROR(formatString(u"Unknown result %08x", static_cast<uint32_t>(result)));
            }
        }
    }
    const double now = gameTime();
    accuracy = now - target;
    previousGlobalClock = globalClock;
    globalClock = now;
}
