// The Polish and Czech tables against the facts that the game fixes for them: their metadata,
// the texts that are quoted for them, the texts that stay English on purpose, the blanks and
// line breaks that belong to a text, the key names of their keyboards, their credits and the
// shape of their quotation marks.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FatalTrap.h"
#include "LanguageRows.h"
#include "base/Format.h"

// Each language's tables live in a namespace of their own: the suites are compiled together.
namespace facts_pl_cs {

const int32_t kBoth[] = {kPolish, kCzech};

// Texts quoted for one of the two languages, exactly as they stand.
const PinnedText kQuoted[] = {
    {kPolish, TXT_LANGUAGENAME, u"polski"},
    {kPolish, TXT_LANGUAGEISOCODE, u"pl"},
    {kCzech, TXT_LANGUAGENAME, u"Čeština"},
    {kCzech, TXT_LANGUAGEISOCODE, u"cs"},
    {kPolish, TXT_COUNTRYNONE, u"wybierz"},
    {kCzech, TXT_COUNTRYNONE, u"nezadáno"},
    {kCzech, TXT_HELLO, u"Je tu %s!"},
    {kCzech, TXT_STOP, u"Stop."},
    {kCzech, TXT_CHAPTERX, u"%d. kapitola"},
    {kCzech, TXT_WAVEX, u"%d. vlna"},
    {kCzech, TXT_DIK_E, u"N"},
    {kCzech, TXT_DIK_H, u"T"},
    {kPolish, TXT_WAVE2CHAINGUNS, u"Heavy metal"},
    {kCzech, TXT_WAVE2CHAINGUNS, u"Heavy metal"},
    {kPolish, TXT_FPSTESTFAIL2, u"Potrzebujesz co najmniej %.1lf klatek na sekundę."},
    {kCzech, TXT_FPSTESTFAIL2, u"Potřebujete alespoň %.0lf snímků za sekundu."},
};

// Texts that hold the same fixed value in both languages.
const std::pair<int32_t, const char16_t*> kShared[] = {
    {TXT_LANGUAGECODEPAGE, u"1250"},
    {TXT_LANGUAGEREADINGORDER, u"LTR"},
    {TXT_LANGUAGECOMPOSITECHARS, u"No"},
    {TXT_THOUSANDSEPARATOR, u" "},
    {TXT_DECIMALSEPARATOR, u","},
    {TXT_DIK_NONE, u""},
    {TXT_DIK_UP, u"\u0005"},
    {TXT_DIK_LEFT, u"\u0003"},
    {TXT_DIK_RIGHT, u"\u0004"},
    {TXT_DIK_DOWN, u"\u0006"},
    {TXT_DIK_YEN, u"F14"},
    {TXT_DIK_ABNT_C2, u"F15"},
    {TXT_MISSIONPROGRESSQUESTIONMARKS, u"???"},
    {TXT_CREDITS6B, u"--"},
    {TXT_WAVECORNSUN1, u"Popcorn"},
    {TXT_PLANETNAME7, u"Eta Astropelecae"},
};

// Texts that equal the English text on purpose.
const PinnedText kEnglishIn[] = {
    {kPolish, TXT_CUTSCENEFORTUNETELLERRETURN9, nullptr},
    {kCzech, TXT_CUTSCENEFORTUNETELLERRETURN9, nullptr},
    {kPolish, TXT_CUTSCENEFORTUNETELLERRETURN11, nullptr},
    {kPolish, TXT_TARVOLIN, nullptr},
    {kCzech, TXT_TARVOLIN, nullptr},
    {kPolish, TXT_WENDRIMARKCAPS, nullptr},
    {kCzech, TXT_WENDRIMARKCAPS, nullptr},
    {kPolish, TXT_CONTROLSEMERGENCYCOMBO, nullptr},
    {kCzech, TXT_CONTROLSEMERGENCYCOMBO, nullptr},
};


TEST(TranslationFactsPlCs, BothTablesAreCompleteAndHoldTheirQuotedTexts) {
    for (int32_t l : kBoth) EXPECT_TRUE(Language::compiledSource().complete[l]) << l;
    for (const PinnedText& f : kQuoted) EXPECT_EQ(text(f.language, f.id), f.text) << f.language << " " << f.id;
    for (int32_t l : kBoth)
        for (const auto& [id, expected] : kShared) EXPECT_EQ(text(l, id), expected) << l << " " << id;
    for (const PinnedText& f : kEnglishIn) EXPECT_EQ(text(f.language, f.id), en(f.id)) << f.language << " " << f.id;
    for (int32_t l : kBoth) {
        expectEmptyNetSlotsAndArtifactNames(l);
        // A translated text is never the English one left in place.
        EXPECT_NE(text(l, TXT_CONFIRM), text(0, TXT_CONFIRM));
        EXPECT_NE(text(l, TXT_CUTSCENEINTRO1X1), text(0, TXT_CUTSCENEINTRO1X1));
    }
    EXPECT_EQ(text(kCzech, TXT_MISSIONPROGRESSUNLOCKABLES), text(kCzech, TXT_MISSIONPROGRESSBONUSES));
    EXPECT_NE(text(kPolish, TXT_MISSIONPROGRESSUNLOCKABLES), text(kPolish, TXT_MISSIONPROGRESSBONUSES));
}

TEST(TranslationFactsPlCs, BlanksAndLineBreaksBelongToTheirTexts) {
    struct Edge {
        int32_t language;
        int32_t id;
        bool endsInBlank;
    };
    const Edge edges[] = {
        {kPolish, TXT_SATELLITEAUTOFIRE, true}, {kPolish, TXT_ERRORREPORTINTRO3, true},
        {kCzech, TXT_NETMANAGERNOGAMES2, true}, {kCzech, TXT_SATELLITEAUTOFIRE, false},
        {kCzech, TXT_ERRORREPORTINTRO3, false}, {kPolish, TXT_NETMANAGERNOGAMES2, false},
    };
    for (const Edge& e : edges)
        EXPECT_EQ(text(e.language, e.id).back() == u' ', e.endsInBlank) << e.language << " " << e.id;

    struct Breaks {
        int32_t language;
        int32_t id;
        size_t count;
    };
    const Breaks breaks[] = {
        {kPolish, TXT_TIPHEAT, 1},
        {kCzech, TXT_TIPHEAT, 0},
        {kPolish, TXT_CHANGELANGUAGETEXT, 1},
        {kCzech, TXT_CHANGELANGUAGETEXT, 0},
        {kPolish, TXT_ENUMCONTROLMETHOD1DESC, 1},
        {kCzech, TXT_ENUMCONTROLMETHOD1DESC, 1},
        {kPolish, TXT_ENUMCONTROLMETHOD0DESC, 0},
        {kCzech, TXT_ENUMCONTROLMETHOD0DESC, 0},
    };
    for (const Breaks& b : breaks)
        EXPECT_EQ(countOf(text(b.language, b.id), u'|'), b.count) << b.language << " " << b.id;
}

TEST(TranslationFactsPlCs, GlyphCaptionsKeepTheirSymbolInPlace) {
    for (int32_t l : kBoth) {
        // The caption's word follows the glyph and its blanks directly.
        expectGlyphCaptionsInPlace(l, u"  ");
        expectLeadingGlyph(l, TXT_UNLOCK, u"\u000E ");
    }
}

TEST(TranslationFactsPlCs, KeyNamesFollowTheEnglishLayoutWithTheirOwnMarkings) {
    // Polish writes the letter keys in lower case, Czech in capitals (with its two odd keys).
    for (int32_t id : {TXT_DIK_Q, TXT_DIK_A, TXT_DIK_Z, TXT_DIK_M, TXT_DIK_E, TXT_DIK_H}) {
        const std::u16string name = text(kPolish, id);
        ASSERT_EQ(name.size(), 1u) << id;
        EXPECT_TRUE(name[0] >= u'a' && name[0] <= u'z') << id;
        std::u16string upper = name;
        upper[0] = static_cast<char16_t>(upper[0] - u'a' + u'A');
        EXPECT_EQ(upper, text(0, id)) << id;
    }
    for (int32_t id : {TXT_DIK_Q, TXT_DIK_A, TXT_DIK_Z, TXT_DIK_M}) EXPECT_EQ(text(kCzech, id), text(0, id)) << id;

    // The Polish media-select key has the longest key name of all languages.
    const size_t longest = text(kPolish, TXT_DIK_MEDIASELECT).size();
    EXPECT_EQ(longest, 33u);
    for (int32_t l = 0; l < kLanguageCount; ++l)
        for (int32_t id = TXT_DIK_NONE; id <= TXT_DIK_MOUSEBUTTON3; ++id) {
            const char16_t* name = Language::compiledSource().rows[l][id];
            if (name && !(l == kPolish && id == TXT_DIK_MEDIASELECT)) {
                EXPECT_LT(std::u16string(name).size(), longest) << l << " " << id;
            }
        }

    // The names reach the key-name table through the rebuild.
    std::array<WString, Language::kKeyNameCount> names;
    Language store(Language::compiledSource(), u"", names.data());
    store.setLanguage(kCzech);
    EXPECT_EQ(testUtf8(names[0x12]), "N");
    EXPECT_EQ(testUtf8(names[0x23]), "T");
    EXPECT_EQ(testUtf8(names[0x7D]), "F14");
    EXPECT_EQ(testUtf8(names[0]), "");
    store.setLanguage(kPolish);
    EXPECT_EQ(testUtf8(names[0x10]), "q");
    EXPECT_EQ(testUtf8(names[0x7E]), "F15");
    EXPECT_EQ(testUtf8(names[84]), testUtf8(text(kPolish, TXT_DIK_UNKNOWN) + u"-84"));
}

TEST(TranslationFactsPlCs, TheCreditsNameOnlyThePolishTranslator) {
    const std::u16string polish = text(kPolish, TXT_CREDITS5B1);
    const std::u16string suffix = u" (" + text(kPolish, TXT_LANGUAGENAME) + u")";
    ASSERT_GT(polish.size(), suffix.size());
    EXPECT_EQ(polish.substr(polish.size() - suffix.size()), suffix);
    EXPECT_EQ(text(kCzech, TXT_CREDITS5B1), u"--");
    for (int32_t id = TXT_CREDITS5B1 + 1; id <= TXT_CREDITS5B20; ++id)
        for (int32_t l : kBoth) EXPECT_EQ(text(l, id), u"--") << l << " " << id;
    // The names of sections 1, 3, 4 and 10 are the same in every language.
    for (int32_t l : kBoth) {
        for (int32_t id : {TXT_CREDITS1B, TXT_CREDITS3B, TXT_CREDITS4B}) EXPECT_EQ(text(l, id), text(0, id));
        for (int32_t id = TXT_CREDITS10B00; id <= TXT_CREDITS10B172; ++id) EXPECT_EQ(text(l, id), text(0, id)) << id;
    }
    // The Polish hint names the second episode in its own words; the other titles stay.
    EXPECT_NE(text(kPolish, TXT_UNLOCKABLEBACKGROUNDQUILLET2HINT).find(u"Rax Vesperil: "), std::u16string::npos);
    EXPECT_EQ(text(kPolish, TXT_UNLOCKABLEBACKGROUNDQUILLET2HINT).find(u"Second Helping"), std::u16string::npos);
    EXPECT_NE(text(kCzech, TXT_UNLOCKABLEBACKGROUNDQUILLET2HINT).find(u"Second Helping"), std::u16string::npos);
}

TEST(TranslationFactsPlCs, QuotationMarksOpenLowAndCloseInTheLanguagesOwnWay) {
    // Polish closes with the right double quote, Czech with the left one; neither uses the
    // typewriter quote.
    const std::pair<int32_t, char16_t> closing[] = {{kPolish, u'\u201D'}, {kCzech, u'\u201C'}};
    for (const auto& [l, close] : closing) {
        size_t quoted = 0;
        for (int32_t id = 0; id < kTextCount; ++id) {
            const std::u16string t = text(l, id);
            EXPECT_EQ(countOf(t, u'"'), 0u) << l << " " << id;
            EXPECT_EQ(countOf(t, u'\u201E'), countOf(t, close)) << l << " " << id;
            quoted += countOf(t, u'\u201E');
        }
        EXPECT_GT(quoted, 0u) << l;
    }
}

TEST(TranslationFactsPlCs, TheSpeedTestShowsTheMinimumAsEachLanguageWritesIt) {
    EXPECT_EQ(formatString(text(kPolish, TXT_FPSTESTFAIL2).c_str(), 20.0),
              u"Potrzebujesz co najmniej 20.0 klatek na sekundę.");
    EXPECT_EQ(formatString(text(kCzech, TXT_FPSTESTFAIL2).c_str(), 20.0), u"Potřebujete alespoň 20 snímků za sekundu.");
    EXPECT_EQ(formatString(text(kCzech, TXT_WAVEX).c_str(), 7), u"7. vlna");
    EXPECT_EQ(formatString(text(kCzech, TXT_HELLO).c_str(), WString(u"Ola")), u"Je tu Ola!");
}

}  // namespace facts_pl_cs
