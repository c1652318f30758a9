// Bitmap fonts: the code-page tables, code-point table files, glyph pages, composite
// characters, measuring, the draw paths and the alignment flags.
#include <gtest/gtest.h>

#include <cstring>

#include "GlyphFontFixture.h"
#include "files/LoadedFile.h"
#include "font/CodePageTables.h"
#include "font/CodepointTable.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "render/Renderable.h"

namespace {

class FontQuadTest : public GlyphFontFixture {
protected:
    // The translation of the world transform set before each draw, in order.
    std::vector<std::pair<float, float>> drawPositions() const {
        std::vector<std::pair<float, float>> out;
        const float* world = nullptr;
        for (const plat::GfxCommand& c : recorder().commands) {
            if (c.kind == plat::GfxCommand::Kind::SetTransform && c.a == plat::D3DTS_WORLD) world = c.matrix;
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && world) out.emplace_back(world[12], world[13]);
        }
        return out;
    }
    size_t draws() const { return recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(); }
};

TEST_F(FontQuadTest, CodePageTablesMapKnownBytes) {
    struct Case {
        const char16_t* codePage;
        int byte;
        uint16_t codePoint;
    } cases[] = {
        {u"1252", 0x80, 0x20AC}, {u"1252", 0x9F, 0x0178}, {u"1252", 0x81, 0x0081}, {u"1252", 0x41, 0x0041},
        {u"1251", 0xC0, 0x0410}, {u"1250", 0xA5, 0x0104}, {u"1250", 0x9F, 0x017A}, {u"1253", 0xC1, 0x0391},
        {u"1253", 0xAA, 0xF8F9}, {u"1253", 0xD2, 0xF8FA}, {u"1253", 0xFF, 0xF8FB}, {u"1255", 0xE0, 0x05D0},
        {u"1255", 0xCA, 0x05BA}, {u"1255", 0xD9, 0xF88D}, {u"1255", 0xDF, 0xF893}, {u"1255", 0xFB, 0xF894},
        {u"1255", 0xFC, 0xF895}, {u"1255", 0xFF, 0xF896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.codePage) + " " + std::to_string(c.byte));
        ASSERT_NE(codePageTable(c.codePage), nullptr);
        EXPECT_EQ(codePageTable(c.codePage)[c.byte], c.codePoint);
    }
    EXPECT_EQ(codePageTable(u"1254"), nullptr);
    EXPECT_EQ(identityCodePageTable()[0xE9], 0xE9);
}

TEST_F(FontQuadTest, CodepointTableCountMustFitTheFile) {
    const auto file = [](uint32_t count, size_t entries) {
        std::vector<uint8_t> bytes(8 + entries * 4, 0);
        std::memcpy(bytes.data() + 4, &count, 4);
        for (size_t i = 0; i < entries; ++i) {
            const uint32_t value = 0x10000u | uint32_t(0xAC00 + i);
            std::memcpy(bytes.data() + 8 + i * 4, &value, 4);
        }
        return bytes;
    };
    std::vector<uint16_t> entries;
    std::vector<uint8_t> good = file(3, 3);
    ASSERT_TRUE(CodepointTable::parse(good.data(), uint32_t(good.size()), entries));
    EXPECT_EQ(entries, (std::vector<uint16_t>{0xAC00, 0xAC01, 0xAC02})); // only the low 16 bits
    struct Case {
        uint32_t count;
        size_t entries;
    } bad[] = {{4, 3}, {0x40000000u, 1}, {0xFFFFFFFFu, 2}};
    for (const Case& c : bad) {
        std::vector<uint8_t> bytes = file(c.count, c.entries);
        EXPECT_FALSE(CodepointTable::parse(bytes.data(), uint32_t(bytes.size()), entries)) << c.count;
        EXPECT_TRUE(entries.empty());
    }
    EXPECT_FALSE(CodepointTable::parse(good.data(), 7, entries)); // no count
}

TEST_F(FontQuadTest, PagesSkipTheSpaceAndTakeHeightsFromTheFirst256) {
    FontQuad font;
    font.glyphSpacing = 2;
    // Code-page indices 0x1F, 0x20 (a space: no glyph), 0x21.
    font.addSourceTexture(makePage({3, 4, 5}, 9), 0x1F, false);
    EXPECT_EQ(font.nextSymbolToLoad, 0x22);
    EXPECT_EQ(font.getSymbol(0x1F)->pBaseQuad->width, 3.0f);
    EXPECT_EQ(font.getSymbol(0x20)->pBaseQuad, nullptr);
    EXPECT_EQ(font.getSymbol(0x21)->pBaseQuad->width, 5.0f);
    EXPECT_EQ(font.getSymbol(0x21)->spacing, 2);
    EXPECT_EQ(font.fontHeightRaw, 9);
    // The glyph's origin is its top-left corner.
    EXPECT_EQ(font.getSymbol(0x21)->pBaseQuad->origin.x, -2.5f);
    EXPECT_EQ(font.getSymbol(0x21)->pBaseQuad->origin.y, 4.5f);

    // 1252 order: byte 0x80 holds the euro sign; continuing where the last page stopped.
    FontQuad euro;
    euro.addSourceTexture(makePage({6}, 9), 0x80, false);
    EXPECT_NE(euro.getSymbol(0x20AC)->pBaseQuad, nullptr);
    EXPECT_EQ(euro.getSymbol(0x80)->pBaseQuad, nullptr);
}

TEST_F(FontQuadTest, PageFailures) {
    FontQuad font;
    font.addSourceTexture(makePage({3}, 9), 0x41, true);
    EXPECT_EQ(testUtf8(assertionOf([&] { font.addSourceTexture(makePage({3}, 9), 0x41, true); })),
              "sym->pBaseQuad==NULL");
    EXPECT_EQ(testUtf8(assertionOf([&] {
                  font.addSourceTexture(makePage({3, 3}, 9), 0xFF, true);
              })),
              "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
    language.codePage = u"Klingon";
    EXPECT_FATAL(font.addSourceTexture(makePage({3}, 9), 0x50, false), u"No LUT for codepage 'Klingon'.");
}

TEST_F(FontQuadTest, PagesAreLoadedByName) {
    resources.addResource(makePage({3, 4, 5}, 9), u"fontPage1");
    resources.addResource(makePage({6, 7}, 9), u"fontPage2");
    resources.addResource(makePage({8}, 9), u"fontPage4"); // after a gap: never reached
    FontQuad font;
    font.loadTextures(u"fontPage");
    EXPECT_EQ(testUtf8(font.name), "fontPage");
    EXPECT_EQ(font.nextSymbolToLoad, 5);
    EXPECT_EQ(font.getSymbol(0)->pBaseQuad->width, 3.0f);
    EXPECT_EQ(font.getSymbol(4)->pBaseQuad->width, 7.0f); // the second page continues
    // Extra pages start at glyph index 0x100, beyond a Windows code page's 256 entries.
    resources.addResource(makePage({2}, 9), u"fontPageExtra1");
    FontQuad extra;
    EXPECT_EQ(testUtf8(assertionOf([&] { extra.loadTextures(u"fontPage"); })),
              "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
}

TEST_F(FontQuadTest, CodepointTableFilesServeTheirCodePages) {
    const auto writeTable = [](uint32_t count, std::vector<uint32_t> entries) {
        std::vector<uint8_t> bytes(8 + entries.size() * 4, 0);
        std::memcpy(bytes.data() + 4, &count, 4);
        std::memcpy(bytes.data() + 8, entries.data(), entries.size() * 4);
        writeBytes("Korean.codepointLUT.bin", bytes);
    };
    language.codePage = u"Korean";
    FontQuad font;
    EXPECT_FATAL(font.addSourceTexture(makePage({3}, 9), 0, false), u"Could not find resource 'Korean.codepointLUT'.");

    std::vector<uint32_t> entries(300);
    for (uint32_t i = 0; i < 300; ++i) entries[i] = 0xAC00 + i;
    writeTable(300, entries);
    auto* table = new LoadedFile(0, u"Korean.codepointLUT.bin");
    resources.addResource(table, u"Korean.codepointLUT");
    font.addSourceTexture(makePage({2}, 9), 0, false);
    font.addSourceTexture(makePage({3, 4}, 9), 0x100, false); // beyond one code page
    EXPECT_EQ(font.getSymbol(0xAC00)->pBaseQuad->width, 2.0f);
    EXPECT_EQ(font.getSymbol(0xAD00)->pBaseQuad->width, 3.0f);
    EXPECT_EQ(font.getSymbol(0xAD01)->pBaseQuad->width, 4.0f);
    // Glyphs beyond the first 256 may not be taller than those before.
    EXPECT_EQ(testUtf8(assertionOf([&] { font.addSourceTexture(makePage({2}, 10), 0xFFFF, false); })),
              "sym->pBaseQuad->height<=fontHeightRaw");

    // A table whose count claims more entries than its file holds is refused, not read.
    FontQuad other;
    table->release();
    writeTable(1000, entries);
    EXPECT_FATAL(other.addSourceTexture(makePage({3}, 9), 0, false),
                 u"The code-point table 'Korean.codepointLUT' is damaged.");
    table->destroy();
}

TEST_F(FontQuadTest, MeasuringWithSpacingAndWidthLimits) {
    // 'A' 5 wide, 'B' 7, spacing 1; 'C' has no glyph (default width 4, no spacing).
    FontQuad* font = makeFont({5, 7}, 10, 0x41);
    font->defaultWidth = 4;
    font->finishLoading();
    struct Case {
        const char16_t* text;
        bool lastSpacing;
        int32_t maxWidth; // -1: none
        int32_t width, fits;
    } cases[] = {
        {u"AB", false, -1, 13, 2},   {u"AB", true, -1, 14, 2},    {u"ABC", false, -1, 18, 3},
        {u"", false, -1, 0, 0},      {u"ABAB", false, 13, 6, 1},  {u"ABAB", false, 14, 14, 2},
        {u"ABAB", false, 26, 20, 3}, {u"ABAB", false, 27, 27, 4}, {u"ABAB", true, 27, 20, 3},
        {u"ABAB", true, 28, 28, 4},  {u"ABAB", false, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.text) + " " + std::to_string(c.maxWidth));
        int32_t limit = c.maxWidth;
        const FontQuad::RawSize size =
            font->measureTextRaw(c.lastSpacing, c.maxWidth < 0 ? nullptr : &limit, 0, c.text);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, 10);
        if (c.maxWidth >= 0) {
            EXPECT_EQ(limit, c.fits);
        }
    }
    // Scaled measuring converts the limit into font units and the size back.
    font->scale = V3(2.0f, 3.0f, 1.0f);
    int32_t limit = 28;
    const FontQuad::Size scaled = font->measureText(false, &limit, 0, u"ABAB");
    EXPECT_EQ(limit, 2);
    EXPECT_EQ(scaled.width, 28.0f);
    EXPECT_EQ(scaled.height, 30.0f);
    // Markup measures include every spacing and skip the markers and codes.
    EXPECT_EQ(font->measureMarkupRaw(u"A\x1E{ff0000}B").width, 14);
    EXPECT_EQ(font->measureMarkupRaw(u"\x1E{ff0000}").width, 0);
    EXPECT_EQ(font->measureMarkupRaw(u"").height, 0);
    EXPECT_EQ(font->measureMarkupRaw(u"A\x1E{ff").width, 6); // a cut marker never reads on
}

TEST_F(FontQuadTest, CompositeCharactersTakeTheBaseWidthAndPlaceTheAccent) {
    language.compositeChars = u"Yes";
    language.codePage = u"1250";
    FontQuad font;
    font.fontUppercaseLineRaw = 2;
    font.fontLowercaseLineRaw = 4;
    // Raw pages in code-point order: 'A' 8 wide, 'a' 6, acute 3 x 3, ogonek 2 x 2, dot 1 x 2.
    font.addSourceTexture(makePage({8}, 10), u'A', true);
    font.addSourceTexture(makePage({6}, 10), u'a', true);
    font.addSourceTexture(makePage({8, 8, 8, 8, 8}, 10), u'C', true); // C D E F G
    font.addSourceTexture(makePage({6, 6, 6}, 10), u'c', true);
    font.addSourceTexture(makePage({7, 7, 7, 7}, 10), u'N', true); // N O P Q
    font.addSourceTexture(makePage({5, 5, 5}, 10), u'n', true);
    font.addSourceTexture(makePage({7}, 10), u'S', true);
    font.addSourceTexture(makePage({7}, 10), u's', true);
    font.addSourceTexture(makePage({7}, 10), u'Z', true);
    font.addSourceTexture(makePage({7}, 10), u'z', true);
    const auto addAccent = [&](uint16_t c, int w, int h) {
        FontSymbol* s = font.getSymbol(c);
        Texture* page = makePage({w}, h);
        s->pBaseQuad = static_cast<Quad*>(page->skins[0].get());
    };
    addAccent(0x00B4, 3, 3);
    addAccent(0x02DB, 2, 2);
    addAccent(0x02D9, 1, 2);
    font.setupCompositeChars();
    const FontSymbol* aOgonek = font.getSymbol(0x0104);
    EXPECT_EQ(aOgonek->pBaseQuad, font.getSymbol(u'A')->pBaseQuad);
    EXPECT_EQ(aOgonek->accentX, 3); // (8 + 1 - 2) / 2
    EXPECT_EQ(aOgonek->accentY, 0);
    const FontSymbol* cAcute = font.getSymbol(0x0106);
    EXPECT_EQ(cAcute->accentX, 3); // (8 + 1 - 3) / 2
    EXPECT_EQ(cAcute->accentY, 2); // 3 - capital line 2 + 1
    const FontSymbol* smallCAcute = font.getSymbol(0x0107);
    EXPECT_EQ(smallCAcute->accentX, 2); // (6 + 1 - 3) / 2
    EXPECT_EQ(smallCAcute->accentY, 0); // 3 - lowercase line 4 + 1
    // A composite measures like its letter.
    EXPECT_EQ(font.measureTextRaw(true, nullptr, 0, u"\u0104").width,
              font.measureTextRaw(true, nullptr, 0, u"A").width);

    // 1252 covers 54 characters; a missing accent glyph is fatal.
    language.codePage = u"1252";
    FontQuad western;
    western.addSourceTexture(makePage({8}, 10), u'A', true);
    EXPECT_EQ(testUtf8(assertionOf([&] { western.setupCompositeChars(); })), "sym->pAccentQuad!=NULL");
    // Nothing happens unless the language asks for composites.
    language.compositeChars = u"No";
    FontQuad plain;
    plain.setupCompositeChars();
    EXPECT_EQ(plain.getSymbol(0x00C0)->pBaseQuad, nullptr);
}

TEST_F(FontQuadTest, ShortTextsDrawGlyphByGlyphAndLongerOnesFromTheCache) {
    FontQuad* font = asciiFont();
    Renderable at;
    at.bSkipVisibility = true;
    at.setPosition(100.0f, 50.0f, 0.0f);

    recorder().commands.clear();
    font->drawText(&at, 0, u"A!B");
    const auto glyphs = drawPositions();
    ASSERT_EQ(glyphs.size(), 3u);
    // Top-left corners at the pen: 100, 106, 112 (5 wide + 1 spacing), the line's top at y 50.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(glyphs[i].first, 100.0f + 6.0f * float(i) + 2.5f);
        EXPECT_FLOAT_EQ(glyphs[i].second, 50.0f - 5.0f);
    }

    recorder().commands.clear();
    font->drawText(&at, 0, u"ABCD");
    EXPECT_EQ(draws(), 1u); // one cache row
    EXPECT_NE(font->pCache->findText(u"ABCD"), nullptr);
    recorder().commands.clear();
    font->drawText(&at, TEXT_NO_CACHE, u"ABCD");
    EXPECT_EQ(draws(), 4u);
    recorder().commands.clear();
    font->bUseCache = false;
    font->drawText(&at, 0, u"ABCD");
    EXPECT_EQ(draws(), 4u);
    font->drawText(&at, 0, u"");
}

TEST_F(FontQuadTest, AlignmentFlagsMoveTheText) {
    FontQuad* font = asciiFont(10);
    font->fontBaselineRaw = 8;
    font->fontUppercaseLineRaw = 2;
    // "AB": 11 units wide without the last spacing.
    struct Case {
        uint32_t flags;
        float x, y;
    } cases[] = {
        {0, 0, 0},
        {TEXT_RIGHT, -11, 0},
        {TEXT_CENTRE, -5, 0},
        {TEXT_MIDDLE, 0, 5},
        {TEXT_BOTTOM, 0, 10},
        {TEXT_CAPITALS_MIDDLE, 0, 5},
        {TEXT_BASELINE, 0, 8},
        {TEXT_CENTRE | TEXT_BASELINE, -5, 8},
        {TEXT_RIGHT | TEXT_CENTRE, -16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        recorder().commands.clear();
        font->drawTextAt(0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, c.flags, u"AB");
        const auto glyphs = drawPositions();
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(glyphs[0].first - 2.5f, c.x);
        EXPECT_FLOAT_EQ(glyphs[0].second + 5.0f, c.y);
    }
}

TEST_F(FontQuadTest, ShadowsFollowTheSwitch) {
    FontQuad* font = asciiFont();
    Renderable at;
    at.bSkipVisibility = true;
    at.color = 0xFF00FF00u;
    at.setPosition(10.0f, 10.0f, 0.0f);
    recorder().commands.clear();
    font->drawTextShadowed(&at, 0, 0.0f, -2.0f, 0.0f, 0x40000000u, u"AB");
    EXPECT_EQ(draws(), 2u);
    settings.bTextShadows = true;
    recorder().commands.clear();
    font->drawTextShadowed(&at, 0, 0.0f, -2.0f, 0.0f, 0x40000000u, u"AB");
    const auto glyphs = drawPositions();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[0].second + 2.0f, glyphs[2].second);
    EXPECT_EQ(at.color, 0xFF00FF00u);
    EXPECT_EQ(at.position.y, 10.0f);
    const auto factors = recorder().commandsOf(plat::GfxCommand::Kind::SetRenderState);
    bool shadowTinted = false;
    for (const plat::GfxCommand* c : factors)
        if (c->a == plat::D3DRS_TEXTUREFACTOR && c->b == 0x40000000u) shadowTinted = true;
    EXPECT_TRUE(shadowTinted);
}

TEST_F(FontQuadTest, ClippedTextsEndInDots) {
    FontQuad* font = asciiFont(); // every glyph 5 wide + 1
    Renderable at;
    at.bSkipVisibility = true;
    recorder().commands.clear();
    font->drawTextClipped(&at, TEXT_NO_CACHE, 100, u"ABCD");
    EXPECT_EQ(draws(), 4u); // fits: unchanged
    recorder().commands.clear();
    // "..." is 17 wide: room 30 - 17 = 13 holds "AB" (11); then three dots.
    font->drawTextClipped(&at, TEXT_NO_CACHE, 30, u"ABCDEFG");
    EXPECT_EQ(draws(), 5u);
    EXPECT_LE(font->measureTextRaw(false, nullptr, 0, u"AB...").width, 30);
}

TEST_F(FontQuadTest, FinishingSetsBaselineCacheAndScaledMetrics) {
    FontQuad* font = makeFont({5, 5}, 12, u'0');
    font->fontUppercaseLineRaw = 3;
    font->finishLoading();
    EXPECT_EQ(font->fontBaselineRaw, 12); // from '0': no 'A' or 'a'
    EXPECT_EQ(font->fontHeight, 12);
    EXPECT_EQ(font->fontUppercaseLine, 3);
    ASSERT_NE(font->pCache, nullptr);
    EXPECT_EQ(testUtf8(font->pCache->name), "fontTest12px");
    EXPECT_EQ(font->pCache->rowHeight, 13);
}

} // namespace
