// INI text: the parsing rules (trimming, sections, "=" splitting, first value wins, encodings),
// the typed getters and setters, the exact save bytes and atomic saves.
#include <sys/resource.h>

#include <csignal>

#include "FilesFixture.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"

namespace {

MemoryIniFile parsed(const std::string& bytes) {
    MemoryBlock block;
    block.allocate(static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), block.data);
    return MemoryIniFile(block);
}

TEST(MemoryIniFileParse, LinesSectionsAndKeys) {
    struct Case {
        const char* text;
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {"[Main]\nkey=value\n", u"Main", u"key", u"value"},
        {"[Main]\r\nkey=value\r\n", u"Main", u"key", u"value"},
        {"[Main]\nkey=value", u"Main", u"key", u"value"},
        {"  \t[Main]  \nkey=value\t \r\n", u"Main", u"key", u"value"},
        {"[Main]\na = 1\n", u"Main", u"a ", u" 1"},
        {"[Main]\nx=a=b\n", u"Main", u"x", u"a=b"},
        {"[Main]\nempty=\n", u"Main", u"empty", u""},
        {"[Main]\n=novalue\n", u"Main", u"", u"novalue"},
        {"Sound\nk=v\n", u"oun", u"k", u"v"},
        {"[]\nk=v\n", u"", u"k", u"v"},
        {"ab\nk=v\n", u"", u"k", u"v"},
        {"x\nk=v\n", u"", u"k", u"v"},
        {"top=1\n[Later]\n", u"", u"top", u"1"},
        {"[Main]\ndup=first\ndup=second\n", u"Main", u"dup", u"first"},
        {"[A]\nk=1\n[B]\n[A]\nk2=2\n", u"A", u"k2", u"2"},
        {"\xEF\xBB\xBF[Main]\nk=\xC3\xA9t\xC3\xA9\n", u"Main", u"k", u"\u00e9t\u00e9"},
    };
    for (const Case& c : cases) {
        MemoryIniFile ini = parsed(c.text);
        EXPECT_TRUE(ini.hasKey(c.section, c.key)) << c.text;
        if (ini.hasKey(c.section, c.key)) {
            EXPECT_EQ(testUtf8(ini.getString(c.section, c.key)), testUtf8(c.value)) << c.text;
        }
    }
}

TEST(MemoryIniFileParse, Utf16LittleEndianUpToTheFirstZero) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : std::u16string(u"[S]\r\nname=\u0141\u00f3d\u017a\r\n")) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    bytes += std::string("\0\0[T]\r\nafter=zero\r\n", 19);
    bytes += "\x41"; // an odd byte at the end is not half a character
    MemoryIniFile ini = parsed(bytes);
    EXPECT_EQ(ini.getString(u"S", u"name"), u"\u0141\u00f3d\u017a");
    EXPECT_FALSE(ini.hasKey(u"T", u"after"));
    // Saved back as UTF-8 with its byte-order mark.
    EXPECT_EQ(ini.serialize().substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(ini.serialize().find("name=\xC5\x81\xC3\xB3"
                                   "d\xC5\xBA\r\n"),
              std::string::npos);
}

TEST(MemoryIniFileValues, TypedGettersAndSetters) {
    MemoryIniFile ini = parsed("[V]\nint=42\nneg=-17\nspaced=  12\nmixed=12abc\nletters=abc\nhuge=99999999999\n"
                               "dbl=2.5e3\nyes=Yes\ny=Yikes\nlower=yes\none=1\ntrue=true\nblank=\n");
    struct IntCase {
        const char16_t* key;
        int32_t value;
    } ints[] = {{u"int", 42}, {u"neg", -17}, {u"spaced", 12}, {u"mixed", 12}, {u"letters", 0}, {u"blank", 0}};
    for (const IntCase& c : ints) EXPECT_EQ(ini.getInt(u"V", c.key), c.value) << testUtf8(c.key);
    EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"dbl"), 2500.0);
    EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"mixed"), 12.0);
    EXPECT_DOUBLE_EQ(ini.getDouble(u"V", u"letters"), 0.0);
    for (const char16_t* key : {u"yes", u"y"}) EXPECT_TRUE(ini.getBool(u"V", key)) << testUtf8(key);
    for (const char16_t* key : {u"lower", u"one", u"true", u"blank"})
        EXPECT_FALSE(ini.getBool(u"V", key)) << testUtf8(key);

    ini.setDouble(u"W", u"d", 0.5);
    ini.setInt(u"W", u"i", -3);
    ini.setBool(u"W", u"t", true);
    ini.setBool(u"W", u"f", false);
    EXPECT_EQ(ini.getString(u"W", u"d"), u"0.50000000");
    EXPECT_EQ(ini.getString(u"W", u"i"), u"-3");
    EXPECT_EQ(ini.getString(u"W", u"t"), u"Yes");
    EXPECT_EQ(ini.getString(u"W", u"f"), u"No");

    MemoryIniFile dup = parsed("[S]\nk=first\nk=second\n");
    dup.setString(u"S", u"k", u"third");
    EXPECT_EQ(dup.getString(u"S", u"k"), u"third");
}

TEST(MemoryIniFileValues, MissingKeyIsFatalAndAskingCreatesTheSection) {
    MemoryIniFile ini = parsed("");
    EXPECT_FATAL(ini.getString(u"Graphics", u"hq2x"), u"Key 'hq2x' could not be found in section 'Graphics'.");
    EXPECT_FATAL(ini.getInt(u"Graphics", u"ditherDepth"),
                 u"Key 'ditherDepth' could not be found in section 'Graphics'.");
    EXPECT_FALSE(ini.hasKey(u"Asked", u"k"));
    EXPECT_EQ(ini.serialize(), "\xEF\xBB\xBF[Asked]\r\n\r\n[Graphics]\r\n\r\n");
}

TEST(MemoryIniFileSave, ExactBytes) {
    MemoryIniFile ini = parsed("top=level\n[B]\nz=1\na=2\n[A]\nk=v\n");
    EXPECT_EQ(ini.serialize(), "\xEF\xBB\xBF"
                               "[]\r\ntop=level\r\n\r\n"
                               "[A]\r\nk=v\r\n\r\n"
                               "[B]\r\na=2\r\nz=1\r\n\r\n");
}

TEST(MemoryIniFileSave, RoundTripKeepsEverything) {
    MemoryIniFile ini = parsed("");
    ini.setString(u"Qov", u"warning", u"Do NOT modify this file unless you are explicitly instructed to do so!");
    ini.setString(u"Qov", u"inner blanks", u"a b\tc");
    ini.setString(u"Unicode \u00e9", u"\u4e2d", u"\u00fc\u20ac");
    ini.setString(u"", u"top", u"[not a section]");
    ini.setDouble(u"QovGraphics", u"texelAlignment.y", -0.5);
    ini.setString(u"Empty", u"value", u"");
    std::string bytes = ini.serialize();
    MemoryIniFile again = parsed(bytes);
    EXPECT_EQ(again.sections, ini.sections);
}

class MemoryIniFileDisk : public FilesFixture {};

TEST_F(MemoryIniFileDisk, MissingFileGivesAnEmptyObjectAndSaveWritesIt) {
    files().bUseWad = false;
    {
        MemoryIniFile ini(u"user.cfg");
        EXPECT_TRUE(ini.sections.empty());
        EXPECT_FATAL(ini.getString(u"Qov", u"debugLevel"), u"Key 'debugLevel' could not be found in section 'Qov'.");
        ini.setInt(u"Qov", u"debugLevel", 3);
        EXPECT_TRUE(ini.save());
    }
    MemoryIniFile reread(u"user.cfg");
    EXPECT_EQ(reread.getInt(u"Qov", u"debugLevel"), 3);
    EXPECT_EQ(readBytes("user.cfg"), bytesOf("\xEF\xBB\xBF[Qov]\r\ndebugLevel=3\r\n\r\n"));
}

TEST_F(MemoryIniFileDisk, FailedSaveKeepsTheOldFile) {
    files().bUseWad = false;
    writeText("user.cfg", "[Qov]\nkept=yes\n");
    MemoryIniFile ini(u"user.cfg");
    ini.setString(u"Qov", u"long", std::u16string(200, u'x'));

    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    bool saved = ini.save();
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes("user.cfg"), bytesOf("[Qov]\nkept=yes\n"));

    MemoryIniFile elsewhere(u"user.cfg");
    elsewhere.filename = u"no/such/folder/user.cfg";
    EXPECT_FALSE(elsewhere.save());
}

TEST_F(MemoryIniFileDisk, InterruptedSaveLeavesThePreviousFile) {
    files().bUseWad = false;
    writeText("user.cfg", "[Qov]\nkept=yes\n");
    writeText("user.cfg.x7Yq2Z", "\xEF\xBB\xBF[Qov]\r\nke"); // temporary file of a save that never renamed
    MemoryIniFile ini(u"user.cfg");
    EXPECT_EQ(ini.getString(u"Qov", u"kept"), u"yes");
}

} // namespace
