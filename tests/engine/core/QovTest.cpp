#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "core/Qov.h"
#include "object/BasicLink.h"
#include "object/QovBase.h"
#include "plat/headless/HeadlessSystemReport.h"

namespace {

using Lines = std::vector<std::string>;

Lines unstampedLines(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines) out.push_back(EngineTestEnvironment::unstamped(line));
    return out;
}

// True when `expected` appear in `lines` in this order (other lines may come between).
::testing::AssertionResult appearInOrder(const Lines& lines, const Lines& expected) {
    auto at = lines.begin();
    for (const std::string& wanted : expected) {
        at = std::find(at, lines.end(), wanted);
        if (at == lines.end()) return ::testing::AssertionFailure() << "missing (in order): " << wanted;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(Qov, CreateAndDeleteWritesTheDesignedLogAndAFullUserConfiguration) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    commandLineArguments = {u"-safe", u"two words", u"\u00e9t\u00e9"};
    env.clock->advanceMilliseconds(1498); // the time keeper's start-up sleeps 2 ms: "Started." at 1.5 s

    auto* engine = new Qov(nullptr, nullptr);
    EXPECT_EQ(qov, engine);
    EXPECT_TRUE(engine->debugLocked);
    EXPECT_EQ(engine->defaultLanguage, -2);
    EXPECT_EQ(engine->hq2x, 1);
    EXPECT_EQ(engine->timer.period, 0.001);
    env.clock->advanceMilliseconds(250);
    delete engine;
    EXPECT_EQ(qov, nullptr);

    const std::string bytes = env.dataFile("RaxVesperil.log");
    ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF\tApplication: RaxVesperil v5.05zvd.e 64bit \r\n", 0), 0u);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const Lines lines = env.logLines();
    for (const std::string& line : lines) {
        // Every line is stamped: a TAB alone, or "+", a number of milliseconds and a TAB.
        if (line[0] == '\t') continue;
        ASSERT_EQ(line[0], '+') << line;
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_EQ(line.find_first_not_of("0123456789", 1), tab) << line;
    }
    EXPECT_TRUE(contains(lines, "+250\tQov::~Qov(): Initiating shutdown..."));

    const Lines text = unstampedLines(lines);
    EXPECT_EQ(text[1].rfind("Executing ", 0), 0u);
    EXPECT_EQ(text[2].rfind("Current directory: ", 0), 0u);
    EXPECT_EQ(text[3], "Command-line parameter: [-safe]");
    EXPECT_EQ(text[4], "Command-line parameter: [two words]");
    EXPECT_EQ(text[5], "Command-line parameter: [\xC3\xA9t\xC3\xA9]");
    EXPECT_EQ(text[6], "Log file: " + env.dataFolder() + "RaxVesperil.log");
    EXPECT_EQ(text[7], "Log date: 2026-01-01 00.00.01 UTC");
    EXPECT_EQ(text[8], "Qov engine");
    EXPECT_EQ(text[9].rfind("Build RaxVesperil v5.05zvd.e 64bit , compiled ", 0), 0u);
    EXPECT_TRUE(appearInOrder(text, {"Qov::dumpSystemInfo(): Operating system version : Headless Linux",
                                     "Qov::dumpSystemInfo(): Process tree:",
                                     "ErrorManager::ErrorManager(): Starting...",
                                     "TimeKeeper::TimeKeeper(): Starting...",
                                     "TimeKeeper::TimeKeeper(): Started.",
                                     "FileManager::FileManager(): Starting...",
                                     "HQ2X: 1",
                                     "ResourceManager::ResourceManager(): Starting...",
                                     "Qov::Qov(): Started.",
                                     "Qov::~Qov(): Initiating shutdown...",
                                     "Qov::~Qov(): 1...",
                                     "Qov::~Qov(): 2...",
                                     "Qov::~Qov(): 3...",
                                     "Qov::~Qov(): 4...",
                                     "Qov::~Qov(): 5...",
                                     "Qov::~Qov(): 6...",
                                     "Qov::~Qov(): 7...",
                                     "Qov::~Qov(): 8...",
                                     "Qov::~Qov(): 9...",
                                     "Qov::~Qov(): 10...",
                                     "Qov::~Qov(): 11...",
                                     "Qov::~Qov(): 12...",
                                     "Qov::~Qov(): 13...",
                                     "Qov::~Qov(): 14..."}));
    // Locked: no frame was ticked, and no leak report.
    EXPECT_EQ(text.back(), "Qov::~Qov(): Done. Clean exit.");
    EXPECT_EQ(text[text.size() - 2], "Qov::~Qov(): 14...");
    for (const std::string& line : text) EXPECT_EQ(line.find("Rendered"), std::string::npos) << line;

    const Lines config = unstampedLines(EngineTestEnvironment::splitCrLf(env.dataFile("RaxVesperil.cfg")));
    EXPECT_TRUE(
        appearInOrder(config, {"[Qov]", "bTickWhilePaused=No", "debugCode=1", "debugLevel=0", "defaultLanguage=-2",
                               "warning=Do NOT modify this file unless you are explicitly instructed to do so!"}));
    EXPECT_TRUE(appearInOrder(config, {"[QovAudio]", "bNoAudio=No", "channels=32", "frequency=22050"}));
    EXPECT_TRUE(
        appearInOrder(config, {"[QovInput]", "bTrackJoystick=Yes", "bTrackKeyboard=Yes", "joystickDeadZone=0.20000000",
                               "repeatDelay=0.25000000", "repeatRate=0.10000000"}));
}

TEST(Qov, DebugCodeUnlocksDebugAccessAndTheLeakReport) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    env.writeUserConfig("[Qov]\r\ndebugCode=31862\r\ndebugLevel=3\r\ndefaultLanguage=4\r\n");

    auto* engine = new Qov(nullptr, nullptr);
    EXPECT_FALSE(engine->debugLocked);
    EXPECT_EQ(engine->debugLevel, 3);
    EXPECT_EQ(engine->defaultLanguage, 4);
    // Left behind: a parent with its child, and an object whose parent is not an object of
    // the list (as when the parent was freed without it).
    auto* parent = new QovBase();
    auto* child = new QovBase();
    parent->addChild(child);
    BasicLink foreignHead;
    auto* orphan = new QovBase();
    foreignHead.addChild(orphan);
    engine->frameCounter = 4;
    engine->totalWorkTime = 0.05;
    delete engine;
    delete parent;

    const Lines text = unstampedLines(env.logLines());
    EXPECT_TRUE(appearInOrder(
        text,
        {"Qov::~Qov(): Initiating shutdown...", "Qov::~Qov(): Rendered 4 frames, avg=12.5ms.", "Qov::~Qov(): 14...",
         "Qov::~Qov(): Objects still allocated (memory leaks?): 3", "Qov::~Qov():        0. QovBase\t\t\t(uid=-1 --)",
         "Qov::~Qov():        1. QovBase\t\t\t(uid=-1 parent=[0])",
         "Qov::~Qov():        2. QovBase\t\t\t(uid=-1 parent=***FREED***)", "Qov::~Qov(): Done. Clean exit."}));
    // defaultLanguage is written back at every save.
    EXPECT_NE(env.dataFile("RaxVesperil.cfg").find("defaultLanguage=4\r\n"), std::string::npos);
}

TEST(Qov, AWrongDebugCodeKeepsDebugAccessLockedAndTheLevelAtZero) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    env.writeUserConfig("[Qov]\r\ndebugCode=31863\r\ndebugLevel=3\r\n");
    auto engine = std::make_unique<Qov>(nullptr, nullptr);
    EXPECT_TRUE(engine->debugLocked);
    EXPECT_EQ(engine->debugLevel, 0);
}

TEST(Qov, MissingStaticConfigurationOrKeyIsFatal) {
    EngineTestEnvironment env;
    try {
        Qov engine(nullptr, nullptr);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        const std::string expected = "File " + env.folder() + "/RaxVesperil.cfg.static verification failed (errno 2:";
        EXPECT_EQ(testUtf8(fatal.report.message).rfind(expected, 0), 0u) << testUtf8(fatal.report.message);
    }
    // A failed construction publishes no engine.
    EXPECT_EQ(qov, nullptr);

    env.writeStaticConfig("[Language]\r\nsingleLanguage=0\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
                          "[Graphics]\r\nditherDepth=0\r\n");
    EXPECT_FATAL(Qov(nullptr, nullptr), u"Key 'hq2x' could not be found in section 'Graphics'.");
    EXPECT_EQ(qov, nullptr);
}

TEST(Qov, SystemReportPrintsTheProcessTreeAnd64BitMemoryFigures) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    plat::HeadlessSystemFacts facts = plat::defaultHeadlessSystemFacts();
    facts.memory.totalPhysical = 1048575;
    facts.memory.totalVirtual = uint64_t(1) << 47;
    // A and C hang at the root (their parent is gone), B under A; D is listed before its
    // parent E and is adopted when E arrives.
    facts.processes = {{10, 1, "A"}, {11, 10, "B"}, {12, 1, "C"}, {20, 21, "D"}, {21, 10, "E"}};
    plat::setHeadlessSystemFacts(facts);
    { Qov engine(nullptr, nullptr); }
    plat::resetHeadlessSystemFacts();

    const Lines text = unstampedLines(env.logLines());
    EXPECT_TRUE(appearInOrder(
        text, {"Qov::dumpSystemInfo(): dwMajorVersion: 00000006", "Qov::dumpSystemInfo(): dwMinorVersion: 00000001",
               "Qov::dumpSystemInfo(): dwBuildNumber: 00000000", "Qov::dumpSystemInfo(): szCSDVersion: headless",
               "Qov::dumpSystemInfo(): Memory information:", "Qov::dumpSystemInfo(): dwMemoryLoad: 50",
               "Qov::dumpSystemInfo(): dwTotalPhys: 1023K", "Qov::dumpSystemInfo(): dwTotalVirtual: 137438953472K",
               "Qov::dumpSystemInfo(): Process tree:", "QovProcessEntry::dump(): |_ ",
               "QovProcessEntry::dump():   |_ A", "QovProcessEntry::dump():   | |_ B",
               "QovProcessEntry::dump():   | |_ E", "QovProcessEntry::dump():   |   |_ D",
               "QovProcessEntry::dump():   |_ C", "ErrorManager::ErrorManager(): Starting..."}));
}

TEST(Qov, TheSystemReportTellsTheFactsOfTheSystemItRunsOn) {
    struct Case {
        const char* name;
        plat::OsVersion os;
        bool processList;
        Lines expected; // in this order
        Lines absent;
        const char* operatingSystemName;
    } cases[] = {
        {"a Linux kernel in decimal, the distribution's name",
         plat::OsVersion{6, 18, 44, 0, "#1 SMP PREEMPT_DYNAMIC", "Debian GNU/Linux 12 (bookworm)"},
         true,
         {"Qov::dumpSystemInfo(): Operating system version : Debian GNU/Linux 12 (bookworm)",
          "Qov::dumpSystemInfo(): dwMajorVersion: 00000006", "Qov::dumpSystemInfo(): dwMinorVersion: 00000018",
          "Qov::dumpSystemInfo(): dwBuildNumber: 00000044",
          "Qov::dumpSystemInfo(): szCSDVersion: #1 SMP PREEMPT_DYNAMIC", "Qov::dumpSystemInfo(): Process tree:"},
         {"Platform ID"},
         "Debian GNU/Linux 12 (bookworm)"},
        {"a system without a name keeps the unknown one",
         plat::OsVersion{6, 1, 0, 0, "", ""},
         true,
         {"Qov::dumpSystemInfo(): Operating system version : <unknown>"},
         {"Platform ID"},
         "<unknown>"},
        {"Windows numbers are named from the table and shown in hex",
         plat::OsVersion{5, 1, 2600, 2, "Service Pack 3", "ignored"},
         false,
         {"Qov::dumpSystemInfo(): Operating system version : WindowsXP",
          "Qov::dumpSystemInfo(): dwBuildNumber: 00000a28", "Qov::dumpSystemInfo(): Platform ID: Windows NT-based",
          "Qov::dumpSystemInfo(): dwAvailVirtual: 137437904896K", "ErrorManager::ErrorManager(): Starting..."},
         {"Process tree:"},
         "WindowsXP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTestEnvironment env;
        env.writeStaticConfig();
        plat::HeadlessSystemFacts facts = plat::defaultHeadlessSystemFacts();
        facts.os = c.os;
        facts.processListAvailable = c.processList;
        plat::setHeadlessSystemFacts(facts);
        {
            Qov engine(nullptr, nullptr);
            EXPECT_EQ(testUtf8(engine.operatingSystemName), c.operatingSystemName);
        }
        plat::resetHeadlessSystemFacts();
        const Lines text = unstampedLines(env.logLines());
        // The word size of this build, in the first line and in the build line.
        EXPECT_EQ(text[0], "Application: RaxVesperil v5.05zvd.e 64bit ");
        EXPECT_TRUE(appearInOrder(text, c.expected));
        for (const std::string& part : c.absent)
            for (const std::string& line : text) EXPECT_EQ(line.find(part), std::string::npos) << line;
    }
}

TEST(Qov, AConfigurationThatCannotBeSavedIsReportedNotTakenForSaved) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    {
        Qov engine(nullptr, nullptr);
        // A folder with content put in the configuration's place while the program runs: the
        // atomic save cannot rename over it.
        const std::string path = env.dataFolder() + "RaxVesperil.cfg";
        mkdir(path.c_str(), 0700);
        EngineTestEnvironment::writeFile(path + "/inside", "x");
    }
    const Lines text = unstampedLines(env.logLines());
    EXPECT_TRUE(appearInOrder(text, {"Qov::~Qov(): Initiating shutdown...",
                                     "Qov::saveConfiguration(): WARNING: Could not save the configuration to '" +
                                         env.dataFolder() + "RaxVesperil.cfg'. The previous file is unchanged.",
                                     "Qov::~Qov(): 1..."}));
}
