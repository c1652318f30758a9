// The real fatal paths, each in a death test's child: the report of a failed assertion, a
// fatal error raised inside that report, and a crash that no code catches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "base/Fatal.h"
#include "core/ErrorManager.h"
#include "core/Qov.h"
#include "plat/AddressSanitizer.h"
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

// Two frames of the test's own between the test body and the crash. The empty statement after
// each call keeps the call a call (not a jump that would leave the caller's frame out).
[[gnu::noinline]] void crashTwoFramesDown() {
    plat::raiseAccessViolation();
    asm volatile("");
}
[[gnu::noinline]] void crashThreeFramesDown() {
    crashTwoFramesDown();
    asm volatile("");
}

// The functions addr2line names for each backtrace line of a dump ("0x<address> <module>
// 0x<address in the module>"), by the README's recipe (one run per module, all its frames at
// once: reading a large program's debug information takes seconds); empty for a line without
// a module. With -i an inlined call comes before its caller: every name is a function that was
// on the stack.
std::vector<std::string> resolvedFrames(const std::vector<std::string>& lines) {
    std::vector<std::string> names(lines.size());
    std::map<std::string, std::vector<size_t>> byModule;
    std::vector<std::string> inModule(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string address, module;
        if (fields >> address >> module >> inModule[i]) byModule[module].push_back(i);
    }
    for (const auto& [module, frames] : byModule) {
        std::string command = "addr2line -a -f -C -i -e '" + module + "'";
        for (size_t i : frames) command += " " + inModule[i];
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        // Each frame's output starts with its address; then a function and a place per level.
        size_t next = 0;
        int lineOfFrame = 0;
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) {
            const std::string line(buffer);
            if (line.rfind("0x", 0) == 0 && next < frames.size()) {
                lineOfFrame = 0;
                ++next;
                continue;
            }
            if (next > 0 && lineOfFrame++ % 2 == 0) names[frames[next - 1]] += line;
        }
        pclose(pipe);
    }
    return names;
}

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

// Each frame of the dump names its module and the address addr2line takes: resolved by the
// README's recipe, the frames are the functions that were on the stack, innermost first.
TEST(FatalDeathTest, TheDumpsFramesResolveToTheFunctionsOnTheStack) {
#if defined(QOV_ADDRESS_SANITIZER)
    // addr2line reads the whole of this flavour's full debug information first: over a minute
    // for the test program, which would hold up its shard. The dump's frames are written the
    // same way in every build, and the program a player runs is the release one.
    GTEST_SKIP() << "the frames are resolved in the release build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    EXPECT_EXIT(
        {
            installCrashHandler();
            startEngineWithTheRealFatalPath();
            crashThreeFramesDown();
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::string dump = env.dataFile("crash.RaxVesperil.mdmp");
    const size_t start = dump.find("\nbacktrace:\n");
    const size_t end = dump.find("\nmemory map:\n");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::istringstream lines(dump.substr(start + 12, end - start - 12));
    std::vector<std::string> backtrace;
    for (std::string line; std::getline(lines, line);) backtrace.push_back(line);
    const std::vector<std::string> frames = resolvedFrames(backtrace);
    const std::vector<std::string> expected = {"plat::raiseAccessViolation()", "crashTwoFramesDown()",
                                               "crashThreeFramesDown()",
                                               "FatalDeathTest_TheDumpsFramesResolveToTheFunctionsOnTheStack_Test::TestBody()"};
    // The crash is the first frame (the handler's own are left out), the callers follow in
    // order, and the test body lies below them.
    ASSERT_FALSE(frames.empty()) << dump.substr(start, end - start);
    EXPECT_NE(frames[0].find(expected[0]), std::string::npos) << frames[0];
    size_t at = 0;
    for (const std::string& name : expected) {
        while (at < frames.size() && frames[at].find(name) == std::string::npos) ++at;
        EXPECT_LT(at, frames.size()) << name << " is not on the stack:\n" << dump.substr(start, end - start);
    }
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
