#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineTestEnvironment.h"
#include "core/Qov.h"
#include "plat/FrameTimer.h"
#include "time/TimeKeeper.h"

namespace {

class QovTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.writeStaticConfig();
        engine = std::make_unique<Qov>(nullptr, nullptr);
    }

    double now() { return engine->pTimeKeeper->getTime(); }

    int warnings() {
        const std::string log = env.dataFile("RaxVesperil.log");
        const std::string warning = "QovTimer::wait(): Warning: WaitForSingleObject timed out!\r\n";
        int n = 0;
        for (size_t at = log.find(warning); at != std::string::npos; at = log.find(warning, at + 1)) ++n;
        return n;
    }

    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};

} // namespace

TEST_F(QovTimerTest, WaitsOutTheRestOfThePeriodInWholeMilliseconds) {
    QovTimer& timer = engine->timer;
    const struct {
        double period;
        double frameWork; // seconds the frame took before its wait
        double expectedWait;
    } cases[] = {
        {0.0169, 0.0, 0.016},   // 16.9 ms waits 16 ms and ends early
        {0.0169, 0.005, 0.011}, // the frame's own time counts against the period
        {0.016, 0.030, 0.0},    // a long frame does not wait; its lateness shows in accuracy
        {0.0, 0.004, 0.0},      // no period: no wait
        {-0.5, 0.004, 0.0},
    };
    for (const auto& c : cases) {
        timer.setPeriod(c.period);
        EXPECT_EQ(timer.globalClock, now());
        EXPECT_EQ(timer.previousGlobalClock, timer.globalClock);
        const double stamp = timer.globalClock;
        env.clock->advanceSeconds(c.frameWork);
        timer.wait();
        EXPECT_NEAR(timer.globalClock - stamp, c.frameWork + c.expectedWait, 1e-9) << c.period << " " << c.frameWork;
        EXPECT_NEAR(timer.accuracy, c.frameWork + c.expectedWait - c.period, 1e-9);
        EXPECT_EQ(timer.previousGlobalClock, stamp);
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(QovTimerTest, APeriodAboveOneSecondPacesAboutOnceASecondWithOneWarning) {
    QovTimer& timer = engine->timer;
    timer.setPeriod(2.0);
    const double start = timer.globalClock;
    // The first wait times out after 1000 ms; its timer stays armed and ends the next wait
    // early, and so on.
    for (int frame = 1; frame <= 3; ++frame) {
        timer.wait();
        EXPECT_NEAR(timer.globalClock - start, frame * 1.0, 2e-3) << frame; // whole milliseconds
        EXPECT_EQ(timer.hEvent->pendingTimers(), 1u);
    }
    EXPECT_EQ(warnings(), 1);
}

TEST_F(QovTimerTest, SleepsWhenNoTimerCanBeArmedOrOnWindows95) {
    QovTimer& timer = engine->timer;
    timer.setPeriod(2.0);
    plat::setOneShotTimersAvailable(false);
    timer.wait();
    plat::setOneShotTimersAvailable(true);
    EXPECT_NEAR(timer.globalClock - timer.previousGlobalClock, 2.0, 2e-3);

    timer.bSleepOnly = true; // as the engine sets it on Windows95
    timer.wait();
    EXPECT_NEAR(timer.globalClock - timer.previousGlobalClock, 2.0, 2e-3);
    EXPECT_EQ(timer.hEvent->pendingTimers(), 0u);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(QovTimerTest, AChangeOfPeriodRestartsBothStamps) {
    QovTimer& timer = engine->timer;
    timer.wait();
    env.clock->advanceSeconds(0.7);
    timer.setPeriod(0.05);
    EXPECT_EQ(timer.previousGlobalClock, now());
    EXPECT_EQ(timer.globalClock, now());
    timer.wait();
    EXPECT_NEAR(timer.globalClock - timer.previousGlobalClock, 0.05, 1e-9);
}
