// Fixed-size UTF-8 fields of stored records: cut only between characters, zero after the text,
// and read without running past the field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FatalTrap.h"
#include "base/Text.h"

namespace {

TEST(Utf8Field, LongTextsLoseWholeCharactersFromTheEnd) {
    struct Case {
        const char* what;
        std::u16string text;
        size_t fieldSize;
        size_t keptUnits;
        size_t bytes;
    };
    const Case cases[] = {
        {"ASCII that fits exactly", std::u16string(255, u'a'), 256, 255, 255},
        {"ASCII one too long", std::u16string(256, u'a'), 256, 255, 255},
        {"two-byte characters", std::u16string(200, u'\u00E9'), 256, 127, 254},
        {"85 three-byte characters fit exactly", std::u16string(85, u'\u20AC'), 256, 85, 255},
        {"86 three-byte characters", std::u16string(86, u'\u20AC'), 256, 85, 255},
        {"ASCII then a two-byte character at the edge", std::u16string(254, u'a') + u"\u00E9", 256, 254, 254},
        {"32-byte field", std::u16string(11, u'\u20AC'), 32, 10, 30},
        {"16-byte field", u"RaxVesperil-5.05zvd", 16, 15, 15},
        {"empty", u"", 16, 0, 0},
        // A pair is six bytes here (three per unit): a cut between its halves drops both.
        {"a surrogate pair across the edge", std::u16string(12, u'a') + u"\U0001F600", 16, 12, 12},
        {"a surrogate pair that fits", std::u16string(9, u'a') + u"\U0001F600", 16, 11, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t field[256];
        std::memset(field, 0xEE, sizeof field);
        storeUtf8Field(field, c.fieldSize, c.text);
        const std::u16string read = readUtf8Field(field, c.fieldSize);
        EXPECT_EQ(read, c.text.substr(0, c.keptUnits));
        EXPECT_EQ(std::strlen(reinterpret_cast<char*>(field)), c.bytes);
        for (size_t i = c.bytes; i < c.fieldSize; ++i) ASSERT_EQ(field[i], 0) << i;
        if (c.fieldSize < sizeof field) {
            EXPECT_EQ(field[c.fieldSize], 0xEE) << "nothing written past the field";
        }
    }
}

TEST(Utf8Field, AShorterTextLeavesNothingOfTheLongerOneBehind) {
    uint8_t field[32];
    storeUtf8Field(field, sizeof field, u"A rather long earlier name");
    storeUtf8Field(field, sizeof field, u"Bo");
    const uint8_t expected[32] = {'B', 'o'};
    EXPECT_EQ(std::memcmp(field, expected, sizeof field), 0);
}

TEST(Utf8Field, ReadingStopsAtTheFieldsEnd) {
    uint8_t bytes[20];
    std::memset(bytes, 'z', sizeof bytes);
    EXPECT_EQ(readUtf8Field(bytes, 16), std::u16string(16, u'z'));
    const uint8_t broken[4] = {'a', 0xE2, 0x82, 0};
    EXPECT_EQ(readUtf8Field(broken, 4), u"a\uFFFD");
}

} // namespace
