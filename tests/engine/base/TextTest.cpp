// UTF-8 conversions, number reading and the string utilities of Text.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "AsciiWide.h"
#include "FatalTrap.h"
#include "base/Text.h"

namespace {


std::string hexBytes(const std::string& bytes) {
    std::string text;
    char part[4];
    for (const char b : bytes) {
        std::snprintf(part, sizeof part, "%02X ", static_cast<unsigned char>(b));
        text += part;
    }
    return text;
}

std::string hexUnits(const WString& units) {
    std::string text;
    char part[6];
    for (const char16_t u : units) {
        std::snprintf(part, sizeof part, "%04X ", static_cast<unsigned>(u));
        text += part;
    }
    return text;
}

uint64_t bitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(Text, Utf8EncodesEachUnitOnItsOwnBothWays) {
    const struct {
        WString units;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {WString(1, u'\0'), std::string(1, '\0')},
        {u"A\u007F", "A\x7F"},
        {u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u0800\u20AC\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
        {u"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80"},
        {WString(1, static_cast<char16_t>(0xDC00)) + u"x", "\xED\xB0\x80x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexBytes(wstringToUtf8(c.units)), hexBytes(c.bytes));
        EXPECT_EQ(hexUnits(utf8ToWString(c.bytes)), hexUnits(c.units));
    }
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
    const char16_t R = 0xFFFD;
    const struct {
        std::string bytes;
        WString units;
    } cases[] = {
        // A continuation byte alone, and bytes that start nothing.
        {"\x80", {R}},
        {"a\xBF\x62", {u'a', R, u'b'}},
        {"\xF5\xF8\xFF\xFE", {R, R, R, R}},
        // A sequence cut short gives one replacement; the byte that broke it is read again.
        {"\xC3", {R}},
        {"\xE2\x82", {R}},
        {"\xC3\x41", {R, u'A'}},
        {"\xE2\x82\x41", {R, u'A'}},
        // Overlong forms.
        {"\xC0\x80", {R, R}},
        {"\xE0\x80\x80", {R, R, R}},
        // A 4-byte character, which the system never writes, is one replacement.
        {"\xF0\x9F\x98\x80", {R}},
        {"\xF0\x9F\x98", {R}},
        // A single surrogate unit is the system's own form.
        {"\xED\xA0\xBD\x78", {static_cast<char16_t>(0xD83D), u'x'}},
    };
    for (const auto& c : cases) EXPECT_EQ(hexUnits(utf8ToWString(c.bytes)), hexUnits(c.units)) << hexBytes(c.bytes);
}

TEST(Text, FileNamesUseStandardUtf8WithPairedSurrogates) {
    EXPECT_EQ(hexBytes(wstringToFileName(u"a\u00E9\U0001F600")), hexBytes("a\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(hexUnits(fileNameToWString("a\xC3\xA9\xF0\x9F\x98\x80")), hexUnits(u"a\u00E9\U0001F600"));
    const WString loneHigh(1, static_cast<char16_t>(0xD83D));
    const WString loneLow(1, static_cast<char16_t>(0xDE00));
    EXPECT_EQ(hexBytes(wstringToFileName(loneHigh + u"x" + loneLow)), hexBytes("\xEF\xBF\xBDx\xEF\xBF\xBD"));
    const char16_t R = 0xFFFD;
    EXPECT_EQ(hexUnits(fileNameToWString("\xED\xA0\xBD")), hexUnits({R, R, R}));        // encoded surrogate
    EXPECT_EQ(hexUnits(fileNameToWString("\xF4\x90\x80\x80")), hexUnits({R, R, R, R})); // beyond U+10FFFF
    EXPECT_EQ(hexUnits(fileNameToWString("\xF0\x9F\x98")), hexUnits({R}));
}

TEST(Text, SplitLines) {
    const struct {
        WString text;
        std::vector<WString> lines;
    } cases[] = {
        {u"", {}},
        {u"a\n", {u"a"}},
        {u"a\r\n", {u"a"}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"\n", {u""}},
        {u"\r\n", {u""}},
        {u"a\rb", {u"a\rb"}},
        {u"a\r\rb\r\n", {u"a\r\rb"}},
        {u"x\ny\r", {u"x", u"y\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << testUtf8(c.text);
}

TEST(Text, FileNameOfPath) {
    EXPECT_EQ(fileNameOfPath(u"src\\Qov.cpp"), u"Qov.cpp");
    EXPECT_EQ(fileNameOfPath(u"a/b\\c/d.txt"), u"d.txt");
    EXPECT_EQ(fileNameOfPath(u"data\\x/"), u"");
    EXPECT_EQ(fileNameOfPath(u"name"), u"name");
    EXPECT_EQ(fileNameOfPath(u""), u"");
}

TEST(Text, TrimUpperReplaceAndCopy) {
    const struct {
        WString text;
        WString trimmed;
    } trims[] = {{u" \t\r\nx y\n\r\t ", u"x y"}, {u"   ", u""}, {u"", u""}, {u"\vx\f", u"\vx\f"}, {u"x", u"x"}};
    for (auto t : trims) {
        trimWhitespace(t.text);
        EXPECT_EQ(t.text, t.trimmed);
    }

    WString upper = u"az AZ 09 {`@[ \u00E4\u00E9\u00FF";
    toUpperCase(upper);
    EXPECT_EQ(upper, u"AZ AZ 09 {`@[ \u00E4\u00E9\u00FF");

    const struct {
        WString text, find, replacement, result;
    } replaces[] = {
        {u"%s-%s", u"%s", u"%ls", u"%ls-%ls"}, {u"aaa", u"a", u"aa", u"aaaaaa"},   {u"aaa", u"aa", u"b", u"ba"},
        {u"abc", u"x", u"y", u"abc"},          {u"v1.0 v1.0", u"v1.0", u"", u" "},
    };
    for (auto r : replaces) {
        replaceAll(r.text, r.find, r.replacement);
        EXPECT_EQ(r.text, r.result);
    }

    EXPECT_EQ(copyUpToNul(WString(u"ab\0cd", 5)), u"ab");
    EXPECT_EQ(copyUpToNul(u"abc"), u"abc");
}

TEST(Text, ParseNumbers) {
    const struct {
        WString text;
        double value;
    } doubles[] = {
        {u"abc", 0.0},  {u" 2.5x", 2.5},   {u"", 0.0},   {u"-1e3", -1000.0}, {u"\t\n\v\f\r+.5", 0.5}, {u"1e", 1.0},
        {u"1e+x", 1.0}, {u"0x1.8p1", 3.0}, {u"0x", 0.0}, {u"1,5", 1.0},      {u"\u00A05", 0.0},
    };
    for (const auto& d : doubles) EXPECT_EQ(parseDouble(d.text), d.value) << testUtf8(d.text);
    EXPECT_TRUE(std::isinf(parseDouble(u"-Infinity")));
    EXPECT_TRUE(std::isnan(parseDouble(u"nan(1)")));
    EXPECT_EQ(parseDouble(u"1e400"), HUGE_VAL);
    EXPECT_EQ(parseDouble(u"-1e-400"), 0.0);

    const struct {
        WString text;
        int32_t value;
    } ints[] = {
        {u"12abc", 12},
        {u"", 0},
        {u"  -7", -7},
        {u"+", 0},
        {u"0x10", 0},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"4294967296", 0},
        {u"99999999999999999999", -1},
        {u"-99999999999999999999", 0},
    };
    for (const auto& i : ints) EXPECT_EQ(parseInt(i.text), i.value) << testUtf8(i.text);
}

// Random short texts over the characters numbers are made of, read both by the C library's
// scan function and by ours: every result must be the same, to the bit.
TEST(Text, ParseNumbersAgreesWithScanf) {
    const std::string alphabet = "0123456789.eEpPxX+-aAfFiInNtTyY() \t";
    std::mt19937 random(12345);
    int mismatches = 0;
    for (int n = 0; n < 40000; ++n) {
        std::string text;
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        if (n % 5 == 0) text = (random() % 2 ? "0x" : "inf") + text;

        double scanned = 0.0;
        if (std::sscanf(text.c_str(), "%lf", &scanned) != 1) scanned = 0.0;
        const double parsed = parseDouble(asciiWide(text));
        if (bitsOf(parsed) != bitsOf(scanned) && ++mismatches <= 20)
            ADD_FAILURE() << "\"" << text << "\": " << parsed << " != " << scanned;

        int scannedInt = 0;
        if (std::sscanf(text.c_str(), "%d", &scannedInt) != 1) scannedInt = 0;
        if (parseInt(asciiWide(text)) != scannedInt && ++mismatches <= 20)
            ADD_FAILURE() << "\"" << text << "\": " << parseInt(asciiWide(text)) << " != " << scannedInt;
    }
    const char* const edges[] = {"1e-320",
                                 "4e-320",
                                 "2.4703282292062328e-324",
                                 "2.4703282292062327e-324",
                                 "1.7976931348623158e308",
                                 "1.7976931348623159e308",
                                 "0x1p-1074",
                                 "0x1p-1080",
                                 "0x1p1024",
                                 "0x.p1",
                                 "-0x.8",
                                 "0.000000000000000000000000000001e-300",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775809",
                                 "-0x",
                                 "-0xg",
                                 "-0x.",
                                 "-.",
                                 "-nan",
                                 "infinit",
                                 "-infinity",
                                 "1e5e3"};
    for (const char* edge : edges) {
        double scanned = 0.0;
        std::sscanf(edge, "%lf", &scanned);
        EXPECT_EQ(bitsOf(parseDouble(asciiWide(edge))), bitsOf(scanned)) << edge;
        int scannedInt = 0;
        std::sscanf(edge, "%d", &scannedInt);
        EXPECT_EQ(parseInt(asciiWide(edge)), scannedInt) << edge;
    }
    EXPECT_EQ(mismatches, 0);
}

// A quoted word, pasted into a shell's command line, reaches the command as that one word:
// checked against the shells themselves (each word printed back by a script made of the
// quoted words).
TEST(Text, ShellQuotedWordsReachTheCommandWholeThroughTheShells) {
    const WString words[] = {u"/home/pilot/.local/share/Fenwright studios/RaxVesperil/5.05zvd/levels/water.unsaved.lev",
                             u"plain/path-1_2.lev",
                             u"",
                             u"it's",
                             u"''",
                             u"a\\b",
                             u"$HOME and `id` and $(id)",
                             u"~/x",
                             u"*.lev",
                             u"semi;colon&amp|pipe>out<in",
                             u"\"double\"",
                             u"tab\there",
                             u"line\nbreak",
                             u"!history",
                             u"-dash",
                             u"caf\u00e9 \u6c34"};
    EXPECT_EQ(shellQuoted(u"plain/path-1_2.lev"), u"plain/path-1_2.lev");
    EXPECT_EQ(shellQuoted(u"a b"), u"'a b'");
    EXPECT_EQ(shellQuoted(u"it's"), u"'it'\\''s'");
    EXPECT_EQ(shellQuoted(u""), u"''");
    std::string script = "printf '%s|'";
    std::string expected;
    for (const WString& word : words) {
        script += " " + wstringToUtf8(shellQuoted(word));
        expected += wstringToUtf8(word) + "|";
    }
    char path[] = "/tmp/qov-shell-quoted-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, script.data(), script.size()), ssize_t(script.size()));
    close(fd);
    for (const char* shell : {"/bin/sh", "/bin/bash"}) {
        if (access(shell, X_OK) != 0) continue;
        SCOPED_TRACE(shell);
        FILE* out = popen((std::string(shell) + " " + path).c_str(), "r");
        ASSERT_TRUE(out);
        std::string got;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) got.append(buffer, n);
        EXPECT_EQ(pclose(out), 0);
        EXPECT_EQ(got, expected);
    }
    unlink(path);
}
