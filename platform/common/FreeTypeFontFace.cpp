// The outline font rasteriser of every backend: FreeType on fixed font files, so that text
// measures and draws the same on screen, headless and in tests.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "plat/FontFace.h"

namespace plat {

namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kImpactFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

bool equalsNoCase(const std::u16string& text, const char* ascii) {
    size_t i = 0;
    for (; ascii[i]; ++i) {
        if (i >= text.size()) return false;
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        char a = ascii[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (c != static_cast<char16_t>(a)) return false;
    }
    return i == text.size();
}

} // namespace

std::vector<char32_t> codePointsOf(const std::u16string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

class FreeTypeFontFace final : public FontFace {
public:
    FreeTypeFontFace(FT_Library library, FT_Face face, int32_t cell, int32_t ascent)
        : library_(library), face_(face), cell_(cell), ascent_(ascent) {}
    ~FreeTypeFontFace() override {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FreeTypeFontFace(const FreeTypeFontFace&) = delete;
    FreeTypeFontFace& operator=(const FreeTypeFontFace&) = delete;

    int32_t cellHeight() const override { return cell_; }
    int32_t ascent() const override { return ascent_; }

    Extent textExtent(const std::u16string& text) override {
        Extent e;
        e.cy = cell_;
        for (char32_t cp : codePointsOf(text)) e.cx += glyph(cp).advance;
        return e;
    }

    CharWidths charWidths(char32_t codePoint) override {
        const Glyph& g = glyph(codePoint);
        CharWidths w;
        if (g.width > 0) {
            w.a = g.left;
            w.b = g.width;
        }
        w.c = g.advance - w.a - w.b;
        return w;
    }

    void drawText(const std::u16string& text, int32_t x, int32_t y, uint32_t* pixels, int32_t width,
                  int32_t height) override {
        if (!pixels || width <= 0 || height <= 0) return;
        int32_t penX = x;
        const int32_t baseline = y + ascent_;
        for (char32_t cp : codePointsOf(text)) {
            const Glyph& g = glyph(cp);
            const int32_t left = penX + g.left, top = baseline - g.top;
            for (int32_t row = 0; row < g.rows; ++row) {
                const int32_t py = top + row;
                if (py < 0 || py >= height) continue;
                for (int32_t col = 0; col < g.width; ++col) {
                    const int32_t px = left + col;
                    if (px < 0 || px >= width) continue;
                    const uint32_t coverage = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
                    uint32_t& pixel = pixels[size_t(py) * size_t(width) + size_t(px)];
                    // Neighbouring glyphs may overlap; the stronger coverage wins.
                    if (coverage > (pixel & 0xFFu)) pixel = 0xFF000000u | coverage << 16 | coverage << 8 | coverage;
                }
            }
            penX += g.advance;
        }
    }

private:
    struct Glyph {
        int32_t advance = 0;
        int32_t left = 0; // ink offset from the pen
        int32_t top = 0;  // ink top above the baseline
        int32_t width = 0;
        int32_t rows = 0;
        std::vector<uint8_t> coverage;
    };

    // Glyphs are rendered once and kept: the same characters recur in every string.
    const Glyph& glyph(char32_t codePoint) {
        auto found = glyphs_.find(codePoint);
        if (found != glyphs_.end()) return found->second;
        Glyph& g = glyphs_[codePoint];
        // Index 0 is the face's missing-glyph box.
        const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
        // Hinted for whole-pixel stems in both directions (the font files' own hints only
        // align heights, which smears every stem of small text over two grey columns), then
        // rendered with grey edges.
        if (FT_Load_Glyph(face_, index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO) != 0) return g;
        FT_GlyphSlot slot = face_->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        g.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
        // The bitmap's box is the outline's rounded out; its edge columns and rows may hold no
        // ink at all. Only inked pixels count, so the widths name the ink exactly.
        const int32_t fullWidth = static_cast<int32_t>(bitmap.width), fullRows = static_cast<int32_t>(bitmap.rows);
        auto at = [&](int32_t col, int32_t row) { return bitmap.buffer[std::ptrdiff_t(row) * bitmap.pitch + col]; };
        int32_t firstCol = fullWidth, lastCol = -1, firstRow = fullRows, lastRow = -1;
        for (int32_t row = 0; row < fullRows; ++row)
            for (int32_t col = 0; col < fullWidth; ++col)
                if (at(col, row)) {
                    firstCol = std::min(firstCol, col);
                    lastCol = std::max(lastCol, col);
                    firstRow = std::min(firstRow, row);
                    lastRow = std::max(lastRow, row);
                }
        if (lastCol < 0) return g;
        g.left = slot->bitmap_left + firstCol;
        g.top = slot->bitmap_top - firstRow;
        g.width = lastCol - firstCol + 1;
        g.rows = lastRow - firstRow + 1;
        g.coverage.resize(size_t(g.width) * size_t(g.rows));
        const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
        for (int32_t row = 0; row < g.rows; ++row)
            for (int32_t col = 0; col < g.width; ++col)
                g.coverage[size_t(row) * size_t(g.width) + size_t(col)] =
                    static_cast<uint8_t>(at(firstCol + col, firstRow + row) * 255 / levels);
        return g;
    }

    FT_Library library_;
    FT_Face face_;
    int32_t cell_;
    int32_t ascent_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace

std::unique_ptr<FontFace> openFontFaceFile(const std::string& path, int32_t cellHeightPixels) {
    if (cellHeightPixels <= 0) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }
    // A positive height names the cell (ascent + descent), not the em square.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    request.height = FT_Long(cellHeightPixels) * 64;
    if (FT_Request_Size(face, &request) != 0) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }
    // The face's ascent share of the cell, rounded; FreeType's own metrics round ascent up and
    // descent down, which could make the two one pixel taller than the cell.
    const int32_t units = face->ascender - face->descender;
    int32_t ascent =
        units > 0 ? int32_t((int64_t(face->ascender) * cellHeightPixels * 2 + units) / (2 * units)) : cellHeightPixels;
    ascent = std::clamp(ascent, 0, cellHeightPixels);
    return std::make_unique<FreeTypeFontFace>(library, face, cellHeightPixels, ascent);
}

std::unique_ptr<FontFace> openFontFace(const std::u16string& familyName, int32_t cellHeightPixels) {
    return openFontFaceFile(equalsNoCase(familyName, "Impact") ? kImpactFontFile : kDefaultFontFile, cellHeightPixels);
}

} // namespace plat
