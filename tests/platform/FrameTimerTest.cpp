#include <gtest/gtest.h>

#include "ScopedFakeClock.h"
#include "plat/FrameTimer.h"

namespace {
int64_t elapsedMs(ScopedFakeClock& clock, int64_t startTicks) { return (clock->counter() - startTicks) / 1000000; }
} // namespace

TEST(FrameTimer, AWaitEndsWhenTheTimerFallsDueOrAtTheTimeOut) {
    ScopedFakeClock clock;
    plat::FrameTimer timer;
    int64_t start = clock->counter();
    ASSERT_TRUE(timer.startOneShot(16));
    EXPECT_EQ(timer.wait(1000), plat::WaitResult::Signalled);
    EXPECT_EQ(elapsedMs(clock, start), 16);
    EXPECT_EQ(timer.pendingTimers(), 0u);

    // A timer beyond the time-out is not cancelled: it ends the next wait early.
    start = clock->counter();
    timer.startOneShot(1500);
    EXPECT_EQ(timer.wait(1000), plat::WaitResult::TimedOut);
    EXPECT_EQ(elapsedMs(clock, start), 1000);
    timer.startOneShot(800);
    EXPECT_EQ(timer.wait(1000), plat::WaitResult::Signalled);
    EXPECT_EQ(elapsedMs(clock, start), 1500);
    EXPECT_EQ(timer.pendingTimers(), 1u);
    EXPECT_EQ(timer.wait(1000), plat::WaitResult::Signalled);
    EXPECT_EQ(elapsedMs(clock, start), 1800);
}

TEST(FrameTimer, TimersThatFellDueMeanwhileSetTheEventOnce) {
    ScopedFakeClock clock;
    plat::FrameTimer timer;
    timer.startOneShot(5);
    timer.startOneShot(7);
    clock->advanceMilliseconds(10);
    const int64_t start = clock->counter();
    EXPECT_EQ(timer.wait(1000), plat::WaitResult::Signalled);
    EXPECT_EQ(clock->counter(), start);
    // The event is auto-reset: the second timer's setting was the same one.
    EXPECT_EQ(timer.wait(20), plat::WaitResult::TimedOut);
    EXPECT_EQ(elapsedMs(clock, start), 20);
}

TEST(FrameTimer, TheTestSwitchTakesTimersAway) {
    ScopedFakeClock clock;
    plat::FrameTimer timer;
    plat::setOneShotTimersAvailable(false);
    EXPECT_FALSE(timer.startOneShot(5));
    plat::setOneShotTimersAvailable(true);
    EXPECT_TRUE(timer.startOneShot(5));
    EXPECT_EQ(plat::timerCaps().periodMin, 1u);
}
