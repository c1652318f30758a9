// The engine's clock service: physical time (seconds since the time keeper was created, from
// the high-resolution counter, calibrated once against the millisecond clock and never
// decreasing) and game time (physical time minus the time discarded while the engine did not
// tick). Every reading of "the current time" in the engine and the game is game time.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class TimeKeeper : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Opens the counter, takes the origins and logs what it found.
    TimeKeeper();
    ~TimeKeeper() override;

    double getPhysicalTime();
    double getTime() { return getPhysicalTime() - discardedTime; }
    // The millisecond clock since the time keeper was created, in seconds.
    double getAbsoluteTime();

    // The engine's time keeper, which every reading of the current game time goes through; the
    // engine installs its own while it lives and clears it (null) before it goes.
    static TimeKeeper* installed();
    static void install(TimeKeeper* keeper);

    // Opens or closes a discarded interval, by the engine's bTickWhilePaused setting.
    void onQOVmodeChange(int oldMode, int newMode) override;
    // The same with the setting given: with tickWhilePaused false, OK to PAUSED opens and
    // PAUSED to OK closes; with it true, PAUSED to FROZEN opens and FROZEN to PAUSED closes.
    void applyModeStep(int oldMode, int newMode, bool tickWhilePaused);

    int64_t counterOrigin = 0;
    int64_t counterFrequency = 0; // 0: no counter; physical time comes from the millisecond clock
    double timerPeriod = 0.0;     // seconds per counter tick
    bool bHasPerformanceCounter = false;
    uint32_t timerGranularity = 0; // milliseconds
    double discardStart = 0.0;
    double discardedTime = 0.0;
    double lastPhysicalTime = 0.0;
    double absoluteTimeOrigin = 0.0; // the millisecond clock at creation, in seconds
    bool bCalibrated = false;
    // The engine's bTickWhilePaused setting, read at every mode step (null: off).
    const bool* tickWhilePaused = nullptr;

private:
    void calibrate(int64_t reading, double elapsed);
};

// The installed time keeper's game time; 0 while none is installed.
double currentGameTime();
