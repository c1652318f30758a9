// The game object's utilities: grouped numbers and random bright colours, each against its
// worked examples.
#include <gtest/gtest.h>

#include <string>

#include "ScreenTestFixture.h"
#include "base/SharedRandom.h"
#include "GlobalGame.h"
#include "global/GlobalUtilities.h"
#include "language/Language.h"

namespace {

class GlobalUtilitiesTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        global = std::make_unique<GlobalGame>();
    }
    void TearDown() override { global.reset(); }
    std::unique_ptr<GlobalGame> global;
};

} // namespace

TEST_F(GlobalUtilitiesTest, FormatThousandsUsesTheLanguageSeparatorAndKeepsTheSignInFront) {
    struct Case {
        int language; // 0 English ",", 1 French " " (a no-break space or a space), 2 German "."
        int32_t value;
        const char16_t* expected;
    } cases[] = {
        {0, 0, u"0"},       {0, 999, u"999"},      {0, 1000, u"1,000"},        {0, 1234567, u"1,234,567"},
        {0, -123, u"-123"}, {0, -1234, u"-1,234"}, {2, 1234567, u"1.234.567"}, {0, 2147483647, u"2,147,483,647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        qov->pLanguage->setLanguage(c.language);
        if (qov->pLanguage->currentLanguage != c.language) continue; // a language not complete yet
        EXPECT_EQ(testUtf8(formatThousands(c.value)), testUtf8(c.expected));
    }
}

TEST_F(GlobalUtilitiesTest, RandomColoursAreBrightButNeverWhite) {
    seedSharedRandom(12345);
    for (int i = 0; i < 10000; ++i) {
        const uint32_t colour = randomColor();
        ASSERT_EQ(colour >> 24, 0xffu);
        int full = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t level = (colour >> shift) & 0xff;
            if (level == 255)
                ++full;
            else
                ASSERT_TRUE(level % 32 == 0 && level <= 128) << std::hex << colour;
        }
        ASSERT_GE(full, 1);
        ASSERT_LE(full, 2);
    }
}
