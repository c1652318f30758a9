// The outline font: construction and its failures, measuring with margins, overhangs and the
// art scale, and drawing through the cache on the recording device (placement flags,
// coverage as alpha, the drawing colour, strings over several rows).
#include <gtest/gtest.h>

#include <algorithm>

#include "FontFixture.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "font/FontGDI.h"
#include "graphics/QovGraphics.h"
#include "image/MemoryImageFile.h"
#include "plat/FontFace.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

using Kind = plat::GfxCommand::Kind;

class FontGDITest : public FontFixture {
protected:
    struct Draw {
        uint32_t texture;
        float x, y;
        uint32_t colour;
    };
    // Every draw with the world translation and the colour (the texture factor) it was given.
    static std::vector<Draw> draws() {
        std::vector<Draw> out;
        float x = 0, y = 0;
        uint32_t colour = 0;
        for (const plat::GfxCommand& c : recorder().commands) {
            if (c.kind == Kind::SetTransform && c.a == plat::D3DTS_WORLD) {
                x = c.matrix[12];
                y = c.matrix[13];
            } else if (c.kind == Kind::SetRenderState && c.a == plat::D3DRS_TEXTUREFACTOR) {
                colour = c.b;
            } else if (c.kind == Kind::DrawPrimitive) {
                out.push_back({c.handle, x, y, colour});
            }
        }
        return out;
    }
};

TEST_F(FontGDITest, TheEngineFontIsTwelveUnitsOfArial) {
    startEngine();
    const FontGDI& font = *engine->pFontGDI;
    EXPECT_EQ(font.getRuntimeClass(), &FontGDI::classRecord);
    EXPECT_EQ(font.heightPixels, 12);
    EXPECT_EQ(font.fontHeightRaw, 12);
    EXPECT_EQ(font.fontBaselineRaw, 9);
    EXPECT_EQ(font.fontUppercaseLineRaw, 2);
    EXPECT_EQ(font.fontLowercaseLineRaw, 4);
    ASSERT_NE(font.pCache, nullptr);
    EXPECT_EQ(testUtf8(font.pCache->name), "Arial12px");
    EXPECT_EQ(font.pCache->rowHeight, 13);
    EXPECT_TRUE(font.pCache->bWhiteCacheBackground);

    std::vector<std::string> lines;
    for (const std::string& line : env.logLines()) lines.push_back(EngineTestEnvironment::unstamped(line));
    auto at =
        std::find(lines.begin(), lines.end(), "FontGDI::FontGDI(): Creating GDI font (height=12 pixels, raw=12).");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], "FontGDI::FontGDI(): fontBaselineRaw=9, fontUppercaseLineRaw=2, fontLowercaseLineRaw=4");
}

TEST_F(FontGDITest, ConstructionScalesAndChecksItsArguments) {
    startEngine(2);
    FontGDI impact(12, 0.75f, 2.0f, 1.0f, u"Impact");
    EXPECT_EQ(impact.fontHeightRaw, 6);
    EXPECT_EQ(impact.fontBaselineRaw, 4);
    EXPECT_EQ(testUtf8(impact.pCache->name), "Impact12px");
    EXPECT_EQ(impact.pCache->rowHeight, 13); // 2 x 6 + 1
    const FontGDI::RawSize raw = impact.measureTextRaw(nullptr, nullptr, u"Go");
    EXPECT_EQ(raw.height, 6);
    const FontGDI::Size size = impact.measureText(u"Go");
    EXPECT_FLOAT_EQ(size.width, float(raw.width) * 0.75f);
    EXPECT_FLOAT_EQ(size.height, 12.0f);

    const WString thirty(30, u'a');
    EXPECT_EQ(failedAssertion([&] { FontGDI f(12, 1, 1, 1, thirty); }), ""); // an unknown face gets the default
    EXPECT_EQ(failedAssertion([&] { FontGDI f(12, 1, 1, 1, thirty + u"a"); }), "fontName.length()<LF_FACESIZE-1");
    EXPECT_EQ(failedAssertion([&] { FontGDI f(0, 1, 1, 1, u"Arial"); }), "hFont!=NULL");
}

TEST_F(FontGDITest, MeasuringAddsTheMarginAndDividesByTheArtScale) {
    for (int hq2x : {1, 2}) {
        SCOPED_TRACE(hq2x);
        engine.reset();
        startEngine(hq2x);
        FontGDI& font = *engine->pFontGDI;
        auto face = plat::openFontFace(u"Arial", 12 * hq2x);
        ASSERT_TRUE(face);

        int32_t left = 7, right = 7;
        const FontGDI::RawSize empty = font.measureTextRaw(&left, &right, u"");
        EXPECT_EQ(empty.width, 0);
        EXPECT_EQ(empty.height, 12);
        EXPECT_EQ(left, 7); // left alone
        EXPECT_EQ(right, 7);

        // The advances, any overhang at the ends, and one pixel on each side.
        bool oddSeen = false;
        for (const char16_t* text : {u"Hello", u"H", u"Mum 1234", u"HHH", u"Hi", u"i", u"W", u"ill"}) {
            const WString t = text;
            const int32_t overLeft = std::max(0, -face->charWidths(t.front()).a);
            const int32_t overRight = std::max(0, -face->charWidths(t.back()).c);
            const int32_t pixels = face->textExtent(t).cx + overLeft + overRight + 2;
            oddSeen |= pixels % 2 == 1;
            left = right = 0;
            const FontGDI::RawSize size = font.measureTextRaw(&left, &right, t);
            EXPECT_EQ(size.width, pixels / hq2x) << testUtf8(t);
            EXPECT_EQ(size.height, 12);
            EXPECT_EQ(left, overLeft + 1);
            EXPECT_EQ(right, overRight + 1);
        }
        if (hq2x == 2) {
            EXPECT_TRUE(oddSeen); // an odd count lost half a unit somewhere
        }
    }
}

TEST_F(FontGDITest, OverhangingInkWidensTheTextAndIsNotCut) {
    startEngine();
    FontGDI& font = *engine->pFontGDI;
    auto face = plat::openFontFace(u"Arial", 12);
    ASSERT_TRUE(face);
    // Find glyphs of the face whose ink starts left of the pen and ends right of the advance.
    char16_t leftHanging = 0, rightHanging = 0;
    for (char16_t c : std::u16string(u"jJyfgpvwT/_()[]{}")) {
        if (!leftHanging && face->charWidths(c).a < 0) leftHanging = c;
        if (!rightHanging && face->charWidths(c).c < 0) rightHanging = c;
    }
    ASSERT_NE(leftHanging, 0) << "no glyph with a negative left bearing";
    ASSERT_NE(rightHanging, 0) << "no glyph reaching past its advance";
    const int32_t a = face->charWidths(leftHanging).a, c = face->charWidths(rightHanging).c;

    const WString text = WString(1, leftHanging) + u"o" + WString(1, rightHanging);
    int32_t left = 0, right = 0;
    const FontGDI::RawSize size = font.measureTextRaw(&left, &right, text);
    EXPECT_EQ(left, -a + 1);
    EXPECT_EQ(right, -c + 1);
    EXPECT_EQ(size.width, face->textExtent(text).cx - a - c + 2);
    int32_t onlyLeft = 0;
    font.measureTextRaw(&onlyLeft, nullptr, text); // either output may be missing
    EXPECT_EQ(onlyLeft, -a + 1);

    // Rendered, the first ink column is the one right after the margin column, and the last
    // one right before the other margin.
    font.drawTextAt(0, 0, 0, 0xFFFFFFFFu, 0, text);
    FontCacheEntry* row = font.pCache->findText(text);
    ASSERT_NE(row, nullptr);
    const Texture* texture = row->pQuad->texture;
    const std::vector<uint32_t> card = texturePixels(texture->dxTexture.get());
    ASSERT_EQ(card.size(), size_t(texture->realWidth * texture->realHeight));
    auto columnInked = [&](int32_t column) {
        for (int32_t y = row->cacheBounds.top; y < row->cacheBounds.bottom; ++y)
            if (card[size_t(y * texture->realWidth + row->rowMargin + column)] >> 24) return true;
        return false;
    };
    EXPECT_FALSE(columnInked(0));
    EXPECT_TRUE(columnInked(1));
    EXPECT_TRUE(columnInked(size.width - 2));
    EXPECT_FALSE(columnInked(size.width - 1));
}

TEST_F(FontGDITest, DrawsTheCoverageAsAlphaInTheDrawingColour) {
    startEngine();
    engine->pQovGraphics->bEnableFontCache = false; // the outline font caches regardless
    FontGDI& font = *engine->pFontGDI;
    recorder().commands.clear();
    font.drawTextAt(100, 50, 0, 0x80FF2000u, 0, u"Hi");
    const std::vector<Draw> d = draws();
    ASSERT_EQ(d.size(), 1u);
    FontCacheEntry* row = font.pCache->findText(u"Hi");
    ASSERT_NE(row, nullptr);
    Texture* texture = row->pQuad->texture;
    EXPECT_EQ(d[0].texture, plat::GraphicsRecorder::handleOf(texture->dxTexture.get()));
    EXPECT_EQ(d[0].colour, 0x80FF2000u);

    // The row holds what the rasteriser draws at the left margin, coverage in the alpha byte.
    auto face = plat::openFontFace(u"Arial", 12);
    const int32_t w = font.measureTextRaw(nullptr, nullptr, u"Hi").width;
    std::vector<uint32_t> expected(size_t(w) * 12, 0xFF000000u);
    face->drawText(u"Hi", 1, 0, expected.data(), w, 12);
    const std::vector<uint32_t> card = texturePixels(texture->dxTexture.get());
    ASSERT_EQ(card.size(), size_t(256 * 256));
    int32_t inked = 0;
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = card[size_t((row->cacheBounds.top + y) * 256 + row->rowMargin + x)];
            ASSERT_EQ(p >> 24, expected[size_t(y * w + x)] & 0xFF) << x << "," << y;
            ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
            inked += (p >> 24) == 255;
        }
    EXPECT_GT(inked, 15);

    // Drawn again, it comes from the cache: nothing is written to the texture.
    recorder().commands.clear();
    engine->frameCounter += 5;
    font.drawTextAt(100, 50, 0, 0xFFFFFFFFu, 0, u"Hi");
    EXPECT_EQ(draws().size(), 1u);
    EXPECT_TRUE(recorder().commandsOf(Kind::TextureWritten).empty());
    EXPECT_EQ(row->lastUsedFrame, engine->frameCounter);

    // An empty text draws nothing and takes no row.
    recorder().commands.clear();
    font.drawTextAt(100, 50, 0, 0xFFFFFFFFu, 0, u"");
    EXPECT_TRUE(draws().empty());
}

TEST_F(FontGDITest, FlagsPlaceTheTextInScaledFontUnits) {
    startEngine();
    FontGDI font(24, 2.0f, 2.0f, 1.0f, u"Arial"); // 12 font units high, drawn twice as large
    const WString text = u"Anchor";
    const int32_t width = font.measureTextRaw(nullptr, nullptr, text).width;
    recorder().commands.clear();
    font.drawTextAt(300, 200, 0, 0xFFFFFFFFu, 0, text);
    const Draw origin = draws().at(0);

    struct Case {
        uint32_t flags;
        int32_t x, y; // font units
    } cases[] = {
        {0x008, -width, 0}, {0x004, -(width / 2), 0}, {0x00C, -width - width / 2, 0},
        {0x010, 0, 6},      {0x020, 0, 12},           {0x040, 0, (9 + 2) / 2},
        {0x080, 0, 9},      {0x028, -width, 12},      {0x0F0, 0, 6 + 12 + 5 + 9},
        {0x301, 0, 0}, // no meaning for this font
    };
    for (const Case& c : cases) {
        recorder().commands.clear();
        font.drawTextAt(300, 200, 0, 0xFFFFFFFFu, c.flags, text);
        const Draw at = draws().at(0);
        EXPECT_FLOAT_EQ(at.x - origin.x, float(c.x) * 2.0f) << std::hex << c.flags;
        EXPECT_FLOAT_EQ(at.y - origin.y, float(c.y) * 2.0f) << std::hex << c.flags;
    }
}

TEST_F(FontGDITest, AStringWiderThanARowDrawsRowByRow) {
    startEngine(2);
    FontGDI& font = *engine->pFontGDI;
    const WString text(60, u'W');
    recorder().commands.clear();
    font.drawTextAt(-400, 0, 0, 0xFFFFFFFFu, 0, text);
    const std::vector<Draw> d = draws();
    ASSERT_GE(d.size(), 2u);
    FontCacheEntry* row = font.pCache->findText(text);
    ASSERT_NE(row, nullptr);
    // Each row starts where the previous one ends (the translation holds the quad's
    // top-left origin).
    float previousLeft = 0, previousWidth = 0;
    size_t i = 0;
    for (FontCacheEntry* r = row; r; r = r->pNext, ++i) {
        ASSERT_LT(i, d.size());
        const float left = d[i].x + r->pQuad->origin.x;
        if (i > 0) {
            EXPECT_FLOAT_EQ(left - previousLeft, previousWidth) << i;
            EXPECT_EQ(d[i].y, d[0].y);
        } else {
            EXPECT_FLOAT_EQ(left, -400.0f);
        }
        previousLeft = left;
        previousWidth = r->pQuad->width;
        EXPECT_LE(r->pQuad->width, 254.0f);
    }
    EXPECT_EQ(i, d.size());
    // The row widths add up to the measured width.
    float sum = 0;
    for (FontCacheEntry* r = row; r; r = r->pNext) sum += r->pQuad->width;
    EXPECT_FLOAT_EQ(sum, float(font.measureTextRaw(nullptr, nullptr, text).width));
}

TEST_F(FontGDITest, TheDrawObserverSeesEveryDrawTextAt) {
    startEngine();
    std::vector<std::string> seen;
    FontGDI::setDrawObserverForTesting(
        [&](float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text) {
            seen.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(int(z)) + "," +
                           std::to_string(colour) + "," + std::to_string(flags) + "," + testUtf8(text));
        });
    engine->pFontGDI->drawTextAt(1, 2, 3, 4, 0x20, u"seen");
    engine->pFontGDI->drawTextAt(5, 6, 7, 8, 0, u"");
    FontGDI::setDrawObserverForTesting(nullptr);
    engine->pFontGDI->drawTextAt(1, 2, 3, 4, 0, u"unseen");
    EXPECT_EQ(seen, (std::vector<std::string>{"1,2,3,4,32,seen", "5,6,7,8,0,"}));
}

} // namespace
