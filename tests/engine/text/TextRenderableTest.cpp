// Timed texts, floating texts, shrinking to a width, and text blocks with their alignment
// and self-removal.
#include <gtest/gtest.h>

#include "GlyphFontFixture.h"
#include "text/FloatingText.h"
#include "text/MultiLineText.h"
#include "text/TextRenderable.h"

namespace {

class TextRenderableTest : public GlyphFontFixture {
protected:
    size_t drawsOf(Renderable& r) {
        recorder().commands.clear();
        r.render();
        return recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size();
    }
    static std::vector<TextRenderable*> partsOf(MultiLineText& block) {
        std::vector<TextRenderable*> out;
        for (BasicLink* l = block.firstChild; l; l = l->next) out.push_back(static_cast<TextRenderable*>(l));
        return out;
    }
};

TEST_F(TextRenderableTest, DelayDurationAndRemoval) {
    FontQuad* font = asciiFont();
    TextRenderable text(0, 0, 0, u"AB", font, 0xFFFFFFFFu);
    text.delay = 1.0;
    text.duration = 2.0;
    // Quarter-second ticks: hidden for the first second, shown for two, then removed.
    std::string shown;
    for (int i = 0; i < 14 && !text.bDeleted; ++i) {
        text.tick(0.0, 0.25);
        shown += drawsOf(text) > 0 ? 'x' : '.';
    }
    EXPECT_EQ(shown, "...xxxxxxx..");
    EXPECT_TRUE(text.bDeleted);
    EXPECT_EQ(text.shownTime, 2.0);
}

TEST_F(TextRenderableTest, FadesWriteOnlyTheAlpha) {
    FontQuad* font = asciiFont();
    TextRenderable text(0, 0, 0, u"AB", font, 0xFF123456u);
    text.fadeIn = 0.5;
    text.fadeOut = 0.5;
    text.duration = 2.0;
    text.tick(0.0, 0.25);
    EXPECT_EQ(text.color, 0x7F123456u); // trunc(0.5 x 255)
    text.tick(0.0, 0.5);
    EXPECT_EQ(text.color >> 24, 255u);
    text.tick(0.0, 1.0);
    EXPECT_EQ(text.color >> 24, 127u);

    // The shadow is black at a quarter of the text's alpha, and only with text shadows on.
    settings.bTextShadows = true;
    TextRenderable shadowed(0, 0, 0, u"AB", font, 0xFF00FF00u);
    EXPECT_EQ(drawsOf(shadowed), 4u);
    shadowed.bShadow = false;
    EXPECT_EQ(drawsOf(shadowed), 2u);
}

TEST_F(TextRenderableTest, FitToWidthOnlyShrinks) {
    FontQuad* font = makeFont({80, 100}, 10, u'V', 0); // 'V' 80 wide, 'W' 100, no spacing
    font->finishLoading();
    TextRenderable wide(0, 0, 0, u"WW", font, 0xFFFFFFFFu);
    wide.fitToWidth(100, false);
    EXPECT_EQ(wide.scale.x, 0.5f);
    EXPECT_EQ(wide.scale.y, 1.0f);
    TextRenderable uniform(0, 0, 0, u"WW", font, 0xFFFFFFFFu);
    uniform.fitToWidth(100, true);
    EXPECT_EQ(uniform.scale.y, 0.5f);
    TextRenderable narrow(0, 0, 0, u"V", font, 0xFFFFFFFFu);
    narrow.fitToWidth(100, false);
    EXPECT_EQ(narrow.scale.x, 1.0f);
}

TEST_F(TextRenderableTest, FloatingTextDriftsAndFadesAtItsEnd) {
    FontQuad* font = asciiFont();
    FloatingText popup(font, 10, 20, 0, u"+100", 0xFFFFFF00u, 0, 40, 0, 1.0);
    EXPECT_EQ(popup.flags, 0x84u);
    EXPECT_FALSE(popup.bShadow);
    popup.tick(0.0, 0.75);
    EXPECT_EQ(popup.color >> 24, 255u);
    EXPECT_FLOAT_EQ(popup.position.y, 50.0f);
    popup.tick(0.0, 0.25);
    EXPECT_EQ(popup.color >> 24, 0u);
}

TEST_F(TextRenderableTest, BlocksAlignEachLineAndColourTheirRuns) {
    FontQuad* font = asciiFont(10);
    TextRenderable model(100, 50, 0, u"aa|b\x1E{ff0000}bb\x1E{000001}b", font, 0xFF00FF00u);
    model.flags = TEXT_CENTRE;
    model.delay = 0.5;
    model.fadeOut = 0.25;
    MultiLineText block(&model, 200);
    const std::vector<TextRenderable*> parts = partsOf(block);
    ASSERT_EQ(parts.size(), 4u); // "aa"; "b", "bb", "b"
    EXPECT_EQ(block.blockHeight, 20.0f);
    // Line widths 12 and 24 (every run with its last spacing): centred on x 100.
    EXPECT_EQ(parts[0]->position.x, 94.0f);
    EXPECT_EQ(parts[0]->position.y, 50.0f);
    EXPECT_EQ(parts[1]->position.x, 88.0f);
    EXPECT_EQ(parts[1]->position.y, 40.0f);
    EXPECT_EQ(parts[2]->position.x, 94.0f);
    EXPECT_EQ(parts[3]->position.x, 106.0f);
    EXPECT_EQ(parts[0]->color, 0xFF00FF00u); // owner colour: the template's
    EXPECT_EQ(parts[2]->color, 0xFFFF0000u);
    EXPECT_EQ(parts[3]->color, 0xFF00FF00u);
    for (TextRenderable* part : parts) {
        EXPECT_EQ(part->flags, 3u);
        EXPECT_EQ(part->delay, 0.5);
        EXPECT_EQ(part->fadeOut, 0.25);
    }

    // Bottom alignment lifts the first line by the block height.
    model.flags = TEXT_BOTTOM;
    MultiLineText lifted(&model, 200);
    EXPECT_EQ(partsOf(lifted)[0]->position.y, 70.0f);
    EXPECT_EQ(partsOf(lifted)[0]->position.x, 100.0f);
    model.flags = TEXT_RIGHT | TEXT_MIDDLE;
    MultiLineText right(&model, 200);
    EXPECT_EQ(partsOf(right)[0]->position.x, 88.0f);
    EXPECT_EQ(partsOf(right)[0]->position.y, 60.0f);
}

TEST_F(TextRenderableTest, AnEmptyBlockHasOneRunAndRemovesItselfWhenItEnds) {
    FontQuad* font = asciiFont(10);
    TextRenderable model(0, 0, 0, u"", font, 0xFFFFFFFFu);
    model.duration = 0.5;
    auto* block = new MultiLineText(&model, 100);
    ASSERT_EQ(block->countChildren(), 1);
    EXPECT_TRUE(partsOf(*block)[0]->text.empty());
    EXPECT_TRUE(block->bRemoveWhenEmpty);
    for (int i = 0; i < 4; ++i) block->tick(0.0, 0.25);
    EXPECT_TRUE(block->bDeleted);
    delete block;

    model.bRemoveWhenDone = false;
    MultiLineText kept(&model, 100);
    for (int i = 0; i < 4; ++i) kept.tick(0.0, 0.25);
    EXPECT_FALSE(kept.bDeleted);
    EXPECT_EQ(kept.countChildren(), 1);
}

} // namespace
