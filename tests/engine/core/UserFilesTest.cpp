// The user's own files as outside input: hostile configuration values forced into range with
// one warning each, damaged configurations kept aside as NAME.corrupt, files that are not
// regular files refused without blocking, and the leftovers of an interrupted save removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "TakenKeptNames.h"
#include "core/Qov.h"
#include "font/FontCache.h"

namespace {

using Lines = std::vector<std::string>;

Lines logTexts(const EngineTestEnvironment& env) {
    Lines out;
    for (const std::string& line : env.logLines()) out.push_back(EngineTestEnvironment::unstamped(line));
    return out;
}

size_t countContaining(const Lines& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

bool fileHasLine(const std::string& text, const std::string& line) {
    const Lines lines = EngineTestEnvironment::splitCrLf(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct Hostile {
    const char* section;
    const char* key;
    const char* value;
    const char* saved;   // the line the next save writes (null: another rule decides it)
    const char* warning; // the warning's text after "WARNING: [section] key=value "
};

// Every key the engine reads from the user configuration, with values it cannot work with.
// Rows of one key go to separate starts.
const Hostile kHostile[] = {
    {"QovAudio", "frequency", "0", "frequency=8000", "is outside 8000 to 192000; using 8000."},
    {"QovAudio", "frequency", "-44100", "frequency=8000", "is outside 8000 to 192000; using 8000."},
    {"QovAudio", "frequency", "99999999999", "frequency=192000", "is outside 8000 to 192000; using 192000."},
    {"QovAudio", "frequency", "fast", "frequency=22050", "is not a number; using 22050."},
    {"QovAudio", "frequency", "44100Hz", "frequency=22050", "is not a number; using 22050."},
    {"QovAudio", "channels", "0", "channels=1", "is outside 1 to 256; using 1."},
    {"Qov", "debugLevel", "-1", "debugLevel=0", "is outside 0 to 2147483647; using 0."},
    {"Qov", "debugCode", "31862x", "debugCode=1", "is not a number; using 1."},
    // Any whole number is a choice the language step understands (a saved index it does not
    // know selects English and stays saved); only text that is not a number is replaced.
    {"Qov", "defaultLanguage", "two", "defaultLanguage=-2", "is not a number; using -2."},
    // The mode match settles the saved size (the desktop's for -1).
    {"QovGraphics", "videoModeWidth", "-5", nullptr, "is outside -1 to 16384; using -1."},
    {"QovGraphics", "videoModeHeight", "4294967296", nullptr, "is outside -1 to 16384; using 16384."},
    {"QovGraphics", "texelAlignment.x", "nan", "texelAlignment.x=0.50000000", "is not a number; using 0.50000000."},
    {"QovGraphics", "texelAlignment.y", "1e308", "texelAlignment.y=1.00000000",
     "is outside -1 to 1; using 1.00000000."},
    {"QovGraphics", "texelAlignment.z", "inf", "texelAlignment.z=0.00000000", "is not a number; using 0.00000000."},
    {"QovInput", "joystickDeadZone", "1", "joystickDeadZone=0.95000000", "is outside 0 to 0.95; using 0.95000000."},
    {"QovInput", "repeatRate", "0", "repeatRate=0.01000000", "is outside 0.01 to 10; using 0.01000000."},
    {"QovInput", "repeatDelay", "-1", "repeatDelay=0.00000000", "is outside 0 to 10; using 0.00000000."},
    {"FontCache", "cacheTTLframes", "2147483647", "cacheTTLframes=100000", "is outside 1 to 100000; using 100000."},
};

// The message of the fatal error that the statement raises ("" when it raises none).
template <class Fn> std::string fatalMessageOf(Fn fn) {
    try {
        fn();
    } catch (const FatalThrown& fatal) {
        return testUtf8(fatal.report.message);
    }
    return {};
}

} // namespace

TEST(UserConfiguration, HostileValuesAreForcedIntoRangeWithOneWarningAndRepairedAtTheSave) {
    std::map<std::string, int> startOf; // section/key -> how many rows of it came before
    std::vector<std::vector<const Hostile*>> starts;
    for (const Hostile& row : kHostile) {
        const int start = startOf[std::string(row.section) + "/" + row.key]++;
        if (starts.size() <= static_cast<size_t>(start)) starts.resize(start + 1);
        starts[start].push_back(&row);
    }
    for (const std::vector<const Hostile*>& rows : starts) {
        EngineTestEnvironment env;
        env.writeStaticConfig();
        std::string config;
        for (const Hostile* row : rows)
            config += "[" + std::string(row->section) + "]\r\n" + row->key + "=" + row->value + "\r\n";
        env.writeUserConfig(config);
        {
            Qov engine(nullptr, nullptr);
            // A font cache reads its key when it is made.
            FontCache cache(u"Probe", 12, false);
        }
        const Lines log = logTexts(env);
        const std::string saved = env.dataFile("RaxVesperil.cfg");
        for (const Hostile* row : rows) {
            SCOPED_TRACE(std::string(row->key) + "=" + row->value);
            const std::string warning =
                "WARNING: [" + std::string(row->section) + "] " + row->key + "=" + row->value + " " + row->warning;
            EXPECT_EQ(countContaining(log, warning), 1u);
            if (row->saved) {
                EXPECT_TRUE(fileHasLine(saved, row->saved));
            }
        }
        EXPECT_EQ(countContaining(log, "Qov::~Qov(): Done. Clean exit."), 1u);
    }
}

TEST(UserConfiguration, ValuesInRangeGiveNoWarning) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    env.writeUserConfig(
        "[QovAudio]\r\nfrequency= 44100 \r\n[QovInput]\r\nrepeatRate=+0.5\r\n[Qov]\r\ndebugCode=-7\r\n");
    { Qov engine(nullptr, nullptr); }
    EXPECT_EQ(countContaining(logTexts(env), "WARNING: ["), 0u);
    EXPECT_TRUE(fileHasLine(env.dataFile("RaxVesperil.cfg"), "frequency=44100"));
}

TEST(StaticConfiguration, ValuesAreForcedIntoRangeWithAWarningAndAFolderNamesTheRealReason) {
    EngineTestEnvironment env;
    env.writeStaticConfig("[Language]\r\nsingleLanguage=9\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
                          "[Graphics]\r\nditherDepth=x\r\nhq2x=3\r\n");
    {
        Qov engine(nullptr, nullptr);
        EXPECT_EQ(engine.hq2x, 2);
        EXPECT_EQ(engine.singleLanguage, 7);
        EXPECT_EQ(engine.ditherDepth, 0);
    }
    const Lines log = logTexts(env);
    EXPECT_EQ(countContaining(log, "staticConfigInt(): WARNING: [Graphics] hq2x=3 is outside 1 to 2; using 2."), 1u);
    EXPECT_EQ(countContaining(log, "WARNING: [Language] singleLanguage=9 is outside -2147483648 to 7; using 7."), 1u);
    EXPECT_EQ(countContaining(log, "WARNING: [Graphics] ditherDepth=x is not a number; using 0."), 1u);

    const std::string path = env.folder() + "/RaxVesperil.cfg.static";
    std::filesystem::remove(path);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(fatalMessageOf([] {
                  Qov engine(nullptr, nullptr);
              }).rfind("File " + path + " verification failed (errno 21:Is a directory", 0),
              0u);
    rmdir(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); // a pipe nobody writes to: refused at once, never waited on
    EXPECT_EQ(fatalMessageOf([] {
                  Qov engine(nullptr, nullptr);
              }).rfind("File " + path + " verification failed (errno 22:Invalid argument", 0),
              0u);
}

// A configuration that exists but cannot be used is kept for the user as RaxVesperil.cfg.corrupt,
// reported once, and the defaults are saved in its place.
TEST(UserConfiguration, ADamagedFileIsMovedAsideBeforeTheDefaultsAreSaved) {
    struct Case {
        const char* name;
        std::string bytes; // written as the file (when not made otherwise)
        const char* reason;
    };
    const Case cases[] = {
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "it holds zero bytes"},
        {"cut short", "[Qov]\r\ndebugLevel=0\r\ndefaultLang", "line 3 is neither a section, a key nor a comment"},
        {"not UTF-8", "[Qov]\r\ndebugLevel=\xC3\x28\r\n", "it is not UTF-8 text"},
        {"odd UTF-16", "\xFF\xFE[\0Q\0o", "it ends in the middle of a UTF-16 character"},
        {"over 1 MiB", "[Qov]\r\nwarning=" + std::string(1u << 20, 'x') + "\r\n", "larger than 1048576 bytes"},
        {"folder", "", "Is a directory"},
        {"named pipe", "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTestEnvironment env;
        env.writeStaticConfig();
        const std::string path = env.dataFolder() + "RaxVesperil.cfg";
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".corrupt");
        if (std::string(c.name) == "folder")
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        else if (std::string(c.name) == "named pipe")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            env.writeUserConfig(c.bytes);
        {
            Qov engine(nullptr, nullptr);
            EXPECT_EQ(engine.defaultLanguage, -2);
        }
        const Lines log = logTexts(env);
        EXPECT_EQ(countContaining(log, "Qov::readUserConfiguration(): WARNING: The configuration '" + path +
                                           "' cannot be used (" + c.reason + "); it was moved to '" + path +
                                           ".corrupt' and the defaults are used."),
                  1u);
        if (!c.bytes.empty()) {
            EXPECT_EQ(EngineTestEnvironment::readFile(path + ".corrupt"), c.bytes);
        }
        EXPECT_TRUE(fileHasLine(env.dataFile("RaxVesperil.cfg"), "defaultLanguage=-2"));
    }
}

TEST(UserConfiguration, HandWrittenTextWithCommentsAndBlankLinesIsNoDamage) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    env.writeUserConfig("; my settings\n\n[QovAudio]\n  frequency=44100\n# end\n");
    { Qov engine(nullptr, nullptr); }
    EXPECT_FALSE(std::filesystem::exists(env.dataFolder() + "RaxVesperil.cfg.corrupt"));
    EXPECT_TRUE(fileHasLine(env.dataFile("RaxVesperil.cfg"), "frequency=44100"));
}

// The temporary files of a save that was killed before its rename are removed at the next
// start; nothing else in the folder is touched.
TEST(UserConfiguration, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    const std::string folder = env.dataFolder();
    EngineTestEnvironment::writeFile(folder + "RaxVesperil.cfg.a1B2c3.tmp", "[Qov]\r\nde");
    EngineTestEnvironment::writeFile(folder + "notes.tmp", "mine");
    EngineTestEnvironment::writeFile(folder + "RaxVesperil.cfg.toolong7.tmp", "mine");
    EngineTestEnvironment::writeFile(env.folder() + "/elsewhere", "kept");
    ASSERT_EQ(symlink((env.folder() + "/elsewhere").c_str(), (folder + "link.Zz9Yy8.tmp").c_str()), 0);
    { Qov engine(nullptr, nullptr); }
    EXPECT_FALSE(std::filesystem::exists(folder + "RaxVesperil.cfg.a1B2c3.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder + "notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder + "RaxVesperil.cfg.toolong7.tmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "link.Zz9Yy8.tmp"));
    EXPECT_EQ(countContaining(logTexts(env), "Removed 1 temporary file(s) of an interrupted save."), 1u);
    // The save itself leaves none behind.
    std::vector<std::string> temporary;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") temporary.push_back(entry.path().filename().string());
    std::sort(temporary.begin(), temporary.end());
    EXPECT_EQ(temporary, (std::vector<std::string>{"RaxVesperil.cfg.toolong7.tmp", "link.Zz9Yy8.tmp", "notes.tmp"}));
}

// When the damaged file cannot be moved aside (every name it could be kept under is taken), it
// is never saved over: the user's bytes stay where they are.
TEST(UserConfiguration, ADamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    const std::string path = env.dataFolder() + "RaxVesperil.cfg";
    const std::string damaged = std::string("[Qov]\r\n\0\0\0", 10);
    env.writeUserConfig(damaged);
    const TakenKeptNames taken(path);
    { Qov engine(nullptr, nullptr); }
    EXPECT_EQ(EngineTestEnvironment::readFile(path), damaged);
    EXPECT_EQ(countContaining(logTexts(env), "WARNING: The configuration '" + path +
                                                 "' cannot be used (it holds zero bytes) nor moved aside; "
                                                 "the defaults are used and it will not be saved over."),
              1u);
}
