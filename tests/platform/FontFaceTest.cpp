// The outline font rasteriser: face choice, measuring, surrogates and missing glyphs, and
// the coverage it draws (inside the cell, clipped to the caller's buffer).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plat/FontFace.h"

namespace {

struct Canvas {
    Canvas(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0xFF000000u) {}
    uint32_t coverage(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] & 0xFFu; }
    int32_t width, height;
    std::vector<uint32_t> pixels;
};

TEST(FontFace, OpensTheFixedFacesAndRefusesWhatItCannotOpen) {
    auto arial = plat::openFontFace(u"Arial", 24);
    auto impact = plat::openFontFace(u"IMPACT", 24);
    auto other = plat::openFontFace(u"No Such Face", 24);
    ASSERT_TRUE(arial && impact && other);
    EXPECT_EQ(arial->cellHeight(), 24);
    EXPECT_GT(arial->ascent(), 12);
    EXPECT_LT(arial->ascent(), 24);
    const std::u16string text = u"Measure this";
    // An unknown name gets the default face; "Impact" a different, condensed bold one.
    EXPECT_EQ(other->textExtent(text).cx, arial->textExtent(text).cx);
    EXPECT_NE(impact->textExtent(text).cx, arial->textExtent(text).cx);
    EXPECT_EQ(arial->textExtent(text).cy, 24);

    EXPECT_EQ(plat::openFontFaceFile("/nonexistent/face.ttf", 12), nullptr);
    EXPECT_EQ(plat::openFontFace(u"Arial", 0), nullptr);
}

TEST(FontFace, WidthsAddUpAndSurrogatePairsAreOneCharacter) {
    auto face = plat::openFontFace(u"Arial", 12);
    ASSERT_TRUE(face);
    int32_t sum = 0;
    for (char16_t c : std::u16string(u"Hello, world")) {
        const plat::FontFace::CharWidths w = face->charWidths(c);
        sum += w.a + w.b + w.c;
    }
    EXPECT_EQ(face->textExtent(u"Hello, world").cx, sum);
    EXPECT_EQ(face->charWidths(u' ').b, 0);
    EXPECT_GT(face->charWidths(u' ').c, 0);

    // U+1F600 has no glyph: the pair measures as one missing-glyph box, like U+E000.
    const int32_t missing = face->textExtent(u"\uE000").cx;
    EXPECT_GT(missing, 0);
    EXPECT_EQ(face->textExtent(u"\U0001F600").cx, missing);
    EXPECT_EQ(face->textExtent(u"a\U0001F600b").cx, face->textExtent(u"a\uE000b").cx);
    // The box is drawn.
    Canvas canvas(missing + 4, 12);
    face->drawText(u"\U0001F600", 1, 0, canvas.pixels.data(), canvas.width, canvas.height);
    int32_t inked = 0;
    for (uint32_t p : canvas.pixels) inked += (p & 0xFF) != 0;
    EXPECT_GT(inked, 10);
}

TEST(FontFace, DrawsFullCoverageStemsInsideTheCell) {
    auto face = plat::openFontFace(u"Arial", 24);
    ASSERT_TRUE(face);
    // A canvas taller than the cell: nothing may land below it.
    Canvas canvas(40, 40);
    face->drawText(u"IO", 2, 0, canvas.pixels.data(), canvas.width, canvas.height);
    int32_t longestRun = 0;
    for (int32_t x = 0; x < canvas.width; ++x) {
        int32_t run = 0;
        for (int32_t y = 0; y < canvas.height; ++y) {
            run = canvas.coverage(x, y) == 255 ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, 14); // the capital's stem, most of the ascent
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) {
            const uint32_t p = canvas.pixels[size_t(y) * 40 + size_t(x)];
            // Opaque grey: the three colour bytes carry the same coverage.
            EXPECT_EQ(p >> 24, 0xFFu);
            EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
            if (y >= 24) {
                EXPECT_EQ(p & 0xFF, 0u) << x << "," << y;
            }
        }
    // Antialiased: the round letter's edges are grey, not only black and white.
    bool grey = false;
    for (uint32_t p : canvas.pixels) grey |= (p & 0xFF) > 0 && (p & 0xFF) < 255;
    EXPECT_TRUE(grey);
}

TEST(FontFace, DrawingIsClippedToTheBuffer) {
    auto face = plat::openFontFace(u"Arial", 24);
    ASSERT_TRUE(face);
    // An 8 x 8 buffer inside a guarded block; text hangs over all four edges.
    const uint32_t guard = 0x12345678u;
    std::vector<uint32_t> block(8 * 8 + 128, guard);
    uint32_t* pixels = block.data() + 64;
    for (int i = 0; i < 64; ++i) pixels[i] = 0xFF000000u;
    face->drawText(u"WMW", -6, -10, pixels, 8, 8);
    face->drawText(u"gjy", 4, -8, pixels, 8, 8);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[size_t(i)], guard);
    for (size_t i = 128; i < block.size(); ++i) EXPECT_EQ(block[i], guard);
    int32_t inked = 0;
    for (int i = 0; i < 64; ++i) inked += (pixels[i] & 0xFF) != 0;
    EXPECT_GT(inked, 0);
}

} // namespace
