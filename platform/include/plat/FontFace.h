// An outline font face opened at a fixed cell height: measures UTF-16 text and rasterises it
// as antialiased white-on-black coverage. Every backend uses the same rasteriser and the same
// font files, so text measures and draws identically with or without a window. Main thread
// only: a face caches its glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class FontFace {
public:
    virtual ~FontFace() = default;

    struct Extent {
        int32_t cx = 0;
        int32_t cy = 0;
    };
    // Per-character widths in device pixels: a = left side bearing (negative when the ink
    // starts left of the pen), b = width of the ink, c = advance - a - b (negative when the
    // ink reaches past the advance).
    struct CharWidths {
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
    };

    // Height of the cell (ascent + descent) in device pixels.
    virtual int32_t cellHeight() const = 0;
    // Distance from the cell's top to the baseline, in device pixels.
    virtual int32_t ascent() const = 0;
    // cx: the sum of the advances (no kerning, as drawn), cy: the cell height.
    virtual Extent textExtent(const std::u16string& text) = 0;
    // A code point without a glyph measures as the face's missing-glyph box.
    virtual CharWidths charWidths(char32_t codePoint) = 0;
    // Draws the text with the pen starting at (x, y), the top-left corner of the cell, into a
    // top-down 32-bit buffer of width x height pixels: every pixel touched becomes opaque with
    // the coverage (0 = background, 255 = fully inside a glyph) in its three colour bytes.
    // The caller clears the buffer (opaque black); nothing is written outside it.
    virtual void drawText(const std::u16string& text, int32_t x, int32_t y, uint32_t* pixels, int32_t width,
                          int32_t height) = 0;
};

// Opens the face for a family name (ASCII case ignored) at a cell height in device pixels.
// "Arial" and "Impact" have fixed substitutes; any other name gets the default face, as a
// system font mapper substitutes one. Null when the font file cannot
// be opened or the height is not positive.
std::unique_ptr<FontFace> openFontFace(const std::u16string& familyName, int32_t cellHeightPixels);
// The same for one font file (the family names resolve to fixed files through this).
std::unique_ptr<FontFace> openFontFaceFile(const std::string& path, int32_t cellHeightPixels);

// The code points of a UTF-16 text as the faces see its characters: a surrogate pair is one,
// a surrogate without its partner stands for itself (no glyph: the missing-glyph box).
std::vector<char32_t> codePointsOf(const std::u16string& text);

} // namespace plat
