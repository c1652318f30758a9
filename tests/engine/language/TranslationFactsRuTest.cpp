// The Russian table against the facts that the game's design fixes for it: the metadata, the
// texts quoted as they must stand, the empty key names, the texts shared with English, the
// glyph captions with their single blank, and the few texts that end in a blank or keep an
// odd spacing on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "FatalTrap.h"
#include "LanguageRows.h"

// Each language's tables live in a namespace of their own: the suites are compiled together.
namespace facts_ru {

std::u16string ru(int32_t id) { return text(kRussian, id); }

// Texts that must stand exactly as given.
const QuotedText kExact[] = {
    {TXT_NULL, u""},
    {TXT_LANGUAGENAME, u"Русский язык"},
    {TXT_LANGUAGEISOCODE, u"ru"},
    {TXT_LANGUAGECODEPAGE, u"1251"},
    {TXT_LANGUAGEREADINGORDER, u"LTR"},
    {TXT_LANGUAGECOMPOSITECHARS, u"No"},
    {TXT_THOUSANDSEPARATOR, u","},
    {TXT_DECIMALSEPARATOR, u"."},
    {TXT_PLACEHOLDER0, u""},
    {TXT_PLACEHOLDER3, u""},
    {TXT_DIK_UP, u"\u0005"},
    {TXT_DIK_LEFT, u"\u0003"},
    {TXT_DIK_RIGHT, u"\u0004"},
    {TXT_DIK_DOWN, u"\u0006"},
    {TXT_COUNTRYNONE, u"не выбрано"},
    {TXT_CONTROLSEMERGENCYCOMBO, u"Ctrl-Alt-X"},
    {TXT_CREDITS5A, u"Русский язык"},
    {TXT_CREDITS2B2, u""},
    {TXT_CREDITS6B, u"--"},
    {TXT_PLANETNAME3, u"Эпсилон"},
    {TXT_PLANETNAME7, u"Eta Astropelecae"},
    {TXT_MISSIONPROGRESSQUESTIONMARKS, u"???"},
    {TXT_WAVECENTIPEDE, u"Centipede"},
};


TEST(TranslationFactsRu, TheTableIsCompleteAndSelectable) { expectCompleteAndSelectable(kRussian); }

TEST(TranslationFactsRu, QuotedTextsStandAsGiven) {
    for (const QuotedText& f : kExact) EXPECT_EQ(testUtf8(ru(f.id)), testUtf8(f.text)) << f.id;
    expectGlyphCaptionsInPlace(kRussian, u" "); // one blank, not two
    expectLeadingGlyph(kRussian, TXT_UNLOCK, u"\u000E ");
    expectEmptyNetSlotsAndArtifactNames(kRussian);
}

TEST(TranslationFactsRu, KeyNamesLeaveTheirGapsAndKeepTheControllerNames) {
    std::set<int32_t> empty = {TXT_DIK_NONE, TXT_DIK_PAUSE, TXT_DIK_HOME};
    for (int32_t id = TXT_DIK_KANA; id <= TXT_DIK_DIVIDE; ++id) empty.insert(id);
    for (int32_t id = TXT_DIK_RWIN; id <= TXT_DIK_MEDIASELECT; ++id) empty.insert(id);
    EXPECT_EQ(empty.size(), 44u); // DIK_NONE and 43 keyboard keys
    for (int32_t id = TXT_DIK_NONE; id <= TXT_DIK_MEDIASELECT; ++id)
        EXPECT_EQ(ru(id).empty(), empty.count(id) == 1) << id;
    for (int32_t id = TXT_DIK_JOYUP; id <= TXT_DIK_JOYBUTTON31; ++id) EXPECT_EQ(ru(id), en(id)) << id;
    // The English layout's markings, and the mouse's left and right name its buttons.
    EXPECT_EQ(ru(TXT_DIK_Q), u"Q");
    EXPECT_EQ(ru(TXT_DIK_YEN), u"");
    for (int32_t id : {TXT_DIK_MOUSELEFT, TXT_DIK_MOUSERIGHT})
        EXPECT_NE(ru(id).find(u"кнопка мыши"), std::u16string::npos) << id;
    EXPECT_NE(ru(TXT_DIK_MOUSELEFT), ru(TXT_DIK_MOUSERIGHT));
}

TEST(TranslationFactsRu, PinnedSpacingAndSharedTextsHold) {
    const std::u16string change = ru(TXT_CHANGELANGUAGETEXT);
    EXPECT_EQ(std::count(change.begin(), change.end(), u'|'), 1);
    EXPECT_NE(change.find(u" | "), std::u16string::npos);
    EXPECT_EQ(ru(TXT_INTRO31).back(), u' ');
    const std::u16string satellite = ru(TXT_SATELLITENAME3);
    EXPECT_NE(satellite.find(u"  "), std::u16string::npos);
    EXPECT_EQ(satellite.find(u"   "), std::u16string::npos);
    EXPECT_EQ(ru(TXT_CUTSCENEFORTUNETELLERRETURN9), en(TXT_CUTSCENEFORTUNETELLERRETURN9));

    // The name and the subtitle are translated, and the episode line gives both.
    EXPECT_NE(ru(TXT_TARVOLIN), en(TXT_TARVOLIN));
    EXPECT_NE(ru(TXT_WENDRIMARKCAPS), en(TXT_WENDRIMARKCAPS));
    EXPECT_NE(ru(TXT_INTRO11).find(ru(TXT_TARVOLIN)), std::u16string::npos);
    EXPECT_NE(ru(TXT_INTRO11).find(ru(TXT_WENDRIMARKCAPS)), std::u16string::npos);

    // The game over line says that the chickens won.
    EXPECT_NE(ru(TXT_GAMEOVER).find(u"Куры"), std::u16string::npos);

    // Credits: the translator's name alone in slot 1, "--" in the rest; the shared names as in English.
    const std::u16string translator = ru(TXT_CREDITS5B1);
    EXPECT_FALSE(translator.empty());
    EXPECT_NE(translator, u"--");
    EXPECT_EQ(translator.find(u'('), std::u16string::npos);
    for (int32_t id = TXT_CREDITS5B2; id <= TXT_CREDITS5B20; ++id) EXPECT_EQ(ru(id), u"--") << id;
    for (int32_t id : {TXT_CREDITS1B, TXT_CREDITS3B, TXT_CREDITS4B}) EXPECT_EQ(ru(id), en(id)) << id;
    for (int32_t id = TXT_CREDITS10B00; id <= TXT_CREDITS10B172; ++id) EXPECT_EQ(ru(id), en(id)) << id;
}

TEST(TranslationFactsRu, MenuAndStoryTextsAreTranslatedSaveTheNamedExceptions) {
    // Texts that a player reads as sentences or captions differ from English, save the few
    // that stay English on purpose (technical names, shared names, pinned interjections).
    const std::set<int32_t> shared = {TXT_OK,
                                      TXT_VSYNC,
                                      TXT_CONTROLSEMERGENCYCOMBO,
                                      TXT_ENUMNETCONNECTIONTYPE1,
                                      TXT_ENUMNETCONNECTIONTYPE3,
                                      TXT_PLANETNAME7,
                                      TXT_MISSIONPROGRESSQUESTIONMARKS,
                                      TXT_WAVECENTIPEDE,
                                      TXT_CUTSCENEFORTUNETELLERRETURN9};
    const std::pair<int32_t, int32_t> ranges[] = {{TXT_CONFIRM, TXT_COPYRIGHT},
                                                  {TXT_SCORE, TXT_MISSIONPROGRESSQUESTIONMARKS},
                                                  {TXT_CUTSCENEINTRO1X1, TXT_TIPAVOIDTERRAIN},
                                                  {TXT_IOS_SENSITIVITY, TXT_GAMEDESCRIPTION_3}};
    for (const auto& [first, last] : ranges)
        for (int32_t id = first; id <= last; ++id) {
            if (en(id).empty() || shared.count(id)) continue;
            EXPECT_NE(ru(id), en(id)) << testUtf8(Language::compiledSource().keys[id]);
        }
    for (int32_t id = TXT_COUNTRYAF; id <= TXT_COUNTRYZW; ++id) EXPECT_NE(ru(id), en(id)) << id;
}

}  // namespace facts_ru
