// The French and German tables against the facts fixed for them: complete rows, the texts
// given word for word, the texts that stay English, the only texts that end in a blank, where
// their line breaks and colour marks differ from English, the French no-break spaces, the tip
// openings, the credits and the key names of the national keyboards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "FatalTrap.h"
#include "LanguageRows.h"

// Each language's tables live in a namespace of their own: the suites are compiled together.
namespace facts_fr_de {

constexpr int32_t kFrDe[] = {kFrench, kGerman};
constexpr char16_t kNbsp = u'\u00A0';

const char* nameOf(int32_t language) { return language == kFrench ? "fr" : "de"; }
const PinnedText kPinned[] = {
    {kFrench, TXT_LANGUAGENAME, u"Français"},
    {kFrench, TXT_LANGUAGEISOCODE, u"fr"},
    {kFrench, TXT_LANGUAGECODEPAGE, u"1252"},
    {kFrench, TXT_LANGUAGEREADINGORDER, u"LTR"},
    {kFrench, TXT_LANGUAGECOMPOSITECHARS, u"Yes"},
    {kFrench, TXT_THOUSANDSEPARATOR, u" "},
    {kFrench, TXT_DECIMALSEPARATOR, u","},
    {kFrench, TXT_COUNTRYNONE, u"non spécifié"},
    {kFrench, TXT_DIK_NONE, u""},
    {kFrench, TXT_DIK_ESCAPE, u"ÉCHAP"},
    {kFrench, TXT_DIK_YEN, u"YEN"},
    {kFrench, TXT_STOP, u"Stop."},
    {kFrench, TXT_CONTROLSEMERGENCYCOMBO, u"Ctrl-Alt-X"},
    {kFrench, TXT_CREDITS2B2, u"--"},
    {kGerman, TXT_LANGUAGENAME, u"Deutsch"},
    {kGerman, TXT_LANGUAGEISOCODE, u"de"},
    {kGerman, TXT_LANGUAGECODEPAGE, u"1252"},
    {kGerman, TXT_LANGUAGEREADINGORDER, u"LTR"},
    {kGerman, TXT_LANGUAGECOMPOSITECHARS, u"Yes"},
    {kGerman, TXT_THOUSANDSEPARATOR, u"."},
    {kGerman, TXT_DECIMALSEPARATOR, u","},
    {kGerman, TXT_COUNTRYNONE, u"keine Angabe"},
    {kGerman, TXT_DIK_NONE, u"NICHTS"},
    {kGerman, TXT_DIK_UNKNOWN, u"UNBEKANNT"},
    {kGerman, TXT_DIK_YEN, u"YEN"},
    {kGerman, TXT_HELLO, u"Hallo %s!"},
    {kGerman, TXT_CONTROLSEMERGENCYCOMBO, u"Strg+Alt+X"},
    {kGerman, TXT_WAVEX, u"Welle %d"},
    {kGerman, TXT_WAVEFLOWERS, u"Flower-Power"},
    {kGerman, TXT_PLANETNAME7, u"Eta Astropelecae"},
};

// Texts that both keep as English: names every language shares.
const int32_t kSharedWithEnglish[] = {
    TXT_DIK_UP,    TXT_DIK_LEFT,  TXT_DIK_RIGHT, TXT_DIK_DOWN, TXT_CREDITS1B,
    TXT_CREDITS3B, TXT_CREDITS4B, TXT_CREDITS6B, TXT_TARVOLIN, TXT_MISSIONPROGRESSQUESTIONMARKS,
};

// Texts that one of the two keeps in English.
const LanguageText kEnglishIn[] = {
    {kFrench, TXT_WAVEFLOWERS},
    {kFrench, TXT_CREDITS2B1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERRETURN9},
    {kGerman, TXT_WAVECORNSUN1},
    {kGerman, TXT_CUTSCENEINTRO2X10},
    {kGerman, TXT_CUTSCENEINTRO5X4},
    {kGerman, TXT_CUTSCENEFORTUNETELLERARRIVE21},
    {kGerman, TXT_CUTSCENEFORTUNETELLERRETURN9},
    {kGerman, TXT_CUTSCENEFORTUNETELLERRETURN11},
    {kGerman, TXT_CUTSCENEPLANETEARTHDONE3X5},
};

// Every text of the language that ends in a blank; no other text does.
const std::set<int32_t> kTrailingBlank[] = {
    {TXT_INTRO52},
    {TXT_WORLDMAPHINT1, TXT_CUSTOMIZATIONFUSELAGEPAINTJOB, TXT_CUTSCENEFORTUNETELLERARRIVE27, TXT_CUTSCENEWIN3X5},
};

// Line breaks ("|") that a translation adds or leaves out against English.
const TextDelta kBreaks[] = {
    {kFrench, TXT_NETGAMESUNAVAILABLE, -1},
    {kFrench, TXT_UNLOCKABLEDOCKLEFTHINT, +1},
    {kFrench, TXT_UNLOCKABLEDOCKRIGHTHINT, +1},
    {kFrench, TXT_UNLOCKABLEDOCKREARLEFTHINT, +1},
    {kFrench, TXT_UNLOCKABLEDOCKREARRIGHTHINT, +1},
    {kFrench, TXT_UNLOCKABLEBACKGROUNDQUILLET2HINT, +1},
    {kFrench, TXT_UNLOCKABLEBACKGROUNDQUILLET3HINT, +1},
    {kFrench, TXT_UNLOCKABLEBACKGROUNDQUILLET4HINT, +1},
    {kFrench, TXT_BUBBLESTORM, +1},
    {kFrench, TXT_BUBBLEEARTH1, +1},
    {kFrench, TXT_BUBBLEBOSSQUIPA1, +1},
    {kFrench, TXT_BUBBLEBOSSQUIPB9, +1},
    {kFrench, TXT_TIPHEAT, +1},
    {kFrench, TXT_TIPSIMULTANEOUSFIRE, +1},
    {kFrench, TXT_TIPPAUSE, +1},
    {kFrench, TXT_TIPAUTOFIRE, +1},
    {kFrench, TXT_CUTSCENEINTRO2X3, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERJOURNEY5, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERJOURNEY8, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERJOURNEY15, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERARRIVE5, +1},
    {kFrench, TXT_CUTSCENEPLANETCAVEARRIVE4, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERRETURN18, +1},
    {kFrench, TXT_CUTSCENEFORTUNETELLERRETURN21, +1},
    {kFrench, TXT_CUTSCENEPLANETWATERARRIVE4, -1},
    {kFrench, TXT_CUTSCENEPLANETCAVEARRIVE6, -1},
    {kGerman, TXT_CUTSCENEPLANETWATERARRIVE6, -1},
    {kGerman, TXT_CUTSCENEPLANETSTORMARRIVE4, -1},
};

// Colour marks that a translation adds: one stressed stretch where English has none.
const TextDelta kMarks[] = {
    {kFrench, TXT_CUTSCENEPLANETWATERDONE8, +2},
    {kFrench, TXT_CUTSCENEWIN3X5, +2},
};

bool isEnglishOnPurpose(int32_t language, int32_t id) {
    return std::any_of(std::begin(kEnglishIn), std::end(kEnglishIn),
                       [&](const LanguageText& s) { return s.language == language && s.id == id; }) ||
           std::find(std::begin(kSharedWithEnglish), std::end(kSharedWithEnglish), id) !=
               std::end(kSharedWithEnglish) ||
           (id >= TXT_CREDITS10B00 && id <= TXT_CREDITS10B172);
}


TEST(TranslationFactsFrDe, BothRowsAreCompleteAndSelectable) {
    for (int32_t l : kFrDe) expectCompleteAndSelectable(l);
}

TEST(TranslationFactsFrDe, PinnedTextsStandWordForWordAndSharedNamesStayEnglish) {
    for (const PinnedText& p : kPinned)
        EXPECT_EQ(testUtf8(text(p.language, p.id)), testUtf8(p.text)) << nameOf(p.language) << " " << p.id;
    for (const LanguageText& s : kEnglishIn)
        EXPECT_EQ(text(s.language, s.id), en(s.id)) << nameOf(s.language) << " " << s.id;
    for (int32_t l : kFrDe) {
        for (int32_t id : kSharedWithEnglish) EXPECT_EQ(text(l, id), en(id)) << nameOf(l) << " " << id;
        for (int32_t id = TXT_CREDITS10B00; id <= TXT_CREDITS10B172; ++id) EXPECT_EQ(text(l, id), en(id)) << id;
        for (int32_t id : {TXT_NULL, TXT_PLACEHOLDER0, TXT_PLACEHOLDER1, TXT_PLACEHOLDER2, TXT_PLACEHOLDER3})
            EXPECT_EQ(text(l, id), u"");
        expectEmptyNetSlotsAndArtifactNames(l);
        // The one literal percent sign of the story stays in every language.
        EXPECT_NE(text(l, TXT_CUTSCENEPLANETWATERARRIVE3).find(u'%'), std::u16string::npos);
    }
    // What the Parts word in a way of their own rather than give word for word.
    EXPECT_EQ(text(kFrench, TXT_NETMANAGERMATCHEDWITH).rfind(u"Connexion", 0), 0u);
    EXPECT_EQ(text(kGerman, TXT_NETMANAGERMATCHEDWITH).rfind(u"Verbindung", 0), 0u);
    EXPECT_NE(text(kFrench, TXT_GAMEOVER).find(u"perdu"), std::u16string::npos);
    const std::u16string fps = text(kGerman, TXT_FPSTESTRESULT);
    EXPECT_EQ(fps.substr(fps.size() - 9), u"%.1lf fps");
    EXPECT_NE(text(kGerman, TXT_CREDITS2B1), en(TXT_CREDITS2B1));
    EXPECT_NE(text(kGerman, TXT_CREDITS2B1).find(u"Fenwright"), std::u16string::npos);
    EXPECT_EQ(text(kGerman, TXT_COUNTRYVG).rfind(u"Virgin Islands", 0), 0u);
    EXPECT_EQ(text(kGerman, TXT_COUNTRYVI).rfind(u"Virgin Islands", 0), 0u);
}

TEST(TranslationFactsFrDe, OnlyThePinnedTextsEndInABlankAndNoneStartsWithOne) {
    for (int32_t l : kFrDe) {
        const std::set<int32_t>& pinned = kTrailingBlank[l == kFrench ? 0 : 1];
        for (int32_t id = 0; id < kTextCount; ++id) {
            const std::u16string t = text(l, id);
            if (t.empty() || id == TXT_THOUSANDSEPARATOR) continue;
            EXPECT_EQ(t.back() == u' ', pinned.count(id) == 1) << nameOf(l) << " " << id;
            EXPECT_NE(t.front(), u' ') << nameOf(l) << " " << id;
            if (pinned.count(id)) {
                EXPECT_NE(t[t.size() - 2], u' ') << nameOf(l) << " " << id;
            }
        }
    }
}

TEST(TranslationFactsFrDe, LineBreaksAndColourMarksFollowEnglishBarTheNamedDifferences) {
    for (int32_t l : kFrDe)
        for (int32_t id = 0; id < kTextCount; ++id) {
            const std::u16string t = text(l, id);
            EXPECT_EQ(countOf(t, u'|'), countOf(en(id), u'|') + deltaIn(kBreaks, l, id)) << nameOf(l) << " " << id;
            EXPECT_EQ(countOf(t, u'\u001E'), countOf(en(id), u'\u001E') + deltaIn(kMarks, l, id))
                << nameOf(l) << " " << id;
        }
    // Every key name that a tip shows stands stressed, directly between its colour marks.
    for (int32_t l : kFrDe)
        for (int32_t tip : {TXT_TIPCHAT, TXT_TIPFLYAROUND, TXT_TIPFIRE, TXT_TIPMISSILES, TXT_TIPPAUSE})
            expectKeyNamesStressed(l, tip);
}

TEST(TranslationFactsFrDe, FrenchPunctuationTakesItsNoBreakSpaces) {
    // Before "!", "?", ":", ";" and a literal "%", and inside the quotation marks; key names are
    // the markings of the keys, and the texts kept in English keep their own punctuation.
    for (int32_t id = 0; id < kTextCount; ++id) {
        if ((id >= TXT_DIK_NONE && id <= TXT_DIK_MOUSEBUTTON3) || isEnglishOnPurpose(kFrench, id)) continue;
        const std::u16string t = text(kFrench, id);
        for (size_t at = 0; at < t.size(); ++at) {
            const char16_t c = t[at];
            const bool placeholder =
                c == u'%' && at + 1 < t.size() && (t[at + 1] == u's' || t[at + 1] == u'd' || t[at + 1] == u'.');
            if ((c == u'!' || c == u'?' || c == u':' || c == u';' || (c == u'%' && !placeholder) || c == u'»') &&
                at > 0 && t[at - 1] != u'!' && t[at - 1] != u'?') {
                EXPECT_EQ(t[at - 1], kNbsp) << "fr " << id << " at " << at;
            }
            if (c == u'«') {
                EXPECT_EQ(t[at + 1], kNbsp) << "fr " << id << " at " << at;
            }
            if (c == u' ' && at + 1 < t.size()) {
                EXPECT_TRUE(t[at + 1] != u'!' && t[at + 1] != u'?' && t[at + 1] != u':') << "fr " << id;
            }
        }
    }
}

TEST(TranslationFactsFrDe, TipsOpenWithTheLanguagesOwnWord) {
    const std::u16string french = u"Astuce\u00A0: ";
    const std::u16string german = u"Tipp: ";
    for (int32_t id = TXT_TIPAUTOFIRE; id <= TXT_TIPAVOIDTERRAIN; ++id) {
        EXPECT_EQ(text(kGerman, id).rfind(german, 0), 0u) << "de " << id;
        if (id != TXT_TIPAVOIDTERRAIN) {
            EXPECT_EQ(text(kFrench, id).rfind(french, 0), 0u) << "fr " << id;
        }
    }
    // The French warning against the ocean floor opens with a word of warning instead.
    const std::u16string avoid = text(kFrench, TXT_TIPAVOIDTERRAIN);
    EXPECT_NE(avoid.rfind(french, 0), 0u);
    const size_t colon = avoid.find(u"\u00A0: ");
    ASSERT_NE(colon, std::u16string::npos);
    EXPECT_EQ(avoid.find(u' '), colon + 2);
    for (int32_t id : {TXT_TIPZOMBIE, TXT_TIPCHAT, TXT_TIPFLYAROUND, TXT_TIPFIRE})
        for (int32_t l : kFrDe) EXPECT_EQ(text(l, id).find(l == kFrench ? french : german), std::u16string::npos);
}

TEST(TranslationFactsFrDe, GlyphCaptionsKeepTheirSymbolsInPlace) {
    for (int32_t l : kFrDe) {
        expectGlyphCaptionsInPlace(l, u"  ");
        expectLeadingGlyph(l, TXT_UNLOCK, u"\u000E ");
        EXPECT_NE(text(l, TXT_NEXT), en(TXT_NEXT));
    }
}

TEST(TranslationFactsFrDe, CreditsCarryTheTranslatorInTheirSlots) {
    for (int32_t l : kFrDe) {
        const std::u16string slot1 = text(l, TXT_CREDITS5B1);
        const std::u16string suffix = u" (" + text(l, TXT_LANGUAGENAME) + u")";
        ASSERT_GT(slot1.size(), suffix.size());
        EXPECT_EQ(slot1.substr(slot1.size() - suffix.size()), suffix);
        for (int32_t id = TXT_CREDITS5B2; id <= TXT_CREDITS5B20; ++id) {
            const bool emptySlot = l == kFrench && id <= TXT_CREDITS5B8;
            EXPECT_EQ(text(l, id), emptySlot ? u"" : u"--") << nameOf(l) << " " << id;
        }
    }
    // The German second name slot of the music holds a person's name.
    const std::u16string second = text(kGerman, TXT_CREDITS2B2);
    EXPECT_NE(second, u"--");
    EXPECT_NE(second.find(u' '), std::u16string::npos);
}

TEST(TranslationFactsFrDe, KeyNamesNameTheExtraKeysAfterTheirMarkings) {
    std::array<WString, Language::kKeyNameCount> names;
    Language language(Language::compiledSource(), u"", names.data());
    for (int32_t l : kFrDe) {
        language.setLanguage(l);
        EXPECT_EQ(names[0x7D], u"YEN") << nameOf(l);
        EXPECT_TRUE(names[0x7E] == u"ABNT C2" || names[0x7E] == u"ABNT_C2") << nameOf(l);
        EXPECT_NE(names[0x7D], names[0x65]);
        const std::u16string unknown = text(l, TXT_DIK_UNKNOWN);
        EXPECT_NE(unknown, en(TXT_DIK_UNKNOWN));
        for (char16_t c : unknown) EXPECT_FALSE(c >= u'a' && c <= u'z') << nameOf(l);
        EXPECT_EQ(names[0], u"");
        EXPECT_EQ(names[256], u"(1) " + text(l, TXT_DIK_JOYUP));
    }
}

}  // namespace facts_fr_de
