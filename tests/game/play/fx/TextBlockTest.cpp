// Text blocks: where the lines and runs go for each alignment, the flying glyphs' places,
// delays and lifetimes, colour markup, replacement of an old text, right-to-left languages
// (whole runs with fades instead of glyphs) and a Cyrillic text wrapped and animated.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GlyphFontFixture.h"
#include "fx/GlyphSprite.h"
#include "fx/TextBlock.h"
#include "text/TextRenderable.h"

namespace {

class TextBlockTest : public GlyphFontFixture {
protected:
    template <class T> static std::vector<T*> childrenOf(QovBase& block) {
        std::vector<T*> out;
        for (BasicLink* c = block.firstChild; c; c = c->next)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Glyphs 10 wide without spacing: ten letters make a line of 100.
    FontQuad* wideFont() {
        std::vector<int> widths(0x7F - 0x21, 10);
        FontQuad* font = makeFont(widths, 20, 0x21, 0);
        font->defaultWidth = 10;
        font->finishLoading();
        return font;
    }
};

TEST_F(TextBlockTest, LinesLieOneSpacingApartAndAlignAroundThePoint) {
    FontQuad* font = asciiFont(20); // letters 5 wide + 1 spacing; line height 20, spacing 25
    ASSERT_EQ(font->fontHeight, 20);
    struct Case {
        const char16_t* text;
        int32_t flags;
        std::vector<float> xs, ys; // each run's place
    } cases[] = {
        {u"abcd", 0x24, {-12.0f}, {20.0f}},                 // centred, raised by H = 20
        {u"abcd|ab", 0x24, {-12.0f, -6.0f}, {45.0f, 20.0f}}, // H = 45: lines at +45 and +20
        {u"abcd|ab", 0x10, {0.0f, 0.0f}, {22.0f, -3.0f}},   // raised by trunc(45 / 2)
        {u"abcd|ab", 0x30, {0.0f, 0.0f}, {67.0f, 42.0f}},   // both raisings add
        {u"abcd", 0x08, {-24.0f}, {0.0f}},                  // ends at x
        {u"abcd", 0x0C, {-24.0f}, {0.0f}},                  // right wins over centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.text) + " flags " + std::to_string(c.flags));
        TextBlock block(font, 0.0f, 0.0f, 0.0f, false, c.flags);
        block.setText(c.text, 5.0);
        const std::vector<TextRenderable*> runs = childrenOf<TextRenderable>(block);
        ASSERT_EQ(runs.size(), c.xs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i]->position.x, c.xs[i]) << i;
            EXPECT_EQ(runs[i]->position.y, c.ys[i]) << i;
            EXPECT_EQ(runs[i]->flags, 3u);
            EXPECT_FALSE(runs[i]->bShadow);
            EXPECT_EQ(runs[i]->duration, 5.0);
            EXPECT_EQ(runs[i]->fadeIn, 1.0);
            EXPECT_EQ(runs[i]->fadeOut, 1.0);
        }
    }
}

TEST_F(TextBlockTest, GlyphsFlyFromTheLineCentreWithDelaysByTheirDistance) {
    FontQuad* font = wideFont();
    TextBlock block(font, 0.0f, 0.0f, 0.0f, true, 0x24);
    block.setText(u"ABCDEFGHIJ", 4.0); // one centred line of 100
    const std::vector<GlyphSprite*> glyphs = childrenOf<GlyphSprite>(block);
    ASSERT_EQ(glyphs.size(), 10u);
    const GlyphSprite& first = *glyphs.front();
    EXPECT_EQ(first.target.x, -45.0f);
    EXPECT_EQ(first.target.y, 20.0f);
    EXPECT_EQ(first.centreX, 0.0f);
    EXPECT_FLOAT_EQ(first.t, -0.9f);
    EXPECT_NEAR(first.startDelay, 0.225, 1e-6);
    EXPECT_NEAR(first.duration, 4.0 - 0.45, 1e-6);
    EXPECT_EQ(glyphs[5]->target.x, 5.0f);
    EXPECT_FLOAT_EQ(glyphs[5]->t, 0.1f);
    EXPECT_EQ(glyphs.back()->target.x, 45.0f);

    // The overshoot of the flight in peaks at 1.0824 near p = 0.8 and settles at 1.
    EXPECT_NEAR(GlyphSprite::overshoot(0.8f), 1.0824f, 1e-4f);
    EXPECT_NEAR(GlyphSprite::overshoot(1.0f), 1.0f, 1e-6f);
    for (float p : {0.7f, 0.75f, 0.85f, 0.9f}) EXPECT_LT(GlyphSprite::overshoot(p), GlyphSprite::overshoot(0.8f) + 1e-4f);

    // The outermost glyph: unseen until its delay, flying in, holding, gone at 4 - 0.225.
    GlyphSprite& g = *glyphs.front();
    const float halfWidth = 5.0f;
    g.tick(0.0, 0.2);
    EXPECT_EQ(g.color >> 24, 0u) << "waiting";
    EXPECT_EQ(g.position.x, 0.0f - halfWidth * 0.0f) << "at the centre";
    g.tick(0.0, 0.025 + 0.125); // halfway through the flight in: p = 0.5
    const float q = GlyphSprite::overshoot(0.5f);
    EXPECT_NEAR(g.position.x, q * -45.0f - halfWidth * (1.0f - (1.0f - q) * (1.0f - q)), 1e-3f);
    EXPECT_EQ(g.color >> 24, uint32_t(std::trunc(255.0f * 0.25f)));
    g.tick(0.0, 1.0);
    EXPECT_EQ(g.position.x, -45.0f - halfWidth);
    EXPECT_EQ(g.color >> 24, 255u);
    EXPECT_EQ(g.scale.x, 1.0f);
    g.tick(0.0, 2.3); // into the last quarter second: p = 0.5, v = 0.75
    EXPECT_NEAR(g.scale.x, 1.0f + 7.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(g.position.x, -45.0f + 4.0f * 0.75f * -45.0f - halfWidth * g.scale.x, 1e-3f);
    EXPECT_EQ(g.color >> 24, uint32_t(std::trunc(255.0f * 0.25f)));
    EXPECT_FALSE(g.bDeleted);
    g.tick(0.0, 0.2);
    EXPECT_TRUE(g.bDeleted) << "gone at seconds - 0.25 |t|";
}

TEST_F(TextBlockTest, MarkupColoursNewTextsAndShortTimes) {
    FontQuad* font = wideFont();
    TextBlock block(font, 0.0f, 0.0f, 0.0f, true, 0x04);
    block.setText(u"\x1E{ffff00}AB\x1E{000001}CD", 3.0);
    std::vector<GlyphSprite*> glyphs = childrenOf<GlyphSprite>(block);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0]->color & 0xFFFFFFu, 0xFFFF00u) << "the marked word";
    EXPECT_EQ(glyphs[2]->color & 0xFFFFFFu, 0xFFFFFFu) << "the owner colour is white";

    // A new text replaces the old objects at once; an empty one blanks the block.
    block.setText(u"XYZ", 3.0);
    EXPECT_EQ(childrenOf<GlyphSprite>(block).size(), 3u);
    block.bRemoveWhenEmpty = false;
    block.setText(WString(), 3.0);
    EXPECT_EQ(block.firstChild, nullptr);
    block.tick(0.0, 0.1);
    EXPECT_FALSE(block.bDeleted) << "kept by its owner";

    // Too short a time for a long line: the outer glyphs end before they start and go on
    // their first tick; the middle ones are still there.
    block.setText(u"ABCDEFGHIJ", 0.2);
    block.tick(0.0, 0.1);
    block.tick(0.0, 0.0);
    glyphs = childrenOf<GlyphSprite>(block);
    EXPECT_EQ(glyphs.size(), 4u) << "only |t| below 0.4 lives 0.2 - 0.25 |t| > 0.1";

    // A block that removes itself when empty goes once its text is over.
    auto* own = new TextBlock(font, 0.0f, 0.0f, 0.0f, true, 0x04);
    QovBase holder;
    holder.addChild(own);
    own->setText(u"AB", 0.5);
    for (int i = 0; i < 20; ++i) holder.tick(0.0, 0.05);
    EXPECT_EQ(holder.firstChild, nullptr);
}

TEST_F(TextBlockTest, RightToLeftLanguagesShowWholeRunsWithFades) {
    FontQuad* font = wideFont();
    language.bRightToLeft = true;
    TextBlock block(font, 0.0f, 0.0f, 0.0f, true, 0x24);
    block.setText(u"AB CD", 2.0);
    EXPECT_TRUE(childrenOf<GlyphSprite>(block).empty());
    const std::vector<TextRenderable*> runs = childrenOf<TextRenderable>(block);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(testUtf8(runs[0]->text), "AB CD");
    EXPECT_EQ(runs[0]->fadeIn, 1.0);
    EXPECT_EQ(runs[0]->duration, 2.0);
}

TEST_F(TextBlockTest, CyrillicTextWrapsAndEveryLetterFlies) {
    // The Cyrillic capitals and small letters (positions 0xC0 to 0xFF of code page 1251,
    // U+0410 to U+044F), each 8 wide with 1 of spacing, and a space of the default width 4.
    language.codePage = u"1251";
    auto* font = new FontQuad();
    font->glyphSpacing = 1;
    font->addSourceTexture(makePage(std::vector<int>(64, 8), 20), 0xC0, false);
    font->defaultWidth = 4;
    font->finishLoading();
    const WString text = u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440"; // "Privet mir"
    TextBlock block(font, 0.0f, 0.0f, 0.0f, true, 0x24);
    block.wrapWidth = 60.0f; // "Privet" (54) fits, "Privet mir" does not
    block.setText(text, 3.0);
    const std::vector<GlyphSprite*> glyphs = childrenOf<GlyphSprite>(block);
    ASSERT_EQ(glyphs.size(), 9u) << "one sprite per letter, none for the space";
    // Line 1 "Privet" 54 wide centred: pen from -27, letter centres 4 further, 9 apart.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(glyphs[i]->target.x, -27.0f + 4.0f + 9.0f * float(i)) << i;
        EXPECT_EQ(glyphs[i]->target.y, 45.0f) << i;
        EXPECT_EQ(glyphs[i]->centreX, 0.0f);
    }
    // Line 2 "mir" 27 wide: pen from -13, one spacing lower.
    for (size_t i = 6; i < 9; ++i) {
        EXPECT_EQ(glyphs[i]->target.x, -13.0f + 4.0f + 9.0f * float(i - 6)) << i;
        EXPECT_EQ(glyphs[i]->target.y, 20.0f) << i;
        EXPECT_EQ(glyphs[i]->centreX, 0.0f) << "-13 + trunc(27 / 2)";
    }
    EXPECT_NEAR(glyphs[0]->t, -23.0f / 27.0f, 1e-6f);
    EXPECT_NEAR(glyphs[0]->startDelay, 0.25 * 23.0 / 27.0, 1e-6);
    block.destroyChildren();
    font->destroy();
}

} // namespace
