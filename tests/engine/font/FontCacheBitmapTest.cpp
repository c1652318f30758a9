// The font cache's bitmap-font path: glyphs copied from the pages into rows, rows chained for
// long strings, lookup by string, glyphs outside their page, and the rebuild after device loss.
#include <gtest/gtest.h>

#include "GlyphFontFixture.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "image/MemoryImageFile.h"
#include "render/Renderable.h"

namespace {

class FontCacheBitmapTest : public GlyphFontFixture {
protected:
    static uint32_t cachePixel(const FontCacheEntry* row, int x, int y) {
        const MemoryImageFile* image = row->pQuad->texture->pSavedSourceData.get();
        return image->pImageData[y * image->width + x].argb;
    }
    static int rowCount(FontCache& cache) { return cache.entryList.countChildren(); }
};

TEST_F(FontCacheBitmapTest, GlyphsAreCopiedSideBySideAtBothArtScales) {
    for (int hq2x : {1, 2}) {
        SCOPED_TRACE(hq2x);
        state.hq2x = hq2x;
        // 'A' 5 wide, 'B' 3 wide, spacing 1, 10 high; 'C' has no glyph (default width 4).
        FontQuad* font = makeFont({5, 3}, 10, u'A');
        font->defaultWidth = 4;
        font->finishLoading();
        EXPECT_EQ(font->pCache->rowHeight, hq2x * 10 + 1);
        FontCacheEntry* row = font->pCache->insertFromFontQuad(font, u"ABCA");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->pNext, nullptr);
        const int m = hq2x; // the row margin
        const int top = row->cacheBounds.top;
        // Pens: A at m, B at m + 6 hq2x, C (blank) at m + 10 hq2x, A at m + 14 hq2x.
        EXPECT_EQ(cachePixel(row, m, top), glyphPixel(1, 0, 0, 0));
        EXPECT_EQ(cachePixel(row, m + 6 * hq2x + 1, top + 2), glyphPixel(1, 1, 1, 2));
        EXPECT_EQ(cachePixel(row, m + 10 * hq2x, top), 0u);
        EXPECT_EQ(cachePixel(row, m + 14 * hq2x + 4, top + 9), glyphPixel(1, 0, 4, 9));
        // The quad shows the filled part of the row, one text line high, from its top-left.
        EXPECT_EQ(row->pQuad->sourceRect.left, m);
        EXPECT_EQ(row->pQuad->sourceRect.right, m + 20 * hq2x);
        EXPECT_EQ(row->pQuad->sourceRect.height(), 10 * hq2x);
        EXPECT_FLOAT_EQ(row->pQuad->width, 20.0f);
        // The uploaded texture holds the row.
        const std::vector<uint32_t> uploaded = pixelsOf(row->pQuad->texture->dxTexture.get());
        ASSERT_FALSE(uploaded.empty());
        EXPECT_EQ(uploaded[size_t(top) * size_t(256 * hq2x) + size_t(m)], glyphPixel(1, 0, 0, 0));
    }
}

TEST_F(FontCacheBitmapTest, LongStringsChainRowsAndAreFoundByTheirFirstRow) {
    FontQuad* font = asciiFont(10); // 5 + 1 per glyph: 42 glyphs fill a 254-pixel row
    const WString text(50, u'A');
    FontCacheEntry* first = font->getCachedText(text);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_TRUE(first->bPrimaryLine);
    EXPECT_FALSE(first->pNext->bPrimaryLine);
    EXPECT_EQ(first->pNext->pNext, nullptr);
    EXPECT_EQ(first->pQuad->sourceRect.width(), 42 * 6);
    EXPECT_EQ(first->pNext->pQuad->sourceRect.width(), 8 * 6);
    EXPECT_EQ(font->pCache->findText(text), first);
    EXPECT_EQ(font->getCachedText(text), first);
    EXPECT_EQ(font->pCache->findText(u"other"), nullptr);

    // Drawing follows the chain: one draw per row, the second row after the first's width.
    Renderable at;
    at.bSkipVisibility = true;
    recorder().commands.clear();
    font->drawText(&at, 0, text);
    EXPECT_EQ(recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(), 2u);
}

TEST_F(FontCacheBitmapTest, ReusedRowsForgetTheirStrings) {
    int32_t frame = 0;
    render_device::publishFrameNumber(&frame);
    FontQuad* font = asciiFont(10);
    FontCache& cache = *font->pCache;
    const int rows = 256 / 11;
    std::vector<WString> texts;
    for (int i = 0; i < rows; ++i) texts.push_back(u"AAAA" + WString(size_t(i + 1), u'B'));
    for (const WString& t : texts) cache.insertFromFontQuad(font, t);
    EXPECT_EQ(rowCount(cache), rows);
    // Every row was filled in frame 0 and lives two frames: a string in frame 1 needs a new
    // texture.
    frame = 1;
    cache.insertFromFontQuad(font, u"CCCC");
    EXPECT_EQ(cache.textureList.countChildren(), 2);
    // In frame 2 the oldest row goes first, and its string is forgotten.
    frame = 2;
    FontCacheEntry* reused = cache.insertFromFontQuad(font, u"DDDD");
    EXPECT_EQ(static_cast<BasicLink*>(reused), cache.entryList.firstChild);
    EXPECT_EQ(cache.findText(texts[0]), nullptr);
    EXPECT_EQ(cache.findText(u"DDDD"), reused);
    EXPECT_NE(cache.findText(texts[1]), nullptr);
    // A long string takes the next rows in order; when its first row is handed out again, the
    // rows of its chain are free at once, ahead of the newer rows.
    const WString longText(50, u'A');
    FontCacheEntry* chain = cache.insertFromFontQuad(font, longText);
    EXPECT_EQ(static_cast<BasicLink*>(chain), cache.entryList.firstChild->next);
    FontCacheEntry* continuation = chain->pNext;
    EXPECT_EQ(static_cast<BasicLink*>(continuation), chain->next);
    frame = 4;
    Renderable viewer;
    cache.findText(u"DDDD")->draw(&viewer); // kept in use
    EXPECT_EQ(cache.insertFromFontQuad(font, u"EEEE"), chain);
    EXPECT_EQ(cache.insertFromFontQuad(font, u"FFFF"), continuation);
    render_device::publishFrameNumber(nullptr);
}

TEST_F(FontCacheBitmapTest, GlyphsOutsideTheirPageDrawAsNothing) {
    FontQuad* font = asciiFont(10);
    // A glyph whose rectangle lies beyond its page's image (as a page halved on loading
    // leaves them): it is left blank and nothing is read outside the image.
    Quad* glyph = font->getSymbol(u'B')->pBaseQuad;
    glyph->sourceRect = ImageRect{250, 60, 80, 262};
    FontCacheEntry* row = font->pCache->insertFromFontQuad(font, u"ABAB");
    const int top = row->cacheBounds.top;
    EXPECT_EQ(cachePixel(row, 1, top), glyphPixel(1, 'A' - 0x21, 0, 0));
    EXPECT_EQ(cachePixel(row, 1 + 6, top), 0u);
    EXPECT_EQ(cachePixel(row, 1 + 12, top), glyphPixel(1, 'A' - 0x21, 0, 0));
}

TEST_F(FontCacheBitmapTest, APageWhoseKeptImageWaitsForItsFirstUseIsReadFromItsFile) {
    FontQuad* font = asciiFont(10);
    // The page as the loader leaves it while loading is deferred: its kept image names its
    // file and holds no pixels until something asks for them.
    Texture* page = font->getSymbol(u'A')->pBaseQuad->texture;
    ASSERT_TRUE(page->getSavedSourceData()->saveTGA(u"glyphpage.tga"));
    state.bDeferLoading = true;
    page->pSavedSourceData = std::make_unique<MemoryImageFile>(MemoryImageFile::FLAG_DEFERRABLE, u"glyphpage.tga");
    ASSERT_EQ(page->pSavedSourceData->pImageData, nullptr);
    FontCacheEntry* row = font->pCache->insertFromFontQuad(font, u"AAAA");
    EXPECT_EQ(cachePixel(row, 1, row->cacheBounds.top), glyphPixel(1, 'A' - 0x21, 0, 0));
    EXPECT_EQ(cachePixel(row, 1 + 6 + 2, row->cacheBounds.top + 3), glyphPixel(1, 'A' - 0x21, 2, 3));
}

TEST_F(FontCacheBitmapTest, DeviceLossEmptiesTheCacheAndTheNextDrawRebuildsIt) {
    FontQuad* font = asciiFont(10);
    Renderable at;
    at.bSkipVisibility = true;
    font->drawText(&at, 0, u"ABCD");
    FontCache& cache = *font->pCache;
    EXPECT_EQ(cache.textureList.countChildren(), 1);
    cache.onQOVmodeChange(2, 1);
    EXPECT_EQ(cache.textureList.countChildren(), 0);
    EXPECT_EQ(cache.entryList.countChildren(), 0);
    EXPECT_EQ(cache.findText(u"ABCD"), nullptr);
    recorder().commands.clear();
    font->drawText(&at, 0, u"ABCD");
    EXPECT_EQ(cache.textureList.countChildren(), 1);
    EXPECT_NE(cache.findText(u"ABCD"), nullptr);
    EXPECT_EQ(recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(), 1u);
}

TEST_F(FontCacheBitmapTest, AGlyphWiderThanARowFails) {
    FontQuad* font = makeFont({255}, 10, u'W');
    font->finishLoading();
    EXPECT_EQ(testUtf8(assertionOf([&] { font->pCache->insertFromFontQuad(font, u"WWWW"); })), "numCharsBlitted>0");
}

} // namespace
