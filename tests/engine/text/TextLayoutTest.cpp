// Colour markup and word wrap: forced breaks, long words, right-to-left texts, colours carried
// over lines, malformed codes, and sanitised outside text.
#include <gtest/gtest.h>

#include "GlyphFontFixture.h"
#include "base/Text.h"
#include "base/TextMarkup.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRun.h"

namespace {

class TextLayoutTest : public GlyphFontFixture {
protected:
    struct Line {
        std::string text; // the runs joined
        uint32_t firstColour;
    };
    static std::vector<Line> linesOf(const TextParagraph* paragraph) {
        std::vector<Line> out;
        for (BasicLink* l = paragraph->firstChild; l; l = l->next) {
            Line line{"", 0};
            for (BasicLink* r = l->firstChild; r; r = r->next) {
                const auto* run = static_cast<const TextRun*>(r);
                if (!r->prev) line.firstColour = run->colour;
                line.text += testUtf8(run->text);
            }
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::string> textsOf(const TextParagraph* paragraph) {
        std::vector<std::string> out;
        for (const Line& l : linesOf(paragraph)) out.push_back(l.text);
        return out;
    }
};

// Every glyph is 5 wide with 1 of spacing; a space is 4 wide without spacing.
TEST_F(TextLayoutTest, WrapsAtSpacesAndBars) {
    FontQuad* font = asciiFont(10);
    struct Case {
        const char16_t* text;
        float maxWidth;
        bool rightToLeft;
        std::vector<std::string> lines;
    } cases[] = {
        {u"a|b", 100, false, {"a", "b"}},
        {u"a||b", 100, false, {"a", "", "b"}},
        {u"aa bb cc", 30, false, {"aa bb", "cc"}},
        {u"aa bb cc", 100, false, {"aa bb cc"}},
        {u"abcdefghij xy", 20, false, {"abcdefghij", "xy"}},
        {u"xy abcdefghij", 20, false, {"xy", "abcdefghij"}},
        {u"abcdefghij", 20, false, {"abcdefghij"}},
        // A path wider than the line breaks after a "/" that lets its first part fit.
        {u"x /ab/cd/efghij", 30, false, {"x", "/ab/", "cd/", "efghij"}},
        {u"/abcdefgh/ij", 30, false, {"/abcdefgh/ij"}}, // no first part fits
        // A line does not end at a space inside a path (a folder named with a space), which it
        // would hide: after a "/" of the path that fits, else before the path.
        {u"x /ab/c d/ef", 45, false, {"x /ab/", "c d/ef"}},
        {u"/ab/cd ef/gh", 50, false, {"/ab/", "cd ef/gh"}},
        {u"/ab/c d/ef gh", 60, false, {"/ab/c d/ef", "gh"}},
        {u"kept as /abcdefgh/c d/ef", 60, false, {"kept as", "/abcdefgh/", "c d/ef"}},
        {u"aa bb/cc", 30, false, {"aa", "bb/cc"}}, // a space beside a path is an ordinary break
        {u"aa bb cc", 30, true, {"bb cc", "aa"}},
        {u"a|b", 100, true, {"b", "a"}},
        {u"xy abcdefghij", 20, true, {"abcdefghij", "xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.text) + (c.rightToLeft ? " rtl" : ""));
        language.bRightToLeft = c.rightToLeft;
        TextParagraph* paragraph = layoutTextLines(font, c.maxWidth, -1.0f, c.text);
        EXPECT_EQ(textsOf(paragraph), c.lines);
        paragraph->destroy();
    }
}

TEST_F(TextLayoutTest, ColoursCarryOverLinesAndSizesAddUp) {
    FontQuad* font = asciiFont(10);
    TextParagraph* carried = layoutTextLines(font, 20, -1.0f, u"\x1E{ff0000}aaa bbb");
    const std::vector<Line> lines = linesOf(carried);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].firstColour, 0xFFFF0000u);
    EXPECT_EQ(lines[1].firstColour, 0xFFFF0000u);
    EXPECT_EQ(carried->height, 20.0f); // lineHeight (the font height) + font height
    EXPECT_EQ(carried->width, 18.0f);  // "aaa" with its last spacing
    carried->destroy();

    // A line of nothing but a code has no runs and no width, and still passes its colour on.
    TextParagraph* codeOnly = layoutTextLines(font, 100, 15.0f, u"\x1E{00ff00}|x");
    auto* first = static_cast<TextLine*>(codeOnly->firstChild);
    EXPECT_EQ(first->firstChild, nullptr);
    EXPECT_EQ(first->width, 0.0f);
    EXPECT_EQ(first->endColour, 0xFF00FF00u);
    EXPECT_EQ(linesOf(codeOnly)[1].firstColour, 0xFF00FF00u);
    EXPECT_EQ(codeOnly->height, 25.0f);
    codeOnly->destroy();

    TextParagraph* single = layoutTextLines(font, 100, -1.0f, u"x");
    EXPECT_EQ(single->height, 10.0f);
    EXPECT_EQ(linesOf(single)[0].firstColour, TextMarkup::kOwnerColour);
    single->destroy();

    TextParagraph* empty = layoutTextLines(font, 100, -1.0f, u"");
    ASSERT_EQ(empty->countChildren(), 1);
    EXPECT_EQ(empty->firstChild->firstChild->next, nullptr); // one empty run
    EXPECT_EQ(empty->height, 0.0f);
    EXPECT_EQ(empty->width, 0.0f);
    empty->destroy();
}

TEST_F(TextLayoutTest, MarkupCodes) {
    struct Case {
        const char16_t* code;
        bool ok;
        uint32_t colour;
    } cases[] = {
        {u"{ff0000}", true, 0xFFFF0000u}, {u"{000001}", true, 1u},  {u"{000000}", true, 0xFF000000u},
        {u"{ABCdef}", true, 0xFFABCDEFu}, {u"{ff00zz}", false, 0u}, {u"[ff0000]", false, 0u},
        {u"{ff00}", false, 0u},           {u"", false, 0u},         {u"{ff000000", false, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.code));
        uint32_t colour = 0;
        EXPECT_EQ(TextMarkup::parseCode(c.code, colour), c.ok);
        if (c.ok) {
            EXPECT_EQ(colour, c.colour);
        }
    }
}

TEST_F(TextLayoutTest, MalformedCodesInOwnTextsAreFatalWithoutReadingPastTheEnd) {
    FontQuad* font = asciiFont(10);
    EXPECT_FATAL(TextLine(font, 1, u"x\x1E{zz0000}y"), u"Couldn't extract markup from line '{zz0000}'");
    // A marker at the very end: only the characters that are there are read.
    EXPECT_FATAL(TextLine(font, 1, u"x\x1E{ff"), u"Couldn't extract markup from line '{ff'");
    EXPECT_FATAL(TextLine(font, 1, u"x\x1E"), u"Couldn't extract markup from line ''");
}

TEST_F(TextLayoutTest, OutsideTextIsSanitisedBeforeLayout) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"name\x1E{ff0000}red", u"namered"},   {u"bad\x1E{zz}", u"bad{zz}"},   {u"end\x1E", u"end"},
        {u"\x1E\x1E{ff0000}", u"{ff0000}"}, // the first code swallows the second marker
        {u"tab\tnew\nline\x01", u"tabnewline"}, {u"a|b \u00e9", u"a|b \u00e9"},
        // DEL, C1 controls and the invisible marks that hide or reorder text.
        {u"del\x7F\x7F" u"c1\x85\x9F", u"delc1"},
        {u"\u202Eevil\u202C \u2066iso\u2069 \u200Elrm\u200F \u061C\u200B\u200D\u2060\uFEFF\u2028end", u"evil iso lrm end"},
    };
    FontQuad* font = asciiFont(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.in));
        const WString clean = TextMarkup::sanitize(c.in);
        EXPECT_EQ(testUtf8(clean), testUtf8(c.out));
        // Whatever a peer sends, its sanitised text lays out.
        layoutTextLines(font, 50, -1.0f, clean)->destroy();
    }
}

// A player's name as the screens show it: what is left once sanitised, or a visible stand-in
// where nothing visible is left; in the log, what was hidden shows as escapes.
TEST_F(TextLayoutTest, NamesFromPeersAlwaysShowSomething) {
    struct Case {
        WString in;
        const char16_t* shown;
        const char16_t* logged;
    } cases[] = {
        {WString(30, u'\x7F'), u"Anonymous", nullptr},
        {u"\u202E\u200F\u2066 \u00A0\u3000\x01", u"Anonymous", u"\\u202E\\u200F\\u2066 \u00A0\u3000\\x01"},
        {u"Pi\x7Flot\u200E", u"Pilot", u"Pi\\x7Flot\\u200E"},
        {u"\x85\x1E{ff0000}Red", u"Red", u"\\x85\\x1E{ff0000}Red"},
        {u"", u"", u""}, // a record no player holds
        // A surrogate that is not half of a pair is no character: U+FFFD, as in malformed UTF-8;
        // a pair stays, and halves that a dropped mark stood between never become one.
        {u"Pi\xD800lot", u"Pi\uFFFDlot", nullptr},
        {u"\xDC00Pilot\xD83D", u"\uFFFDPilot\uFFFD", nullptr},
        {u"\xDE80\xD83D", u"\uFFFD\uFFFD", nullptr},
        {u"Pilot\U0001F680", u"Pilot\U0001F680", nullptr},
        {u"Pilot\xD83D\u200B\xDE80", u"Pilot\uFFFD\uFFFD", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(escapeControlCharacters(c.in)));
        EXPECT_EQ(testUtf8(TextMarkup::sanitizeName(c.in)), testUtf8(c.shown));
        if (c.logged) {
            EXPECT_EQ(testUtf8(escapeControlCharacters(c.in)), testUtf8(c.logged));
        }
    }
}

} // namespace
