// Reading the compiled language tables in tests: the row index of every language, one text
// of a row, and counting characters or pieces in a text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "language/Language.h"

constexpr int32_t kEnglish = 0;
constexpr int32_t kFrench = 1;
constexpr int32_t kGerman = 2;
constexpr int32_t kItalian = 3;
constexpr int32_t kSpanish = 4;
constexpr int32_t kPolish = 5;
constexpr int32_t kCzech = 6;
constexpr int32_t kRussian = 7;

// One text of a compiled row (the slot must hold a text).
inline std::u16string text(int32_t language, int32_t id) { return Language::compiledSource().rows[language][id]; }
inline std::u16string en(int32_t id) { return text(kEnglish, id); }

inline size_t countOf(const std::u16string& t, char16_t c) {
    return static_cast<size_t>(std::count(t.begin(), t.end(), c));
}

// Counts the places where `part` stands, without overlaps.
inline size_t countOf(const std::u16string& t, const std::u16string& part) {
    size_t n = 0;
    for (size_t at = t.find(part); at != std::u16string::npos; at = t.find(part, at + part.size())) ++n;
    return n;
}

// A row that the compiled tables mark complete, with a text in every slot, that a Language
// selects.
inline void expectCompleteAndSelectable(int32_t language) {
    EXPECT_TRUE(Language::compiledSource().complete[language]) << "language " << language;
    for (int32_t id = 0; id < kTextCount; ++id)
        ASSERT_NE(Language::compiledSource().rows[language][id], nullptr) << "language " << language << ", text " << id;
    Language selecting(Language::compiledSource(), u"", nullptr);
    selecting.setLanguage(language);
    EXPECT_EQ(selecting.currentLanguage, language);
}

// What every translation keeps: the network placeholders stay empty, and the artifacts are
// named after the planets that hide them.
inline void expectEmptyNetSlotsAndArtifactNames(int32_t language) {
    for (int32_t id = TXT_NETPLACEHOLDER0; id <= TXT_NETPLACEHOLDERD; ++id)
        EXPECT_EQ(text(language, id), u"") << "language " << language << ", text " << id;
    EXPECT_EQ(text(language, TXT_ARTIFACT0), text(language, TXT_PLANETNAME2)) << "language " << language;
    EXPECT_EQ(text(language, TXT_ARTIFACT1), text(language, TXT_PLANETNAME4)) << "language " << language;
    EXPECT_EQ(text(language, TXT_ARTIFACT2), text(language, TXT_PLANETNAME6)) << "language " << language;
}

// A tip whose key names stand stressed: every placeholder sits directly between the yellow
// and the plain colour mark.
inline void expectKeyNamesStressed(int32_t language, int32_t tip) {
    const std::u16string t = text(language, tip);
    EXPECT_EQ(countOf(t, u"\u001E{ffff00}%s\u001E{000001}"), countOf(t, u'%'))
        << "language " << language << ", text " << tip;
}

// A caption whose glyph opens it: the text starts with the glyph and its blanks (`head`), and
// the caption's word follows them directly.
inline void expectLeadingGlyph(int32_t language, int32_t id, const std::u16string& head) {
    const std::u16string t = text(language, id);
    EXPECT_EQ(t.rfind(head, 0), 0u) << "language " << language << ", text " << id;
    ASSERT_GT(t.size(), head.size()) << "language " << language << ", text " << id;
    EXPECT_NE(t[head.size()], u' ') << "language " << language << ", text " << id;
}

// A caption whose glyph closes it: the text ends in its blanks and the glyph (`tail`), and the
// caption's word stands directly before them.
inline void expectTrailingGlyph(int32_t language, int32_t id, const std::u16string& tail) {
    const std::u16string t = text(language, id);
    ASSERT_GT(t.size(), tail.size()) << "language " << language << ", text " << id;
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail) << "language " << language << ", text " << id;
    EXPECT_NE(t[t.size() - tail.size() - 1], u' ') << "language " << language << ", text " << id;
}

// The captions that carry a button's glyph: Back, Cancel, Quit and Help open with theirs and
// `blanks`, Next closes with `blanks` and its glyph, and the default-customization and mission
// captions open with theirs and one blank. (Unlock, which some languages place differently,
// is each test's own.)
inline void expectGlyphCaptionsInPlace(int32_t language, const std::u16string& blanks) {
    const std::pair<int32_t, char16_t> opening[] = {
        {TXT_BACK, u'\u0009'}, {TXT_CANCEL, u'\u0002'}, {TXT_QUIT, u'\u0002'}, {TXT_HELP, u'\u000D'}};
    for (const auto& [id, glyph] : opening) expectLeadingGlyph(language, id, glyph + blanks);
    expectLeadingGlyph(language, TXT_CUSTOMIZATIONDEFAULT, u"\u000C ");
    expectLeadingGlyph(language, TXT_FLYMISSION, u"\u0010 ");
    expectTrailingGlyph(language, TXT_NEXT, blanks + u'\u000A');
}

// A text that one language's row must hold word for word.
struct PinnedText {
    int32_t language;
    int32_t id;
    const char16_t* text;
};

// One slot of one language's row.
struct LanguageText {
    int32_t language;
    int32_t id;
};

// How many more (or fewer) of some mark one language's text has than the English one.
struct TextDelta {
    int32_t language;
    int32_t id;
    int delta;
};

// The difference a table lists for the slot; 0 where it lists none.
template <size_t N> int deltaIn(const TextDelta (&table)[N], int32_t language, int32_t id) {
    for (const TextDelta& d : table)
        if (d.language == language && d.id == id) return d.delta;
    return 0;
}

// A text that a given row (English, or the one language a test is about) must hold word for word.
struct QuotedText {
    int32_t id;
    const char16_t* text;
};
