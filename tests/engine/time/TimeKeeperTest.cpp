#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "core/Qov.h"
#include "time/TimeKeeper.h"

namespace {

// A fake clock whose counter runs at rate num/den of the millisecond clock, at 2^30 ticks
// per second, so that counter times are exact binary fractions. A frequency of 0 stands for
// a machine without a counter; an offset moves the counter back.
class SkewedClock : public plat::FakeClock {
public:
    SkewedClock(int64_t num, int64_t den, int64_t frequency = int64_t(1) << 30)
        : num_(num), den_(den), frequency_(frequency) {}
    int64_t counter() override {
        const __int128 ticks = static_cast<__int128>(FakeClock::counter()) * frequency_ / 1000000000;
        return static_cast<int64_t>(ticks * num_ / den_) + offset;
    }
    int64_t counterFrequency() override { return frequency_; }

    int64_t offset = 0;

private:
    int64_t num_, den_, frequency_;
};

// Installs a clock for a scope and puts the previous one back.
class UseClock {
public:
    UseClock(plat::Clock& replacement, plat::Clock& previous) : previous_(previous) { plat::setClock(&replacement); }
    ~UseClock() { plat::setClock(&previous_); }

private:
    plat::Clock& previous_;
};

std::vector<std::string> timeKeeperLines(EngineTestEnvironment& env) {
    std::vector<std::string> out;
    for (const std::string& line : env.logLines()) {
        const std::string text = EngineTestEnvironment::unstamped(line);
        if (text.rfind("TimeKeeper::getPhysicalTime(): ", 0) == 0 ||
            text.rfind("TimeKeeper::onQOVmodeChange(): ", 0) == 0)
            out.push_back(text.substr(text.find("(): ") + 4));
    }
    return out;
}

bool logged(EngineTestEnvironment& env, const std::string& text) {
    const auto lines = timeKeeperLines(env);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

class TimeKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.writeStaticConfig();
        engine = std::make_unique<Qov>(nullptr, nullptr);
    }

    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};

} // namespace

TEST_F(TimeKeeperTest, CalibratesOnceOnTheFirstReadingAfterFiveSeconds) {
    SkewedClock clock(1, 1);
    UseClock use(clock, env.clock.get());
    TimeKeeper keeper; // origins at 0; its sleep measurement moves the clock 2 ms
    clock.advanceNanoseconds(5000000000 - 2000000);
    EXPECT_EQ(keeper.getPhysicalTime(), 5.0);
    EXPECT_FALSE(keeper.bCalibrated);
    clock.advanceNanoseconds(1);
    keeper.getPhysicalTime();
    EXPECT_TRUE(keeper.bCalibrated);
    EXPECT_TRUE(logged(env, "Calibrating timerPeriod..."));
    EXPECT_FALSE(logged(env, "WARNING: Skew is too great. Calibrating..."));
    clock.advanceSeconds(10.0);
    keeper.getPhysicalTime();
    const auto lines = timeKeeperLines(env);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Calibrating timerPeriod..."), 1);
}

TEST_F(TimeKeeperTest, ADriftOfTwoPercentIsKeptAndTwoAndAHalfIsCorrected) {
    const struct {
        int64_t num, den;
        const char* driftLine;
        bool corrected;
    } cases[] = {
        {102, 100, "QueryPerformanceCounter() drift: 2.000000000%", false},
        {1025, 1000, "QueryPerformanceCounter() drift: 2.500000000%", true},
    };
    for (const auto& c : cases) {
        SkewedClock clock(c.num, c.den);
        UseClock use(clock, env.clock.get());
        TimeKeeper keeper;
        clock.advanceNanoseconds(6250000000 - 2000000); // 6.25 s on the millisecond clock
        const double atCalibration = keeper.getPhysicalTime();
        EXPECT_EQ(atCalibration, 6.25 * static_cast<double>(c.num) / static_cast<double>(c.den));
        EXPECT_TRUE(logged(env, c.driftLine)) << c.driftLine;
        clock.advanceSeconds(1.0);
        const double oneSecondLater = keeper.getPhysicalTime();
        if (c.corrected) {
            EXPECT_TRUE(logged(env, "WARNING: Skew is too great. Calibrating..."));
            // The clock kept its value and runs at the millisecond clock's rate from then on.
            EXPECT_NEAR(oneSecondLater - atCalibration, 1.0, 1e-9);
        } else {
            EXPECT_FALSE(logged(env, "WARNING: Skew is too great. Calibrating..."));
            EXPECT_NEAR(oneSecondLater - atCalibration, 1.02, 1e-9);
        }
    }
}

TEST_F(TimeKeeperTest, ACounterGoingBackwardsNeverMakesTimeDecrease) {
    SkewedClock clock(1, 1);
    UseClock use(clock, env.clock.get());
    TimeKeeper keeper;
    clock.advanceSeconds(1.0);
    const double before = keeper.getTime();
    clock.offset = -(int64_t(1) << 29); // half a second back
    EXPECT_EQ(keeper.getTime(), before);
    clock.advanceSeconds(1.0);
    EXPECT_NEAR(keeper.getTime(), before + 0.5, 1e-9);
}

TEST_F(TimeKeeperTest, WithoutACounterTimeComesInWholeMillisecondsAndIsNeverCalibrated) {
    SkewedClock clock(1, 1, 0);
    UseClock use(clock, env.clock.get());
    TimeKeeper keeper;
    EXPECT_FALSE(keeper.bHasPerformanceCounter);
    clock.advanceNanoseconds(6000400000);
    EXPECT_NEAR(keeper.getPhysicalTime(), 6.002, 1e-12);
    EXPECT_FALSE(keeper.bCalibrated);
    EXPECT_TRUE(timeKeeperLines(env).empty());
    const std::string log = env.dataFile("RaxVesperil.log");
    EXPECT_NE(log.find("TimeKeeper::TimeKeeper(): QueryPerformanceFrequency failed (no high-performance counter "
                       "available).\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("TimeKeeper::TimeKeeper(): sleep() accuracy: 0.000 ms.\r\n"), std::string::npos);
}

TEST_F(TimeKeeperTest, TimeBelowTheTickingModeIsDiscardedByTheTickWhilePausedSetting) {
    using Step = std::pair<int, int>;
    const struct {
        bool tickWhilePaused;
        std::vector<Step> steps; // a second passes before each step, three before the middle one
        double discarded;
    } cases[] = {
        {false, {{3, 2}, {2, 3}}, 3.0},
        {true, {{3, 2}, {2, 3}}, 0.0},
        {false, {{3, 2}, {2, 1}, {1, 2}, {2, 3}}, 5.0},
        {true, {{3, 2}, {2, 1}, {1, 2}, {2, 3}}, 3.0},
    };
    for (const auto& c : cases) {
        TimeKeeper keeper;
        keeper.tickWhilePaused = &c.tickWhilePaused; // the engine hands over its setting
        const double before = keeper.getTime();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            env.clock->advanceSeconds(i == c.steps.size() / 2 ? 3.0 : 1.0);
            keeper.onQOVmodeChange(c.steps[i].first, c.steps[i].second);
        }
        EXPECT_DOUBLE_EQ(keeper.discardedTime, c.discarded) << c.tickWhilePaused << " " << c.steps.size();
        const double playing = (c.steps.size() == 2 ? 4.0 : 6.0) - c.discarded;
        EXPECT_DOUBLE_EQ(keeper.getTime() - before, playing);
    }
    const auto lines = timeKeeperLines(env);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Starting to discard time at ", 0) == 0; }),
              3);
    EXPECT_TRUE(logged(env, "Discarded time is now 3.000."));
    EXPECT_TRUE(logged(env, "Discarded time is now 5.000."));
}
