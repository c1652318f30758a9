#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "FatalTrap.h"
#include "LanguageFixture.h"
#include "base/Format.h"
#include "language/Language.h"

namespace {

using KeyNames = std::array<WString, Language::kKeyNameCount>;

struct Case {
    int32_t code;
    const char16_t* name;
};

KeyNames namesIn(const LanguageFixture& fixture, int32_t language) {
    KeyNames names;
    Language store(fixture.source(), u"", names.data());
    store.setLanguage(language);
    return names;
}

void expectNames(const KeyNames& names, std::initializer_list<Case> cases, const char* language) {
    for (const Case& c : cases) EXPECT_EQ(testUtf8(names[c.code]), testUtf8(c.name)) << language << " code " << c.code;
}

} // namespace

TEST(KeyNames, EnglishNamesFollowTheScanCodeTableAndTheFallbackForm) {
    LanguageFixture fixture;
    const KeyNames names = namesIn(fixture, 0);
    expectNames(names,
                {{0, u""},
                 {0x01, u"Esc"},
                 {0x1E, u"A"},
                 {84, u"UNKNOWN-84"},
                 {0xC7, u"Home"},
                 {0xC8, u"\u0005"},
                 {0xCB, u"\u0003"},
                 {0xCD, u"\u0004"},
                 {0xD0, u"\u0006"},
                 {0x7D, u"F14"},
                 {0x65, u"F14"},
                 {0x7E, u"F15"},
                 {0xED, u"MEDIASELECT"},
                 {0xEE, u"UNKNOWN-238"},
                 {0xFF, u"UNKNOWN-255"},
                 {0x9C, u"Num Enter"},
                 {0x2B, u"\\"},
                 {0x29, u"`"},
                 {256, u"(1) JOYUP"},
                 {259, u"(1) JOYRIGHT"},
                 {260, u"UNKNOWN-260"},
                 {271, u"UNKNOWN-271"},
                 {272, u"(1) JOYBUTTON0"},
                 {320, u"(2) JOYBUTTON0"},
                 {373, u"(3) JOYBUTTON5"},
                 {447, u"(4) JOYBUTTON31"},
                 {448, u"MOUSEUP"},
                 {451, u"MOUSERIGHT"},
                 {452, u"MOUSE BUTTON 0"},
                 {455, u"MOUSE BUTTON 3"}},
                "en");
    // 297 entries are named by a text; the other 159 keep the fallback form.
    int fallback = 0;
    for (int32_t code = 1; code < Language::kKeyNameCount; ++code)
        if (names[code] == formatString(u"UNKNOWN-%d", code)) ++fallback;
    EXPECT_EQ(fallback, 159);
}

TEST(KeyNames, NationalLayoutsNameTheKeysAsTheirTablesGiveThem) {
    LanguageFixture fixture;
    expectNames(namesIn(fixture, 1),
                {{0x10, u"A"}, {0x1E, u"Q"}, {0x11, u"Z"}, {0x2C, u"W"}, {0x27, u"M"}, {0x01, u"ÉCHAP"}, {0, u""}},
                "fr");
    expectNames(namesIn(fixture, 2), {{0x15, u"Z"}, {0x2C, u"Y"}, {84, u"UNBEKANNT-84"}, {0, u""}}, "de");
    const KeyNames russian = namesIn(fixture, 7);
    expectNames(russian, {{0xC7, u""}, {0xC5, u""}, {0x70, u""}, {0xDC, u""}, {0xC8, u"\u0005"}}, "ru");
    EXPECT_EQ(russian[256], u"(1) " + std::u16string(fixture.rows[7][TXT_DIK_JOYUP]));
}

TEST(KeyNames, SelectingAnotherLanguageAndBackRebuildsEveryEntry) {
    LanguageFixture fixture;
    KeyNames names;
    Language store(fixture.source(), u"", names.data());
    store.setLanguage(0);
    const KeyNames english = names;
    store.setLanguage(2);
    EXPECT_NE(names[0x15], english[0x15]);
    store.setLanguage(0);
    for (int32_t code = 0; code < Language::kKeyNameCount; ++code) ASSERT_EQ(names[code], english[code]) << code;
}
