// The Italian and Spanish tables against the facts fixed for them: complete rows, the texts
// given word for word, the texts that stay English, the texts that end in a blank, where their
// line breaks and colour marks differ from English, the glyph captions and the key names of
// the national keyboards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "LanguageRows.h"
#include "base/Format.h"

// Each language's tables live in a namespace of their own: the suites are compiled together.
namespace facts_it_es {

constexpr int32_t kLanguages[] = {kItalian, kSpanish};

const char* nameOf(int32_t language) { return language == kItalian ? "it" : "es"; }

const PinnedText kExact[] = {
    {kItalian, TXT_LANGUAGENAME, u"Italiano"},
    {kItalian, TXT_LANGUAGEISOCODE, u"it"},
    {kSpanish, TXT_LANGUAGENAME, u"Español"},
    {kSpanish, TXT_LANGUAGEISOCODE, u"es"},
    {kItalian, TXT_COUNTRYNONE, u"non specificato"},
    {kSpanish, TXT_COUNTRYNONE, u"Sin especificar"},
    {kItalian, TXT_DIK_SEMICOLON, u"ò"},
    {kSpanish, TXT_DIK_SEMICOLON, u"Ñ"},
    {kItalian, TXT_STOP, u"Stop."},
    {kSpanish, TXT_PLANETNAME7, u"Beta Astropelecae"},
};

// Texts that every language shares with English.
const int32_t kSharedWithEnglish[] = {
    TXT_DIK_UP,
    TXT_DIK_LEFT,
    TXT_DIK_RIGHT,
    TXT_DIK_DOWN,
    TXT_CONTROLSEMERGENCYCOMBO,
    TXT_CREDITS1B,
    TXT_CREDITS2B1,
    TXT_CREDITS3B,
    TXT_CREDITS4B,
    TXT_CREDITS6B,
    TXT_TARVOLIN,
    TXT_WENDRIMARKCAPS,
    TXT_WAVECENTIPEDE,
    TXT_MISSIONPROGRESSQUESTIONMARKS,
};

// Texts that only one of the two keeps in English.
const LanguageText kEnglishIn[] = {
    {kItalian, TXT_WAVECORNSUN1},
    {kItalian, TXT_CUTSCENEINTRO2X10},
    {kSpanish, TXT_WAVE2CHAINGUNS},
};

// Every text of the language that ends in a blank; no other text does.
const std::set<int32_t> kTrailingBlank[] = {
    {TXT_UNLOCKABLEUNDERWEARHINT, TXT_CUTSCENEPLANETWATERARRIVE7},
    {TXT_DIK_LMENU, TXT_DIK_SUBTRACT, TXT_DIK_DELETE, TXT_ADDPLAYER, TXT_UNLOCK, TXT_MEDALPLANETNOSATELLITES,
     TXT_MEDALPLANETNOPOWERUPS, TXT_MEDALWAVE40MULTIKILLHINT, TXT_CUTSCENEPLANETEARTHDONE3X6},
};

// Line breaks ("|") that a translation adds or leaves out against English.
const TextDelta kBreaks[] = {
    {kItalian, TXT_ENUMCONTROLMETHOD1DESC, -1},        {kItalian, TXT_CUTSCENEPLANETWATERARRIVE6, -1},
    {kItalian, TXT_CUTSCENEPLANETWATERARRIVE8, -1},    {kItalian, TXT_CUTSCENEPLANETCAVEDONE5, -1},
    {kItalian, TXT_CUTSCENEPLANETSTORMARRIVE6, -1},    {kSpanish, TXT_TIPHEAT, +1},
    {kSpanish, TXT_CUTSCENEFORTUNETELLERARRIVE16, +1}, {kSpanish, TXT_CUTSCENEPLANETCAVEARRIVE4, +1},
    {kSpanish, TXT_CUTSCENEFORTUNETELLERRETURN13, +1}, {kSpanish, TXT_CUTSCENEPLANETEARTHDONE3X7, -1},
};

// Colour marks that a translation leaves out: these texts carry none at all.
const LanguageText kNoMarkup[] = {
    {kItalian, TXT_CUTSCENEPLANETWATERARRIVE8},
    {kItalian, TXT_CUTSCENEPLANETSTORMDONE4},
};

bool listed(const LanguageText* begin, const LanguageText* end, int32_t language, int32_t id) {
    return std::any_of(begin, end, [&](const LanguageText& s) { return s.language == language && s.id == id; });
}


TEST(TranslationFactsItEs, BothRowsAreCompleteAndSelectable) {
    for (int32_t l : kLanguages) expectCompleteAndSelectable(l);
}

TEST(TranslationFactsItEs, PinnedTextsStandWordForWord) {
    for (const PinnedText& e : kExact) EXPECT_EQ(testUtf8(text(e.language, e.id)), testUtf8(e.text)) << e.id;
    for (int32_t l : kLanguages) {
        for (int32_t id : kSharedWithEnglish) EXPECT_EQ(text(l, id), en(id)) << nameOf(l) << " " << id;
        for (int32_t id = TXT_CREDITS10B00; id <= TXT_CREDITS10B172; ++id) EXPECT_EQ(text(l, id), en(id)) << id;
        expectEmptyNetSlotsAndArtifactNames(l);
        EXPECT_EQ(text(l, TXT_CHAPTERX).find(u"%d") != std::u16string::npos, true);
        EXPECT_EQ(text(l, TXT_CONTROLSEMERGENCYCOMBO), u"Ctrl-Alt-X");
    }
    for (const LanguageText& s : kEnglishIn) EXPECT_EQ(text(s.language, s.id), en(s.id)) << nameOf(s.language) << s.id;
    // The texts that the English share are translated in the other language of the two.
    EXPECT_NE(text(kSpanish, TXT_WAVECORNSUN1), en(TXT_WAVECORNSUN1));
    EXPECT_NE(text(kItalian, TXT_WAVE2CHAINGUNS), en(TXT_WAVE2CHAINGUNS));
    EXPECT_NE(text(kItalian, TXT_PLANETNAME7), text(kSpanish, TXT_PLANETNAME7));
}

TEST(TranslationFactsItEs, OnlyThePinnedTextsEndInABlankAndNoneStartsWithOne) {
    for (int32_t l : kLanguages) {
        const std::set<int32_t>& pinned = kTrailingBlank[l == kItalian ? 0 : 1];
        for (int32_t id = 0; id < kTextCount; ++id) {
            const std::u16string t = text(l, id);
            if (t.empty()) continue;
            EXPECT_EQ(t.back() == u' ', pinned.count(id) == 1) << nameOf(l) << " " << id;
            EXPECT_NE(t.front(), u' ') << nameOf(l) << " " << id;
            if (pinned.count(id)) {
                EXPECT_NE(t[t.size() - 2], u' ') << "one blank only: " << nameOf(l) << " " << id;
            }
        }
    }
}

TEST(TranslationFactsItEs, LineBreaksAndColourMarksFollowEnglishBarTheNamedDifferences) {
    for (int32_t l : kLanguages)
        for (int32_t id = 0; id < kTextCount; ++id) {
            const std::u16string t = text(l, id);
            const int breaks = static_cast<int>(countOf(en(id), u'|')) + deltaIn(kBreaks, l, id);
            EXPECT_EQ(static_cast<int>(countOf(t, u'|')), breaks) << nameOf(l) << " " << id;
            const size_t marks = listed(std::begin(kNoMarkup), std::end(kNoMarkup), l, id) ? 0 : countOf(en(id), 0x1E);
            EXPECT_EQ(countOf(t, 0x1E), marks) << nameOf(l) << " " << id;
        }
    // The Italian chat tip keeps a blank on each side of its key name inside the marks.
    EXPECT_NE(text(kItalian, TXT_TIPCHAT).find(u"  \u001E{ffff00} %s \u001E{000001} "), std::u16string::npos);
    EXPECT_EQ(text(kItalian, TXT_GAMEOVER).substr(text(kItalian, TXT_GAMEOVER).size() - 2), u":(");
    for (int32_t tip : {TXT_TIPFLYAROUND, TXT_TIPFIRE, TXT_TIPMISSILES, TXT_TIPPAUSE})
        for (int32_t l : kLanguages) expectKeyNamesStressed(l, tip);
}

TEST(TranslationFactsItEs, GlyphCaptionsKeepTheirSymbolsInPlace) {
    for (int32_t l : kLanguages) {
        expectGlyphCaptionsInPlace(l, u"  ");
        for (int32_t id : {TXT_DIK_UP, TXT_DIK_LEFT, TXT_DIK_RIGHT, TXT_DIK_DOWN}) EXPECT_EQ(text(l, id).size(), 1u);
    }
    const std::u16string italianUnlock = text(kItalian, TXT_UNLOCK);
    EXPECT_EQ(italianUnlock.rfind(u"\u000E ", 0), 0u);
    // Spanish puts the word first: the word, a blank, the symbol and a blank.
    const std::u16string spanishUnlock = text(kSpanish, TXT_UNLOCK);
    ASSERT_GE(spanishUnlock.size(), 4u);
    EXPECT_EQ(spanishUnlock.substr(spanishUnlock.size() - 3), u" \u000E ");
    EXPECT_EQ(countOf(spanishUnlock, 0x0E), 1u);
}

TEST(TranslationFactsItEs, FiringDescriptionsDifferByOneWordInSpanishOnly) {
    EXPECT_EQ(text(kItalian, TXT_ENUMFIRINGMETHOD1DESC), text(kItalian, TXT_ENUMFIRINGMETHOD2DESC));
    auto words = [](const std::u16string& t) {
        std::vector<std::u16string> out;
        size_t at = 0;
        while (at <= t.size()) {
            size_t end = t.find_first_of(u" |", at);
            if (end == std::u16string::npos) end = t.size();
            out.push_back(t.substr(at, end - at));
            at = end + 1;
        }
        return out;
    };
    const auto left = words(text(kSpanish, TXT_ENUMFIRINGMETHOD1DESC));
    const auto right = words(text(kSpanish, TXT_ENUMFIRINGMETHOD2DESC));
    ASSERT_EQ(left.size(), right.size());
    size_t differing = 0;
    for (size_t i = 0; i < left.size(); ++i) differing += left[i] != right[i];
    EXPECT_EQ(differing, 1u);
}

TEST(TranslationFactsItEs, CreditsCarryTheTranslatorAndTheSecondMusicName) {
    for (int32_t l : kLanguages) {
        const std::u16string slot1 = text(l, TXT_CREDITS5B1);
        const std::u16string suffix = u" (" + text(l, TXT_LANGUAGENAME) + u")";
        ASSERT_GT(slot1.size(), suffix.size());
        EXPECT_EQ(slot1.substr(slot1.size() - suffix.size()), suffix);
        for (int32_t id = TXT_CREDITS5B2; id <= TXT_CREDITS5B20; ++id) EXPECT_EQ(text(l, id), u"--") << id;
    }
    // The Italian second name slot of the music holds a person's name; the Spanish keeps "--".
    EXPECT_NE(text(kItalian, TXT_CREDITS2B2), u"--");
    EXPECT_FALSE(text(kItalian, TXT_CREDITS2B2).empty());
    EXPECT_EQ(text(kSpanish, TXT_CREDITS2B2), u"--");
}

TEST(TranslationFactsItEs, KeyNamesFollowTheNationalKeyboards) {
    std::array<WString, Language::kKeyNameCount> names;
    Language language(Language::compiledSource(), u"", names.data());
    struct Case {
        int32_t language;
        int32_t code;
        const char16_t* name;
    };
    const Case cases[] = {
        {kItalian, 0x27, u"ò"}, {kItalian, 0x7D, u"YEN"}, {kItalian, 0, u""},
        {kSpanish, 0x27, u"Ñ"}, {kSpanish, 0x7D, u"YEN"}, {kSpanish, 0, u""},
    };
    for (int32_t l : kLanguages) {
        language.setLanguage(l);
        for (const Case& c : cases) {
            if (c.language != l) continue;
            EXPECT_EQ(testUtf8(names[c.code]), testUtf8(c.name)) << nameOf(l) << " " << c.code;
        }
        // Both name the second extra key after its marking, not after F15, and the fallback
        // form carries the language's own capitalised word.
        EXPECT_TRUE(names[0x7E] == u"ABNT C2" || names[0x7E] == u"ABNT_C2") << nameOf(l);
        const std::u16string unknown = text(l, TXT_DIK_UNKNOWN);
        EXPECT_NE(unknown, en(TXT_DIK_UNKNOWN));
        for (char16_t c : unknown) EXPECT_FALSE(c >= u'a' && c <= u'z');
        EXPECT_EQ(names[84], unknown + u"-84");
        EXPECT_FALSE(text(l, TXT_DIK_NONE).empty());
        EXPECT_EQ(names[256], u"(1) " + text(l, TXT_DIK_JOYUP));
    }
}

}  // namespace facts_it_es
