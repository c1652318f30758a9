// The wide formatter against the C library's snprintf, its own rules for "%s", and the
// "<XXX>" result for failed or over-long formats.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "AsciiWide.h"
#include "FatalTrap.h"
#include "base/Format.h"

namespace {


template <class... Args> std::string printfText(const std::string& format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format.c_str(), args...);
    std::string text(static_cast<size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format.c_str(), args...);
    return text;
}

// Formats the same numbers through snprintf and through formatString.
template <class... Args> void expectLikePrintf(const std::string& format, Args... args) {
    EXPECT_EQ(testUtf8(formatString(asciiWide(format), args...)), printfText(format, args...)) << format;
}

enum class Colour : uint8_t { Red = 200 };
enum Plain { PlainNegative = -3 };

} // namespace

TEST(Format, FormatsOfTheSystemMatchPrintf) {
    expectLikePrintf("%d items, %u free, %lu ms", -42, 42u, 4000000000ul);
    expectLikePrintf("%x %08x %X %08lx", 0xbeefu, 0xbeefu, 0xABCDu, 0x12345678abul);
    expectLikePrintf("%lf %.2lf %.3lf %.9lf", 3.14159, 2.005, -0.0005, 1.0 / 3.0);
    expectLikePrintf("[%5.1f] [%-8.3e] [%+g] [%G] [%E] [%F]", 9.96, 12345.678, 0.0001, 1e-20, 5.5, 1.5);
    expectLikePrintf("%f %f %f %e", INFINITY, -INFINITY, NAN, 5e-324);
    expectLikePrintf("%.0f %.0f %.0f %.1f", 0.5, 1.5, 2.5, 0.25);
    expectLikePrintf("100%% done, %i%%", 7);
    expectLikePrintf("%lld %llu %zu", LLONG_MIN, ULLONG_MAX, size_t{12345});
    EXPECT_EQ(formatString(u"%I64d %I64u %I64x", int64_t{-9000000000}, uint64_t{18000000000}, int64_t{-1}),
              u"-9000000000 18000000000 ffffffffffffffff");
    EXPECT_EQ(formatString(u"%.3lf", 2.5f), u"2.500");
}

// Every combination of flags, width, precision and length on the integer conversions, with
// values at the edges of each length: printf reads only the bits its length modifier names.
TEST(Format, IntegerConversionsMatchPrintfInEveryCombination) {
    const char* const flagSets[] = {"", "-", "+", " ", "#", "0", "-0", "+0", " 0", "#0", "-#", "+ ", "-+ #0"};
    const char* const widths[] = {"", "1", "6", "25"};
    const char* const precisions[] = {"", ".", ".0", ".1", ".5", ".22"};
    const char conversions[] = {'d', 'i', 'u', 'x', 'X', 'o'};
    const char* const lengths[] = {"", "hh", "h", "ll"};
    const int64_t values[] = {
        0,     1,     -1,        7,         127,        128,         255,           -128,      32767,    -32769,
        65535, 65536, INT32_MAX, INT32_MIN, UINT32_MAX, 0x100000000, 1234567890123, INT64_MAX, INT64_MIN};
    int mismatches = 0;
    for (const char* flags : flagSets)
        for (const char* width : widths)
            for (const char* precision : precisions)
                for (const char conversion : conversions)
                    for (const char* length : lengths)
                        for (const int64_t value : values) {
                            const std::string format =
                                std::string("%") + flags + width + precision + length + conversion;
                            const bool wide = length[0] == 'l';
                            const std::string expected = wide ? printfText(format, static_cast<long long>(value))
                                                              : printfText(format, static_cast<int>(value));
                            const std::string actual = testUtf8(formatString(asciiWide(format), value));
                            if (actual != expected && ++mismatches <= 20)
                                ADD_FAILURE() << format << " of " << value << ": " << actual << " != " << expected;
                        }
    EXPECT_EQ(mismatches, 0);
}

TEST(Format, FloatConversionsMatchPrintfInEveryCombination) {
    const char* const flagSets[] = {"", "-", "+", " ", "#", "0", "-0", "+0", "#0", "-+ #0"};
    const char* const widths[] = {"", "1", "12"};
    const char* const precisions[] = {"", ".0", ".2", ".3", ".9", ".17"};
    const char conversions[] = {'f', 'F', 'e', 'E', 'g', 'G'};
    const double values[] = {0.0,       -0.0,          1.0,   -1.5,   0.5,      2.5,       1e-5, 0.1,
                             1.0 / 3.0, 123456789.125, 1e300, 5e-324, INFINITY, -INFINITY, NAN};
    int mismatches = 0;
    for (const char* flags : flagSets)
        for (const char* width : widths)
            for (const char* precision : precisions)
                for (const char conversion : conversions)
                    for (const double value : values) {
                        const std::string format = std::string("%") + flags + width + precision + conversion;
                        const std::string expected = printfText(format, value);
                        const std::string actual = testUtf8(formatString(asciiWide(format), value));
                        if (actual != expected && ++mismatches <= 20)
                            ADD_FAILURE() << format << " of " << value << ": " << actual << " != " << expected;
                    }
    EXPECT_EQ(mismatches, 0);
}

// "%f" with up to nine decimals is laid out by the formatter itself where the rounding is
// certain: values near a half of the last digit, on either side, of every size and sign.
TEST(Format, FixedConversionsRoundAsPrintfDoesNearHalves) {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int mismatches = 0;
    const auto check = [&](const std::string& format, double value) {
        const std::string expected = printfText(format, value);
        const std::string actual = testUtf8(formatString(asciiWide(format), value));
        if (actual != expected && ++mismatches <= 20)
            ADD_FAILURE() << format << " of " << value << ": " << actual << " != " << expected;
    };
    for (int precision = 0; precision <= 10; ++precision) {
        const std::string format = "%." + std::to_string(precision) + "f";
        const double step = std::pow(10.0, -precision);
        for (int i = 0; i < 3000; ++i) {
            // A half of the last digit, nudged by a few steps of the double's own grid.
            const double digits = double(next() % 2000000000ull) * std::pow(10.0, double(next() % 9)) / 1e6;
            const double half = (std::floor(digits) + 0.5) * step;
            const double nudged = std::nextafter(half, (next() & 1) ? INFINITY : -INFINITY);
            for (const double value : {half, nudged, -half, -nudged}) check(format, value);
            // And any value of the same size.
            check(format, digits * step * double(next() % 1000) / 997.0);
        }
    }
    for (const double value : {0.0005, 2.675, 1.0005, 0.125, 9.9995, 0.9999999995, 123.4565, -0.00049, 1e15,
                               4503599627370495.5, 1125899906842623.75, 0x1p50, -0x1p50 - 1.0})
        for (const char* format : {"%.3f", "%.0f", "%f", "%.9f", "%+012.3f", "%-10.2f|", "% .1f"}) check(format, value);
    EXPECT_EQ(mismatches, 0);
}

TEST(Format, ArgumentsAreReadAsTheirLengthModifierSays) {
    EXPECT_EQ(formatString(u"%d", int64_t{0x100000005}), u"5");
    EXPECT_EQ(formatString(u"%d", uint32_t{4294967295u}), u"-1");
    EXPECT_EQ(formatString(u"%u", -1), u"4294967295");
    EXPECT_EQ(formatString(u"%lu", uint64_t{18446744073709551615u}), u"18446744073709551615");
    EXPECT_EQ(formatString(u"%hd %hhu", 70000, 300), u"4464 44");
    EXPECT_EQ(formatString(u"%d %d %u", true, Colour::Red, PlainNegative), u"1 200 4294967293");
    EXPECT_EQ(formatString(u"%d %x", u'A', static_cast<char16_t>(0xFFFF)), u"65 ffff");
}

TEST(Format, StringsAreWideAndFollowWidthAndPrecision) {
    const WString name = u"Qov::tick";
    EXPECT_EQ(formatString(u"%s", name), name);
    EXPECT_EQ(formatString(u"%s(): %s", name, u"ready"), u"Qov::tick(): ready");
    EXPECT_EQ(formatString(u"[%ls]", name), u"[Qov::tick]");
    EXPECT_EQ(formatString(u"[%-10s][%10s][%.3s][%5.1s]", u"ab", u"ab", name, name),
              u"[ab        ][        ab][Qov][    Q]");
    EXPECT_EQ(formatString(u"[%05s]", u"ab"), u"[   ab]");
    EXPECT_EQ(formatString(u"%s|%s", WString(u"a\0b", 3), std::u16string_view(u"cd")), u"a|cd");
    EXPECT_EQ(formatString(u"[%s][%.3s]", static_cast<const char16_t*>(nullptr), static_cast<const char16_t*>(nullptr)),
              u"[(null)][]");
    EXPECT_EQ(formatString(u"%s", u"\u00e9\u20ac\U0001F600"), u"\u00e9\u20ac\U0001F600");
    const char16_t unterminated[3] = {u'a', u'b', u'c'};
    EXPECT_EQ(formatString(u"%.2s", unterminated), u"ab"); // reads no further than the precision
}

TEST(Format, CharactersAndStars) {
    EXPECT_EQ(formatString(u"[%c][%3c][%-3c][%lc]", u'x', u'y', u'z', 0x20AC), u"[x][  y][z  ][\u20ac]");
    EXPECT_EQ(formatString(u"a%cb", 0), WString(u"a\0b", 3));
    EXPECT_EQ(formatString(u"[%*d][%-*d][%*d]", 4, 7, 4, 7, -4, 7), u"[   7][7   ][7   ]");
    EXPECT_EQ(formatString(u"[%.*f][%.*s][%.*d]", 2, 3.14159, 2, u"abc", -1, 0), u"[3.14][ab][0]");
    EXPECT_EQ(formatString(u"[%5%]"), u"[%]");
    EXPECT_EQ(formatString(u"%d", 1, 2, u"unused"), u"1");
}

TEST(Format, FailedFormatsGiveXxx) {
    const struct {
        WString result;
        const char* what;
    } cases[] = {
        {formatString(u"%y", 1), "unknown conversion"},
        {formatString(u"50%"), "lone percent at the end"},
        {formatString(u"%5"), "incomplete conversion"},
        {formatString(u"%l"), "length without conversion"},
        {formatString(u"%I32d", 1), "unknown length"},
        {formatString(u"%Lf", 1.0), "long double length"},
        {formatString(u"%hs", u"a"), "narrow-string length"},
        {formatString(u"%d %d", 1), "missing argument"},
        {formatString(u"%*d", 5), "missing argument after a star"},
        {formatString(u"%s", 5), "number for %s"},
        {formatString(u"%d", u"5"), "string for %d"},
        {formatString(u"%d", 5.0), "double for %d"},
        {formatString(u"%f", 5), "integer for %f"},
        {formatString(u"%c", 5.0), "double for %c"},
        {formatString(u"%*d", u"5", 1), "string for a star"},
        {formatString(u"%n", 1), "%n is not supported"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, u"<XXX>") << c.what;
}

TEST(Format, ResultsLongerThan65535UnitsGiveXxx) {
    const WString longest(65535, u'a');
    EXPECT_EQ(formatString(u"%s", longest), longest);
    EXPECT_EQ(formatString(u"%s", longest + u"a"), u"<XXX>");
    EXPECT_EQ(formatString(u"%s%s", longest, u""), longest);
    EXPECT_EQ(formatString(u"%sb", longest), u"<XXX>");
    EXPECT_EQ(formatString(longest + u"%d", 1), u"<XXX>");
    EXPECT_EQ(formatString(u"%65535d", 1).size(), 65535u);
    EXPECT_EQ(formatString(u"%65536d", 1), u"<XXX>");
    EXPECT_EQ(formatString(u"x%65535d", 1), u"<XXX>");
    EXPECT_EQ(formatString(u"%.65535d", 1).size(), 65535u);
    EXPECT_EQ(formatString(u"%.65536d", 1), u"<XXX>");
    EXPECT_EQ(formatString(u"%99999999999999999999d", 1), u"<XXX>");
    EXPECT_EQ(formatString(u"%*d", INT_MIN, 1), u"<XXX>");
    EXPECT_EQ(formatString(u"%.70000f", 1.0), u"<XXX>");
    EXPECT_EQ(formatString(u"%.65533f", 1.0).size(), 65535u);
    // Precisions beyond the limit that still print short texts print as printf does.
    EXPECT_EQ(testUtf8(formatString(u"%.70000g", 0.1)), printfText("%.70000g", 0.1));
    EXPECT_EQ(testUtf8(formatString(u"%.70000g", 5e-324)), printfText("%.70000g", 5e-324));
    EXPECT_EQ(formatString(u"%.70000f", -INFINITY), u"-inf");
    EXPECT_EQ(formatString(u"%.70000s", u"ab"), u"ab");
}

TEST(Format, FormatStopsAtItsFirstNul) { EXPECT_EQ(formatString(WString(u"ab\0%d", 5), 1), u"ab"); }

TEST(Format, TargetMayBeAnArgumentOrTheFormat) {
    WString text = u"inner";
    formatStringInto(text, u"[%s|%s]", text, text);
    EXPECT_EQ(text, u"[inner|inner]");
    text = u"%d!";
    formatStringInto(text, text, 5);
    EXPECT_EQ(text, u"5!");
    text = u"old";
    formatStringInto(text, u"%d", 42);
    EXPECT_EQ(text, u"42");
    formatStringInto(text, u"%q", 42);
    EXPECT_EQ(text, u"<XXX>");
}

TEST(Format, CoreTakesTypeErasedArguments) {
    const WString name = u"n";
    const FormatArg args[] = {format_detail::makeArg(name), format_detail::makeArg(3)};
    WString text;
    formatStringV(text, WString(u"%s=%d"), args);
    EXPECT_EQ(text, u"n=3");
}
