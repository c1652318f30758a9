// The shutdown signals: what the first one starts is finished whatever signals follow. Repeated
// ones are held (one line on stderr says how to end the program at once); a scope of work that
// is being kept holds every one; a repeated one from the grace on, with no such scope, ends the
// process by its default action, once the work is kept or a moment later. The handlers stay
// installed for a process's life, so each case runs in a process of its own (a death test in the
// re-executed test program).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "plat/ShutdownSignals.h"

namespace {

constexpr int64_t kGrace = 200;

void waitMilliseconds(int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Sends the signals a few milliseconds apart, then ends with 0 when the flag is up.
void sendApart(std::initializer_list<int> signals, int64_t apart) {
    for (int sig : signals) {
        ::raise(sig);
        waitMilliseconds(apart);
    }
}

} // namespace

TEST(ShutdownSignalsDeathTest, RepeatedSignalsAreHeldAndTheShutdownTheFirstStartedGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // TERM TERM HUP as a session manager and a closing terminal send them; Ctrl+C twice.
    EXPECT_EXIT(
        {
            plat::installShutdownSignals(kGrace);
            sendApart({SIGTERM, SIGTERM, SIGHUP}, 2);
            sendApart({SIGINT, SIGINT}, 2);
            std::_Exit(plat::shutdownRequested() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "^Shutting down; a shutdown signal sent again 0.2 s or more after the first ends the program at once.\n$");
}

TEST(ShutdownSignalsDeathTest, WhileWorkIsKeptNoSignalEndsTheProcessHoweverLate) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::installShutdownSignals(kGrace);
            ::raise(SIGTERM);
            {
                plat::ShutdownWorkScope keeping;
                waitMilliseconds(kGrace + 50);
                sendApart({SIGTERM, SIGHUP, SIGINT}, 1);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ShutdownSignalsDeathTest, ARepeatedSignalFromTheGraceOnEndsAShutdownThatHangs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        EXPECT_EXIT(
            {
                plat::installShutdownSignals(kGrace);
                ::raise(SIGTERM);
                { plat::ShutdownWorkScope keeping; } // the work is kept; what follows hangs
                waitMilliseconds(kGrace + 50);
                ::raise(sig);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(sig), "");
    }
}

// The first signal, then a stall longer than the grace before the loop has seen it, then the
// second: the program's keeping runs first (once it moves again) and the process ends only at
// the moment's end; where nothing was kept by then, stderr says the work is lost.
TEST(ShutdownSignalsDeathTest, ALateSecondSignalBeforeTheKeepingWaitsForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::installShutdownSignals(kGrace);
            ::raise(SIGTERM);
            waitMilliseconds(kGrace + 50); // the stall
            ::raise(SIGTERM);
            waitMilliseconds(kGrace / 4); // the program moves again: its loop keeps the work
            { plat::ShutdownWorkScope keeping; }
            std::_Exit(7); // the rest of the shutdown ends by itself
        },
        ::testing::ExitedWithCode(7), "^$");
    EXPECT_EXIT(
        {
            plat::installShutdownSignals(kGrace);
            ::raise(SIGTERM);
            waitMilliseconds(kGrace + 50);
            ::raise(SIGTERM);
            waitMilliseconds(kGrace * 20); // never moves again
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "before it could keep its unsaved work: edits not saved in the level "
                                            "editor are lost");
}

// A lost display is a way to end like a signal: the flag goes up and the reason is kept.
TEST(ShutdownSignalsDeathTest, ALostDisplayAsksForTheShutdown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::installShutdownSignals(kGrace);
            if (plat::shutdownRequested() || plat::displayLoss()) std::_Exit(3);
            plat::requestShutdownAfterDisplayLoss("the display's connection was lost");
            plat::requestShutdownAfterDisplayLoss("a later reason");
            std::_Exit(plat::shutdownRequested() && std::string(plat::displayLoss()) ==
                                                        "the display's connection was lost"
                           ? 0
                           : 4);
        },
        ::testing::ExitedWithCode(0), "");
}
