#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "LanguageFixture.h"
#include "core/Qov.h"
#include "font/FontLanguage.h"
#include "input/QovInput.h"
#include "language/Language.h"

namespace {

std::u16string text(const char16_t* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); }

std::unique_ptr<Language> makeLanguage(const LanguageFixture& fixture, const WString& mask = u"") {
    return std::make_unique<Language>(fixture.source(), mask, nullptr);
}

} // namespace

TEST(Language, ConstructionRegistersEveryKeyAndLeavesNoSlotNullAndNoLanguageSelected) {
    LanguageFixture fixture;
    auto language = makeLanguage(fixture);
    EXPECT_EQ(language->currentLanguage, -1);
    EXPECT_EQ(language->rightToLeft, 0);
    EXPECT_EQ(language->keyMap.size(), static_cast<size_t>(kTextCount));
    for (int32_t slot = 0; slot < kLanguageCount * kTextCount; ++slot) ASSERT_NE(language->table[slot], nullptr);
    for (int32_t id = 0; id < kTextCount; ++id) ASSERT_EQ(language->keyMap.at(Language::compiledSource().keys[id]), id);
    EXPECT_EQ(text(language->getInLanguage(TXT_LANGUAGENAME, 1)), u"Français");
}

TEST(Language, ReadingBeforeTheFirstSelectionIsFatal) {
    LanguageFixture fixture;
    auto language = makeLanguage(fixture);
    EXPECT_FATAL(language->get(TXT_CONFIRM), u"No language selected.");
}

TEST(Language, SelectionFollowsTheMaskAndFallsBackToEnglish) {
    struct Case {
        const char16_t* mask;
        int32_t request;
        int32_t selected;
    };
    const Case cases[] = {
        {u"11000000", 2, 0}, {u"11000000", 1, 1}, {u"", 7, 7},   {u"", 8, 0}, {u"", -1, 0},
        {u"1", 1, 0},        {u"01", 0, 0},       {u"01", 1, 1}, {u"", 0, 0}, {u"00000001", 3, 0},
    };
    LanguageFixture fixture;
    for (const Case& c : cases) {
        auto language = makeLanguage(fixture, c.mask);
        language->setLanguage(c.request);
        EXPECT_EQ(language->currentLanguage, c.selected) << testUtf8(c.mask) << " request " << c.request;
        EXPECT_EQ(language->rightToLeft, 0);
        EXPECT_EQ(language->get(TXT_LANGUAGEISOCODE), language->getInLanguage(TXT_LANGUAGEISOCODE, c.selected));
    }
}

TEST(Language, MaskTestEnablesByCharacterAndEverythingWhenEmpty) {
    EXPECT_TRUE(Language::isLanguageEnabled(1, u"11000000"));
    EXPECT_FALSE(Language::isLanguageEnabled(2, u"11000000"));
    EXPECT_FALSE(Language::isLanguageEnabled(8, u"11000000"));
    EXPECT_FALSE(Language::isLanguageEnabled(-1, u"11000000"));
    for (int32_t index : {-1, 0, 7, 8}) EXPECT_TRUE(Language::isLanguageEnabled(index, u""));
}

TEST(Language, LookupByKeyIsExactAndAnUnknownKeyGivesTheSharedEmptyText) {
    LanguageFixture fixture;
    auto language = makeLanguage(fixture);
    language->setLanguage(2);
    EXPECT_EQ(text(language->getByKey(u"LANGUAGEISOCODE")), u"de");
    EXPECT_EQ(language->getByKey(u"languageisocode"), Language::emptyText());
    EXPECT_EQ(language->getByKey(u"NO_SUCH_KEY"), Language::emptyText());
    EXPECT_EQ(language->getByKey(u""), Language::emptyText());
    EXPECT_EQ(language->getByKey(nullptr), Language::emptyText());
    EXPECT_EQ(language->getByKey(u"NULL"), Language::emptyText());
    EXPECT_EQ(language->get(TXT_NULL), Language::emptyText());
}

TEST(Language, ReadingOrderRtlSetsTheFlagOnlyWhenExact) {
    struct Case {
        const char16_t* order;
        int32_t flag;
    };
    for (const Case& c : {Case{u"RTL", 1}, Case{u"rtl", 0}, Case{u"RTL ", 0}, Case{u"LTR", 0}}) {
        LanguageFixture fixture;
        fixture.setText(3, TXT_LANGUAGEREADINGORDER, c.order);
        auto language = makeLanguage(fixture);
        language->setLanguage(3);
        EXPECT_EQ(language->rightToLeft, c.flag) << testUtf8(c.order);
        language->setLanguage(4);
        EXPECT_EQ(language->rightToLeft, 0);
    }
}

TEST(Language, ANullSlotIsReportedLowestLanguageThenLowestIdFirst) {
    const std::u16string english500 = Language::compiledSource().rows[0][500];
    {
        LanguageFixture fixture;
        fixture.rows[2][500] = nullptr;
        EXPECT_FATAL(makeLanguage(fixture), u"String 500 ('" + english500 + u"') is missing from language 2.");
    }
    {
        LanguageFixture fixture;
        fixture.rows[1][700] = nullptr;
        fixture.rows[2][10] = nullptr;
        EXPECT_FATAL(makeLanguage(fixture),
                     u"String 700 ('" + std::u16string(fixture.rows[0][700]) + u"') is missing from language 1.");
    }
    {
        LanguageFixture fixture;
        fixture.rows[2][600] = nullptr;
        fixture.rows[2][500] = nullptr;
        EXPECT_FATAL(makeLanguage(fixture), u"String 500 ('" + english500 + u"') is missing from language 2.");
    }
}

// With the English text itself missing there is nothing to quote; the key stands in and the
// report does not fail on a null text. The report names the constructor.
TEST(Language, AMissingEnglishTextIsReportedWithItsKey) {
    LanguageFixture fixture;
    fixture.rows[0][TXT_CONFIRM] = nullptr;
    EXPECT_FATAL(makeLanguage(fixture), u"String 443 ('CONFIRM') is missing from language 0.");
    try {
        makeLanguage(fixture);
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(fatal.report.function, "Language::Language");
        EXPECT_EQ(fatal.report.file, "Language.cpp");
    }
}

TEST(Language, AnIncompleteLanguageReadsEmptyInItsGapsAndCannotBeSelected) {
    LanguageFixture fixture;
    LanguageSource source = fixture.source();
    std::vector<const char16_t*> french = fixture.rows[1];
    french[TXT_CONFIRM] = nullptr;
    source.rows[1] = french.data();
    source.complete[1] = false;
    Language language(source, u"", nullptr);
    EXPECT_EQ(language.getInLanguage(TXT_CONFIRM, 1), Language::emptyText());
    EXPECT_FALSE(language.isComplete(1));
    language.setLanguage(1);
    EXPECT_EQ(language.currentLanguage, 0);
    language.setLanguage(2);
    EXPECT_EQ(language.currentLanguage, 2);
}

TEST(Language, CheckedReadsGiveTheEmptyTextOutsideTheirRange) {
    LanguageFixture fixture;
    auto language = makeLanguage(fixture);
    language->setLanguage(0);
    EXPECT_EQ(text(language->getChecked(TXT_CONFIRM)), u"Are you sure?");
    for (int32_t id : {-1, kTextCount, 1 << 30}) EXPECT_EQ(language->getChecked(id), Language::emptyText());
    EXPECT_EQ(text(language->getInLanguageChecked(TXT_LANGUAGEISOCODE, 7)), u"ru");
    EXPECT_EQ(language->getInLanguageChecked(TXT_LANGUAGEISOCODE, 8), Language::emptyText());
    EXPECT_EQ(language->getInLanguageChecked(TXT_LANGUAGEISOCODE, -1), Language::emptyText());
    EXPECT_EQ(language->getInLanguageChecked(kTextCount, 0), Language::emptyText());
    EXPECT_EQ(text(language->getFamily(TXT_WEAPONNAME0, 13, 7)), u"Boron Railgun");
    EXPECT_EQ(language->getFamily(TXT_WEAPONNAME0, 13, 13), Language::emptyText());
    EXPECT_EQ(language->getFamily(TXT_WEAPONNAME0, 13, -1), Language::emptyText());
    EXPECT_EQ(language->getFamily(kTextCount - 2, 5, 0), Language::emptyText());
}

TEST(Language, TheShippedTablesSelectOnlyCompleteLanguages) {
    Language language(Language::compiledSource(), u"", nullptr);
    EXPECT_TRUE(language.isComplete(0));
    for (int32_t l = 0; l < kLanguageCount; ++l) {
        language.setLanguage(l);
        EXPECT_EQ(language.currentLanguage, Language::compiledSource().complete[l] ? l : 0);
        EXPECT_EQ(Language::isLanguageEnabled(l), Language::compiledSource().complete[l]);
    }
}

// The engine creates the language last and never lets it write the saved choice.
TEST(Language, TheEngineCreatesItAndASavedIndexOutOfRangeStaysSaved) {
    EngineTestEnvironment env;
    env.writeStaticConfig("[Language]\r\nsingleLanguage=-1\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
                          "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n");
    env.writeUserConfig("[Qov]\r\ndefaultLanguage=9\r\n");
    auto* engine = new Qov(nullptr, nullptr);
    ASSERT_NE(engine->pLanguage, nullptr);
    engine->pLanguage->setLanguage(engine->defaultLanguage);
    EXPECT_EQ(engine->pLanguage->currentLanguage, 0);
    EXPECT_EQ(engine->defaultLanguage, 9);
    EXPECT_EQ(engine->pQovInput->keyNames[1], u"Esc");
    delete engine;
    EXPECT_NE(env.dataFile("RaxVesperil.cfg").find("defaultLanguage=9\r\n"), std::string::npos);
}

// The fonts and the text layout follow the selected language (code page, composites,
// direction) while the store lives, and fall back to their defaults after it.
TEST(Language, TheSelectedLanguageIsPublishedToTheFonts) {
    {
        auto language = std::make_unique<Language>(Language::compiledSource(), u"", nullptr);
        EXPECT_EQ(FontLanguage::current().compositeChars, u"No"); // nothing selected yet
        language->setLanguage(0);
        EXPECT_EQ(FontLanguage::current().codePage, u"1252");
        EXPECT_EQ(FontLanguage::current().compositeChars, u"Yes");
        EXPECT_FALSE(FontLanguage::current().bRightToLeft);
    }
    EXPECT_EQ(FontLanguage::current().compositeChars, u"No");
}
