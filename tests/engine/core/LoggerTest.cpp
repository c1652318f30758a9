#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "base/Text.h"
#include "core/Logger.h"
#include "plat/FileSystem.h"
#include "plat/SystemInfo.h"
#include "util/SystemPaths.h"

namespace {
std::string orUnknown(const std::string& text) { return text.empty() ? "Unknown" : text; }
} // namespace

TEST(Logger, WritesHeaderStampsAndLineEndsByteForByte) {
    EngineTestEnvironment env;
    commandLineArguments = {u"-safe", u"a b", u"\u00fc"};
    env.clock->setMillisecondsBase(70000);
    std::string expected;
    {
        Logger logger;
        // Steps of 1/8 s keep the seconds exact in binary, so the counts do not depend on
        // the rounding of the subtraction.
        env.clock->advanceMilliseconds(125);
        logger.print(u"%s(): %s", WString(u"Foo::bar"), WString(u"first\nsecond"));
        env.clock->advanceNanoseconds(400000); // same millisecond
        logger.print(u"%d", 5);
        env.clock->advanceNanoseconds(124600000);
        logger.print(u"%s", WString(u"x"));

        const std::string folder = env.dataFolder();
        expected = "\xEF\xBB\xBF\tApplication: RaxVesperil v5.05zvd.e 64bit \r\n"
                   "\tExecuting " +
                   orUnknown(plat::computerName()) + "->" + orUnknown(plat::userName()) + "->" +
                   orUnknown(plat::executablePath()) +
                   "\r\n"
                   "\tCurrent directory: " +
                   plat::currentDirectory() +
                   "\r\n"
                   "\tCommand-line parameter: [-safe]\r\n"
                   "\tCommand-line parameter: [a b]\r\n"
                   "\tCommand-line parameter: [\xC3\xBC]\r\n"
                   "\tLog file: " +
                   folder +
                   "RaxVesperil.log\r\n"
                   "\tLog date: 2026-01-01 00.00.00 UTC\r\n"
                   "+125\tFoo::bar(): first\nsecond\r\n"
                   "\t5\r\n"
                   "+125\tx\r\n";
    }
    EXPECT_EQ(env.dataFile("RaxVesperil.log"), expected);
}

TEST(Logger, AClockThatWrapsGivesNoNegativeStamp) {
    EngineTestEnvironment env;
    env.clock->setMillisecondsBase(0xFFFFFFFFu - 2);
    Logger logger;
    env.clock->advanceMilliseconds(5);
    logger.print(u"after the wrap");
    EXPECT_EQ(env.logLines().back(), "\tafter the wrap");
}

TEST(Logger, CopyToCrashLogClosesTheLogOnceAndCopiesIt) {
    EngineTestEnvironment env;
    Logger logger;
    env.clock->advanceMilliseconds(3);
    logger.print(u"before the crash");
    logger.copyToCrashLog();
    const std::string log = env.dataFile("RaxVesperil.log");
    EXPECT_EQ(env.dataFile("crash.RaxVesperil.log"), log);
    EXPECT_EQ(logger.logFile, nullptr);

    logger.print(u"after the crash");
    EngineTestEnvironment::writeFile(env.dataFolder() + "crash.RaxVesperil.log", "replaced");
    logger.copyToCrashLog();
    EXPECT_EQ(env.dataFile("RaxVesperil.log"), log);
    EXPECT_EQ(env.dataFile("crash.RaxVesperil.log"), "replaced");
}

TEST(Logger, ALogThatCannotBeCreatedIsReportedOnceOnStderr) {
    EngineTestEnvironment env;
    // The log's name is taken by a folder, so the file cannot be created.
    mkdir((env.dataFolder() + "RaxVesperil.log").c_str(), 0700);
    ::testing::internal::CaptureStderr();
    Logger logger;
    logger.print(u"lost");
    logger.copyToCrashLog();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Cannot create the log file " + env.dataFolder() + "RaxVesperil.log: Is a directory\n");
    EXPECT_EQ(logger.logFile, nullptr);
    EXPECT_EQ(EngineTestEnvironment::readFile(env.dataFolder() + "crash.RaxVesperil.log"), "");
}

// The log and the crash log sit where a link or a named pipe could have been planted: no link
// is followed (the file it points to stays as it was) and a pipe never blocks the start.
TEST(Logger, ALinkOrAPipeInPlaceOfTheLogIsRefusedWithoutBlocking) {
    struct Case {
        const char* kind;
        const char* reason;
    } cases[] = {{"link", "Too many levels of symbolic links"}, {"pipe", "No such device or address"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EngineTestEnvironment env;
        const std::string target = env.folder() + "/target";
        EngineTestEnvironment::writeFile(target, "someone else's file");
        const std::string log = env.dataFolder() + "RaxVesperil.log";
        std::remove(log.c_str());
        if (std::string(c.kind) == "link")
            ASSERT_EQ(symlink(target.c_str(), log.c_str()), 0);
        else
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
        ::testing::internal::CaptureStderr();
        Logger logger;
        logger.print(u"lost");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Cannot create the log file " + log + ": " + c.reason + "\n");
        EXPECT_EQ(EngineTestEnvironment::readFile(target), "someone else's file");
        std::remove(log.c_str());
    }

    EngineTestEnvironment env;
    const std::string target = env.folder() + "/target";
    EngineTestEnvironment::writeFile(target, "someone else's file");
    ASSERT_EQ(symlink(target.c_str(), (env.dataFolder() + "crash.RaxVesperil.log").c_str()), 0);
    Logger logger;
    logger.copyToCrashLog();
    EXPECT_EQ(EngineTestEnvironment::readFile(target), "someone else's file");
}

// Two copies of the program running at once write one log: each line of either lands whole at
// the end of the file (the second copy's start empties it, as every start does), never cut into
// by the other's, however long (longer than a stream's buffer) or short it is.
TEST(Logger, TwoWritersOfOneLogCutNoLineOfEither) {
    EngineTestEnvironment env;
    std::vector<std::string> written;
    {
        Logger first;
        Logger second;
        for (int i = 0; i < 40; ++i) {
            Logger& logger = i % 2 == 0 ? first : second;
            const std::string text = "line " + std::to_string(i) + " of the " + (i % 2 == 0 ? "first" : "second") +
                                     " copy: " + std::string(size_t(i % 3 == 0 ? 9000 : 10 + i), char('a' + i % 26));
            logger.print(u"%s", utf8ToWString(text));
            written.push_back(text);
        }
    }
    const std::string log = env.dataFile("RaxVesperil.log");
    size_t found = 0, at = 0;
    for (const std::string& text : written) {
        // In order, each whole on a line of its own (after its time stamp).
        const size_t line = log.find("\t" + text + "\r\n", at);
        ASSERT_NE(line, std::string::npos) << text.substr(0, 30);
        at = line + text.size();
        ++found;
    }
    EXPECT_EQ(found, written.size());
}
