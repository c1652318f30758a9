// The font cache: texture and row layout for both art scales, strings split over chained
// rows with their overlap columns, the reuse delay, the failures and the drop on device loss.
#include <gtest/gtest.h>

#include <set>

#include "FontFixture.h"
#include "config/ConfigKeys.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "font/FontGDI.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/TextureSizing.h"

namespace {

constexpr FontCache::RowSource kBitmap = FontCache::RowSource::BitmapFont;
constexpr FontCache::RowSource kOutline = FontCache::RowSource::OutlineFont;

class FontCacheTest : public FontFixture {
protected:
    static std::vector<FontCacheEntry*> rows(FontCache& cache) {
        std::vector<FontCacheEntry*> out;
        for (BasicLink* l = cache.entryList.firstChild; l; l = l->next) out.push_back(static_cast<FontCacheEntry*>(l));
        return out;
    }
    static std::vector<Texture*> textures(FontCache& cache) {
        std::vector<Texture*> out;
        for (BasicLink* l = cache.textureList.firstChild; l; l = l->next) out.push_back(static_cast<Texture*>(l));
        return out;
    }
    // A coverage bitmap whose blue byte tells the column (1 to 250, repeating); the other
    // bytes are noise that must not reach the cache.
    static std::vector<uint32_t> columnBitmap(int32_t w, int32_t h) {
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) pixels[size_t(y * w + x)] = 0xFF5AA500u | columnValue(x);
        return pixels;
    }
    static uint32_t columnValue(int32_t x) { return uint32_t(x % 250 + 1); }
    FontCacheEntry* insert(FontCache& cache, const WString& text, int32_t width, int32_t height = 12) {
        const std::vector<uint32_t> pixels = columnBitmap(width, height);
        return cache.insertFromGDI(pixels.data(), text, width, height);
    }
};

TEST_F(FontCacheTest, TexturesAndRowsFollowTheArtScale) {
    struct Case {
        int hq2x;
        int32_t side, margin, slice;
        uint32_t flags;
        int32_t rowHeight, rows;
    } cases[] = {
        {1, 256, 1, 254, TEXTURE_KEEP_SOURCE, 13, 19},
        {2, 512, 2, 508, TEXTURE_KEEP_SOURCE | TEXTURE_LARGE_LIMIT, 25, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hq2x);
        engine.reset();
        startEngine(c.hq2x);
        for (const auto& [white, source] : {std::pair{true, kBitmap}, std::pair{false, kBitmap},
                                            std::pair{true, kOutline}, std::pair{false, kOutline}}) {
            SCOPED_TRACE(testing::Message() << white << " " << (source == kOutline));
            FontCache cache(u"Test", c.rowHeight, white, source);
            EXPECT_EQ(cache.textureSize, c.side);
            EXPECT_EQ(cache.rowMargin, c.margin);
            EXPECT_EQ(cache.maxSliceWidth, c.slice);
            EXPECT_EQ(cache.cacheTTLframes, 2);
            EXPECT_EQ(cache.entryList.firstChild, nullptr); // textures are made on demand

            FontCacheEntry* first = cache.createCacheTexture();
            cache.createCacheTexture();
            const std::vector<Texture*> t = textures(cache);
            ASSERT_EQ(t.size(), 2u);
            EXPECT_EQ(testUtf8(t[0]->textureName), "FontCacheTexTest[0]");
            EXPECT_EQ(testUtf8(t[1]->textureName), "FontCacheTexTest[1]");
            // An outline font's rows are made whole from its bitmaps: its textures keep no image.
            EXPECT_EQ(t[0]->textureFlags, source == kOutline ? c.flags & ~uint32_t(TEXTURE_KEEP_SOURCE) : c.flags);
            EXPECT_EQ(t[0]->pSavedSourceData == nullptr, source == kOutline);
            EXPECT_EQ(t[0]->realWidth, c.side);
            EXPECT_EQ(t[0]->realHeight, c.side);
            // Cleared to transparent white or black, on the card too.
            const uint32_t clearColour = white ? 0x00FFFFFFu : 0u;
            const std::vector<uint32_t> card = texturePixels(t[0]->dxTexture.get());
            ASSERT_EQ(card.size(), size_t(c.side * c.side));
            EXPECT_EQ(std::set<uint32_t>(card.begin(), card.end()), std::set<uint32_t>{clearColour});

            const std::vector<FontCacheEntry*> r = rows(cache);
            ASSERT_EQ(r.size(), size_t(2 * c.rows));
            EXPECT_EQ(r[0], first);
            for (int32_t i = 0; i < c.rows; ++i) {
                const ImageRect& b = r[size_t(i)]->cacheBounds;
                EXPECT_EQ(b.left, 0);
                EXPECT_EQ(b.top, i * c.rowHeight);
                EXPECT_EQ(b.bottom, (i + 1) * c.rowHeight);
                EXPECT_EQ(b.right, c.side);
                EXPECT_EQ(r[size_t(i)]->rowMargin, c.margin);
                EXPECT_TRUE(r[size_t(i)]->bPrimaryLine);
                EXPECT_EQ(r[size_t(i)]->lastUsedFrame, -999);
                EXPECT_EQ(r[size_t(i)]->pQuad->texture, t[0]);
            }
            EXPECT_EQ(r[size_t(c.rows)]->pQuad->texture, t[1]);
        }
    }
}

TEST_F(FontCacheTest, AWideStringContinuesInChainedRowsWithOverlapColumns) {
    for (int hq2x : {1, 2}) {
        SCOPED_TRACE(hq2x);
        engine.reset();
        startEngine(hq2x);
        FontCache cache(u"Wide", 12 * hq2x + 1, true, kOutline);
        const int32_t slice = 254 * hq2x, margin = hq2x, h = 12 * hq2x;
        const int32_t width = 2 * slice + 40;
        FontCacheEntry* first = insert(cache, u"wide string", width, h);

        const std::vector<FontCacheEntry*> r = rows(cache);
        ASSERT_EQ(first, r[0]);
        ASSERT_EQ(r[0]->pNext, r[1]);
        ASSERT_EQ(r[1]->pNext, r[2]);
        EXPECT_EQ(r[2]->pNext, nullptr);
        EXPECT_TRUE(r[0]->bPrimaryLine);
        EXPECT_FALSE(r[1]->bPrimaryLine);
        EXPECT_FALSE(r[2]->bPrimaryLine);
        EXPECT_EQ(testUtf8(r[0]->text), "wide string");
        EXPECT_TRUE(r[1]->text.empty());
        EXPECT_EQ(cache.findText(u"wide string"), r[0]);
        EXPECT_EQ(cache.findText(u"wide strin"), nullptr);

        // Each quad shows exactly its slice, in font units.
        const int32_t sliceWidths[3] = {slice, slice, 40};
        for (int k = 0; k < 3; ++k) {
            const ImageRect& s = r[size_t(k)]->pQuad->sourceRect;
            EXPECT_EQ(s.left, margin);
            EXPECT_EQ(s.right, margin + sliceWidths[k]);
            EXPECT_EQ(s.top, r[size_t(k)]->cacheBounds.top);
            EXPECT_EQ(s.bottom, s.top + h);
            EXPECT_FLOAT_EQ(r[size_t(k)]->pQuad->width, float(sliceWidths[k] / hq2x));
            EXPECT_FLOAT_EQ(r[size_t(k)]->pQuad->height, 12.0f);
        }

        // Alpha = the source's blue byte, colour stays white; one extra column on each inner
        // edge, none at the string's ends.
        Texture* texture = r[0]->pQuad->texture;
        const std::vector<uint32_t> card = texturePixels(texture->dxTexture.get());
        ASSERT_EQ(card.size(), size_t(texture->realWidth * texture->realHeight));
        auto alphaAt = [&](int k, int32_t column, int32_t y = 0) {
            const uint32_t p = card[size_t((r[size_t(k)]->cacheBounds.top + y) * texture->realWidth + column)];
            EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
            return p >> 24;
        };
        for (int k = 0; k < 3; ++k)
            for (int32_t x = 0; x < sliceWidths[k]; x += 37)
                EXPECT_EQ(alphaAt(k, margin + x, h - 1), columnValue(k * slice + x)) << k << " " << x;
        EXPECT_EQ(alphaAt(0, margin - 1), 0u);
        EXPECT_EQ(alphaAt(0, margin + slice), columnValue(slice));
        EXPECT_EQ(alphaAt(1, margin - 1), columnValue(slice - 1));
        EXPECT_EQ(alphaAt(1, margin + slice), columnValue(2 * slice));
        EXPECT_EQ(alphaAt(2, margin - 1), columnValue(2 * slice - 1));
        EXPECT_EQ(alphaAt(2, margin + 40), 0u);
        EXPECT_EQ(alphaAt(0, margin, h), 0u); // the row's spare last line
    }
}

TEST_F(FontCacheTest, RowsAreReusedOnlyAfterTheirTimeToLive) {
    startEngine();
    EXPECT_EQ(engine->pConfig->getInt(u"FontCache", u"cacheTTLframes"), 2); // written with its default
    // One row per texture, so every new row shows as a new texture.
    FontCache cache(u"TTL", 200, true, kOutline);
    engine->frameCounter = 10;
    FontCacheEntry* a = insert(cache, u"a", 10);
    EXPECT_EQ(a->lastUsedFrame, 10);
    engine->frameCounter = 11;
    FontCacheEntry* b = insert(cache, u"b", 10);
    EXPECT_NE(a, b);
    EXPECT_EQ(textures(cache).size(), 2u);
    engine->frameCounter = 12;
    EXPECT_EQ(cache.findText(u"a"), a);
    EXPECT_EQ(a->lastUsedFrame, 10); // lookup does not count as use
    EXPECT_EQ(insert(cache, u"c", 10), a);
    EXPECT_EQ(cache.findText(u"a"), nullptr);
    EXPECT_EQ(testUtf8(a->text), "c");

    // Drawing keeps a row: b drawn in frame 12 cannot go before frame 14.
    Renderable at;
    b->draw(&at);
    EXPECT_EQ(b->lastUsedFrame, 12);
    engine->frameCounter = 13;
    FontCacheEntry* d = insert(cache, u"d", 10);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    engine->frameCounter = 14;
    EXPECT_EQ(insert(cache, u"e", 10), a);
    engine->frameCounter = 15;
    EXPECT_EQ(insert(cache, u"f", 10), b);
    EXPECT_EQ(textures(cache).size(), 3u);

    // Reusing a string's first row frees its continuation rows too.
    FontCache chained(u"Chain", 200, true, kOutline);
    engine->frameCounter = 20;
    FontCacheEntry* wide = insert(chained, u"wide", 300);
    FontCacheEntry* second = wide->pNext;
    ASSERT_NE(second, nullptr);
    engine->frameCounter = 22;
    EXPECT_EQ(insert(chained, u"short", 10), wide);
    EXPECT_EQ(wide->pNext, nullptr);
    EXPECT_TRUE(second->bPrimaryLine);
    EXPECT_EQ(second->lastUsedFrame, -999);
    EXPECT_EQ(insert(chained, u"next", 10), second);
}

// Filling a row again clears what its last string covered and the new one does not, and sends
// the card what both covered: a short string after a long one leaves no trace of the long one
// (nor does one of a shorter height, below it).
TEST_F(FontCacheTest, AReusedRowClearsWhatItsLastStringCovered) {
    startEngine();
    FontCache cache(u"Covered", 200, true, kOutline); // one row per texture
    engine->frameCounter = 10;
    FontCacheEntry* row = insert(cache, u"long", 200, 14);
    EXPECT_EQ(row->inkRight, 201);
    engine->frameCounter = 12;
    ASSERT_EQ(insert(cache, u"short", 20), row);
    EXPECT_EQ(row->inkRight, 21);
    Texture* texture = row->pQuad->texture;
    const int32_t side = texture->realWidth;
    const std::vector<uint32_t> card = texturePixels(texture->dxTexture.get());
    ASSERT_EQ(card.size(), size_t(side * texture->realHeight));
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const uint32_t expected =
                x >= 1 && x < 21 && y < 12 ? 0xFFFFFFu | columnValue(x - 1) << 24 : 0x00FFFFFFu;
            ASSERT_EQ(card[size_t(y * side + x)], expected) << x << " " << y;
        }
}

// A string inserted more than once is found at its oldest first row; when that row is
// reused the next oldest copy is found, and a reused copy is never found again.
TEST_F(FontCacheTest, AStringInsertedTwiceIsFoundAtItsOldestLiveCopy) {
    startEngine();
    FontCache cache(u"Twice", 200, true, kOutline); // one row per texture
    engine->frameCounter = 10;
    FontCacheEntry* first = insert(cache, u"same", 10);
    engine->frameCounter = 11;
    FontCacheEntry* second = insert(cache, u"same", 10);
    FontCacheEntry* third = insert(cache, u"same", 10);
    EXPECT_EQ(cache.findText(u"same"), first);
    engine->frameCounter = 12;
    EXPECT_EQ(insert(cache, u"other", 10), first);
    EXPECT_EQ(cache.findText(u"same"), second);
    engine->frameCounter = 13;
    EXPECT_EQ(insert(cache, u"more", 10), second);
    EXPECT_EQ(cache.findText(u"same"), third);
    EXPECT_EQ(insert(cache, u"last", 10), third);
    EXPECT_EQ(cache.findText(u"same"), nullptr);
    EXPECT_EQ(cache.findText(u"other"), first);
}

// The time to live comes from the user's file: a value out of range is forced into 1 to the
// maximum, and the sum of a row's last frame and the time to live cannot wrap (the largest
// value once made every row look expired, so a string took its own first row again and its
// chain looped for ever).
TEST_F(FontCacheTest, ATimeToLiveIsForcedIntoItsRange) {
    struct Case {
        const char* value;
        int32_t ttl;
    } cases[] = {{"0", 1}, {"-3", 1}, {"1", 1}, {"5", 5}, {"2147483647", FontCache::kMaxCacheTTLframes}, {"lots", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine.reset();
        startEngine(1, std::string("[FontCache]\r\ncacheTTLframes=") + c.value + "\r\n");
        engine->frameCounter = 2147483000; // near the counter's end: sums past it must not wrap
        FontCache cache(u"Low", 200, true, kOutline);
        EXPECT_EQ(cache.cacheTTLframes, c.ttl);
        // A string over three rows takes three different rows; no row links to itself.
        FontCacheEntry* first = insert(cache, u"three rows", 600);
        std::set<FontCacheEntry*> seen;
        for (FontCacheEntry* row = first; row && seen.size() < 10; row = row->pNext) seen.insert(row);
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_EQ(textures(cache).size(), 3u);
    }
}

TEST_F(FontCacheTest, ARowTallerThanTheTextureFails) {
    startEngine();
    FontCache cache(u"Tall", 257, true);
    EXPECT_EQ(failedAssertion([&] { cache.createCacheTexture(); }), "result!=NULL");
    FontCache fits(u"Fits", 256, true);
    EXPECT_NE(fits.createCacheTexture(), nullptr);
}

TEST_F(FontCacheTest, FillingChecksTheImageAndTheRowSize) {
    startEngine();
    const std::vector<uint32_t> pixels = columnBitmap(300, 20);
    Texture bare(256, 256, 0);
    FontCacheEntry row(&bare, 1, ImageRect{.left = 0, .top = 13, .bottom = 26, .right = 256});
    std::vector<uint32_t> assembly;
    struct Case {
        ImageRect source;
        const char* failure;
    } cases[] = {
        {{0, 0, 13, 254}, ""},                                 // the whole row
        {{0, 0, 14, 254}, "loopHeight<=cacheBounds.height()"}, // taller than the row
        {{0, 0, 12, 256}, "loopWidth<=cacheBounds.width()"},   // with its extra column, 257
    };
    for (const Case& c : cases)
        EXPECT_EQ(failedAssertion([&] {
                      row.fillCacheFromGDI(pixels.data(), 300, 20, c.source, 0x00FFFFFFu, assembly);
                  }),
                  c.failure)
            << c.failure;
    // Each kind of cache is filled by its own kind of font.
    FontCache bitmapCache(u"Bitmap", 13, true);
    EXPECT_EQ(failedAssertion([&] { insert(bitmapCache, u"outline text", 20); }),
              "rowSource == RowSource::OutlineFont");

    // A row found by its string must be the string's first row.
    FontCache cache(u"Chain", 13, true, kOutline);
    FontCacheEntry* first = insert(cache, u"two rows", 300);
    ASSERT_NE(first->pNext, nullptr);
    first->bPrimaryLine = false;
    EXPECT_EQ(failedAssertion([&] { cache.findText(u"two rows"); }), "_o->bPrimaryLine");
}

TEST_F(FontCacheTest, DeviceLossAndPurgeEmptyTheCache) {
    startEngine();
    FontGDI& font = *engine->pFontGDI;
    FontCache& cache = *font.pCache;
    font.drawTextAt(10, 10, 0, 0xFFFFFFFFu, 0, u"Cached text");
    ASSERT_NE(cache.findText(u"Cached text"), nullptr);

    // Pausing alone keeps the cache; the step from paused to frozen drops it.
    engine->changeQOVmode(Qov::MODE_PAUSED);
    ASSERT_NE(cache.findText(u"Cached text"), nullptr);
    engine->changeQOVmode(Qov::MODE_FROZEN);
    EXPECT_EQ(cache.entryList.firstChild, nullptr);
    EXPECT_EQ(cache.textureList.firstChild, nullptr);
    engine->changeQOVmode(Qov::MODE_OK);

    // The next draw renders the string again.
    recorder().commands.clear();
    font.drawTextAt(10, 10, 0, 0xFFFFFFFFu, 0, u"Cached text");
    EXPECT_NE(cache.findText(u"Cached text"), nullptr);
    EXPECT_EQ(recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(), 1u);

    cache.purge();
    EXPECT_EQ(cache.entryList.firstChild, nullptr);
    EXPECT_EQ(cache.textureList.firstChild, nullptr);
}

} // namespace
