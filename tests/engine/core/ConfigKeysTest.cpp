// The checked readers of configuration numbers: which texts count as numbers, and where a
// value outside its range lands. What the configuration holds afterwards is what the next
// save writes.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "config/ConfigKeys.h"
#include "files/MemoryBlock.h"

namespace {

MemoryIniFile configWith(const char* value) {
    MemoryIniFile config{MemoryBlock()};
    config.setString(u"S", u"k", utf8ToWString(value));
    return config;
}

} // namespace

TEST(ConfigKeys, IntegersAreWholeNumbersForcedIntoTheirRange) {
    struct Case {
        const char* text;
        int32_t value; // range -10 to 10, default 3
        const char* stored;
    } cases[] = {
        {"7", 7, "7"},
        {" -4\t", -4, " -4\t"},
        {"+5", 5, "+5"},
        {"11", 10, "10"},
        {"-11", -10, "-10"},
        {"99999999999999999999", 10, "10"},
        {"-99999999999999999999", -10, "-10"},
        {"4294967297", 10, "10"},
        {"", 3, "3"},
        {"abc", 3, "3"},
        {"5x", 3, "3"},
        {"+-5", 3, "3"},
        {"0x5", 3, "3"},
        {"1e1", 3, "3"},
        {"5 5", 3, "3"},
        {"\xEF\xBC\x95", 3, "3"}, // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryIniFile config = configWith(c.text);
        EXPECT_EQ(configInt(config, u"S", u"k", 3, -10, 10), c.value);
        EXPECT_EQ(wstringToUtf8(config.getString(u"S", u"k")), c.stored);
    }
    MemoryIniFile empty{MemoryBlock()};
    EXPECT_EQ(configInt(empty, u"S", u"k", 3, -10, 10), 3);
    EXPECT_EQ(wstringToUtf8(empty.getString(u"S", u"k")), "3");
}

TEST(ConfigKeys, NumbersAreFiniteDecimalsForcedIntoTheirRange) {
    struct Case {
        const char* text;
        double value; // range -1 to 1, default 0.5
        const char* stored;
    } cases[] = {
        {"0.25", 0.25, "0.25"},          {"-1", -1.0, "-1"},
        {"+.5e-1", 0.05, "+.5e-1"},      {"2", 1.0, "1.00000000"},
        {"-1e308", -1.0, "-1.00000000"}, {"1e999", 0.5, "0.50000000"},
        {"nan", 0.5, "0.50000000"},      {"-inf", 0.5, "0.50000000"},
        {"0x1p-1", 0.5, "0.50000000"},   {"0,5", 0.5, "0.50000000"},
        {"", 0.5, "0.50000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryIniFile config = configWith(c.text);
        EXPECT_EQ(configDouble(config, u"S", u"k", 0.5, -1.0, 1.0), c.value);
        EXPECT_EQ(wstringToUtf8(config.getString(u"S", u"k")), c.stored);
    }
}
