// Time keeping on the platform clock. The counter is calibrated once against the
// millisecond clock after five seconds, and a reading below the last one is held at the last
// value, so neither clock ever runs backwards.
#include "time/TimeKeeper.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "object/EngineMode.h"
#include "plat/Clock.h"
#include "plat/FrameTimer.h"
#include "util/Sleep.h"

QOV_RUNTIME_CLASS_ROOT(TimeKeeper, nullptr)

// The calibration's and the mode steps' lines name the public operations that run them.
#define LOG_AS(function, ...) logMessage(function, formatString(__VA_ARGS__))

namespace {
double millisecondClockSeconds() { return static_cast<double>(plat::clock().milliseconds()) / 1000.0; }
} // namespace

TimeKeeper::TimeKeeper() {
    QOV_LOG(u"Starting...");
    const plat::TimerCaps caps = plat::timerCaps();
    QOV_LOG(u"Multimedia timer granularity: wPeriodMin=%d", caps.periodMin);
    QOV_LOG(u"Multimedia timer granularity: wPeriodMax=%d", caps.periodMax);
    timerGranularity = std::min(std::max<uint32_t>(caps.periodMin, 1), caps.periodMax);
    QOV_LOG(u"Using a timer granularity of %d ms.", timerGranularity);

    counterFrequency = plat::clock().counterFrequency();
    if (counterFrequency == 0) {
        QOV_LOG(u"QueryPerformanceFrequency failed (no high-performance counter available).");
    } else {
        QOV_LOG(u"Created high performance counter, %I64d Hz.", counterFrequency);
        bHasPerformanceCounter = true;
        timerPeriod = 1.0 / static_cast<double>(counterFrequency);
        counterOrigin = plat::clock().counter();
    }
    absoluteTimeOrigin = millisecondClockSeconds();

    sleepMilliseconds(1);
    const double expected = getTime() + 0.001;
    sleepMilliseconds(1);
    const double accuracy = (getTime() - expected) * 1000.0;
    QOV_LOG(u"sleep() accuracy: %.3lf ms.", accuracy);
    QOV_LOG(u"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);
    QOV_LOG(u"Started.");
}

// The platform's timers need no system-wide resolution, so there is no period to end.
TimeKeeper::~TimeKeeper() = default;

double TimeKeeper::getAbsoluteTime() {
    double seconds = millisecondClockSeconds() - absoluteTimeOrigin;
    // The 32-bit millisecond clock wrapped once since the origin.
    if (seconds < 0.0) seconds += 4294967.296;
    return seconds;
}

double TimeKeeper::getPhysicalTime() {
    double elapsed;
    if (bHasPerformanceCounter) {
        const int64_t reading = plat::clock().counter();
        elapsed = static_cast<double>(reading - counterOrigin) * timerPeriod;
        if (elapsed > 5.0 && !bCalibrated) calibrate(reading, elapsed);
    } else {
        elapsed = getAbsoluteTime();
    }
    const double result = std::max(elapsed, lastPhysicalTime);
    lastPhysicalTime = result;
    return result;
}

void TimeKeeper::calibrate(int64_t reading, double elapsed) {
    LOG_AS("TimeKeeper::getPhysicalTime", u"Calibrating timerPeriod...");
    const double absolute = getAbsoluteTime();
    LOG_AS("TimeKeeper::getPhysicalTime", u"getAbsoluteTime() delta: %.9lf", absolute);
    LOG_AS("TimeKeeper::getPhysicalTime", u"QueryPerformanceCounter() delta: %.9lf", elapsed);
    // A millisecond clock that has not moved gives no measure of the drift (and nothing to
    // divide by): the counter is then left as it is.
    const double drift = absolute > 0.0 ? (elapsed - absolute) / absolute : 0.0;
    LOG_AS("TimeKeeper::getPhysicalTime", u"QueryPerformanceCounter() drift: %.9lf%%", drift * 100.0);
    if (std::fabs(drift) > 0.02) {
        LOG_AS("TimeKeeper::getPhysicalTime", u"WARNING: Skew is too great. Calibrating...");
        const int64_t hpcDrift = static_cast<int64_t>(static_cast<double>(counterFrequency) * (elapsed * drift));
        LOG_AS("TimeKeeper::getPhysicalTime", u"HPCdrift: %I64d", hpcDrift);
        const double scale = absolute / elapsed;
        LOG_AS("TimeKeeper::getPhysicalTime", u"Period scaling factor: %.6lf", scale);
        counterOrigin -= hpcDrift;
        timerPeriod *= scale;
        LOG_AS("TimeKeeper::getPhysicalTime", u"QueryPerformanceCounter() delta (after adjustment): %.9lf",
               static_cast<double>(reading - counterOrigin) * timerPeriod);
    }
    bCalibrated = true;
}

namespace {
TimeKeeper* installedKeeper = nullptr;
} // namespace

TimeKeeper* TimeKeeper::installed() { return installedKeeper; }
void TimeKeeper::install(TimeKeeper* keeper) { installedKeeper = keeper; }

double currentGameTime() { return installedKeeper ? installedKeeper->getTime() : 0.0; }

void TimeKeeper::onQOVmodeChange(int oldMode, int newMode) {
    applyModeStep(oldMode, newMode, tickWhilePaused && *tickWhilePaused);
}

void TimeKeeper::applyModeStep(int oldMode, int newMode, bool tickWhilePaused) {
    const int opensFrom = tickWhilePaused ? EngineMode::MODE_PAUSED : EngineMode::MODE_OK;
    const int opensTo = tickWhilePaused ? EngineMode::MODE_FROZEN : EngineMode::MODE_PAUSED;
    if (oldMode == opensFrom && newMode == opensTo) {
        discardStart = getPhysicalTime();
        LOG_AS("TimeKeeper::onQOVmodeChange", u"Starting to discard time at %.3lf.", discardStart);
    } else if (oldMode == opensTo && newMode == opensFrom) {
        discardedTime += getPhysicalTime() - discardStart;
        LOG_AS("TimeKeeper::onQOVmodeChange", u"Discarded time is now %.3lf.", discardedTime);
    }
}
