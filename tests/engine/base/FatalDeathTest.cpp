// The real fatal paths, each in a death test's child: the report of a failed assertion, a
// fatal error raised inside that report, and a crash that no code catches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "base/Fatal.h"
#include "core/ErrorManager.h"
#include "core/Qov.h"
#include "plat/CrashHandler.h"
#include "plat/ExitHooks.h"

namespace {

struct DoomedWidget {
    void check(int value) { QOV_ASSERT(value > 0); }
};
constexpr int kAssertionLine = __LINE__ - 2;

// The child starts with the tests' throwing handler; the engine's handler is the real path
// only when no other was installed before it.
void startEngineWithTheRealFatalPath() {
    setFatalHandler(nullptr);
    new Qov(nullptr, nullptr);
}

void raiseFatalInsideTheReport() { QOV_ERROR(u"Second error."); }

} // namespace

TEST(FatalDeathTest, FailedAssertionReportsLogsAndExitsWith255) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    // Windowed, so the report has no full screen to leave and its text is the last but one line.
    env.writeUserConfig("[QovGraphics]\r\nbFullScreen=No\r\n");
    EXPECT_EXIT(
        {
            startEngineWithTheRealFatalPath();
            DoomedWidget().check(0);
        },
        ::testing::ExitedWithCode(255), "Assertion failed");

    const std::string text =
        "Error: Assertion failed.\n Statement: value > 0\n Function: {anonymous}::DoomedWidget::check()\n"
        " File: FatalDeathTest.cpp\n Line: " +
        std::to_string(kAssertionLine);
    EXPECT_EQ(env.messageBoxCapture(), "Error\n" + text + "\n");
    const std::vector<std::string> lines = env.logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(EngineTestEnvironment::unstamped(lines[lines.size() - 2]), "ErrorManager::error(): " + text);
    EXPECT_EQ(EngineTestEnvironment::unstamped(lines.back()), "ErrorManager::error(): Forced exit.");
    EXPECT_EQ(env.dataFile("crash.RaxVesperil.log"), env.dataFile("RaxVesperil.log"));
}

TEST(FatalDeathTest, AFatalErrorInsideTheReportEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    EXPECT_EXIT(
        {
            startEngineWithTheRealFatalPath();
            plat::addExitHook(&raiseFatalInsideTheReport);
            QOV_ERROR(u"First error.");
        },
        ::testing::ExitedWithCode(255), "First error");

    // One box only; the second error's text follows the first report in the log when the
    // log is still open, and the report does not start again.
    const std::string box = env.messageBoxCapture();
    EXPECT_NE(box.find("Error: First error."), std::string::npos);
    EXPECT_EQ(box.find("Second error."), std::string::npos);
    const std::vector<std::string> lines = env.logLines();
    EXPECT_EQ(EngineTestEnvironment::unstamped(lines.back()), "ErrorManager::error(): Forced exit.");
}

TEST(FatalDeathTest, ACrashWritesTheDumpAndTheCrashLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    EXPECT_EXIT(
        {
            installCrashHandler();
            startEngineWithTheRealFatalPath();
            plat::raiseAccessViolation();
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::string dump = env.dataFile("crash.RaxVesperil.mdmp");
    EXPECT_EQ(dump.rfind("QOVDUMP1\nsignal: 11 SIGSEGV\ncode: 1\naddress: 0x0000000000000000\npid: ", 0), 0u) << dump;
    for (const char* part :
         {"\nregisters:\n", "\nrip 0x", "\nrsp 0x", "\nbacktrace:\n0x", "\nmemory map:\n", "[stack]"})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    const std::string log = env.dataFile("RaxVesperil.log");
    EXPECT_NE(log.find("Qov::Qov(): Started.\r\n"), std::string::npos);
    EXPECT_EQ(env.dataFile("crash.RaxVesperil.log"), log);
}

// Links planted where the dump and the crash log go are not followed: the files they point
// to stay as they were.
TEST(FatalDeathTest, ACrashFollowsNoLinkPlantedAtTheDumpOrTheCrashLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    const std::string target = env.folder() + "/target";
    EngineTestEnvironment::writeFile(target, "someone else's file");
    for (const char* name : {"crash.RaxVesperil.mdmp", "crash.RaxVesperil.log"}) {
        const std::string link = env.dataFolder() + name;
        unlink(link.c_str());
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    }
    EXPECT_EXIT(
        {
            installCrashHandler();
            startEngineWithTheRealFatalPath();
            plat::raiseAccessViolation();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(EngineTestEnvironment::readFile(target), "someone else's file");
}
