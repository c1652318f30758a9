#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "language/FormatThousands.h"

TEST(FormatThousands, GroupsTheDigitsByThreeWithTheLanguagesSeparator) {
    struct Case {
        int64_t value;
        const char16_t* separator;
        const char16_t* text;
    };
    const Case cases[] = {
        {1234567, u",", u"1,234,567"},
        {1234567, u" ", u"1 234 567"},
        {1234567, u".", u"1.234.567"},
        {0, u",", u"0"},
        {999, u",", u"999"},
        {1000, u",", u"1,000"},
        {123456, u",", u"123,456"},
        {-123, u",", u"-123"}, // the sign is no digit
        {-1234, u",", u"-1,234"},
        {INT64_MIN, u",", u"-9,223,372,036,854,775,808"},
        {3000000000LL, u".", u"3.000.000.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(testUtf8(formatThousands(c.value, c.separator)), testUtf8(c.text));
}
