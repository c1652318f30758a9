// Writes the stand-in data set beside the program: the static configuration, the main
// archive (every texture with its skin description, every sound, the music), the language
// archive (the flags image), the level archive and one font archive per code page (1250,
// 1251, 1252), and the same archives again at twice the resolution (named ".hq2x", read when
// the static configuration sets hq2x=2). It walks the loading screen's own step table, so no
// file can be missed or misnamed. All content is stand-in: pictures drawn by the role the art
// table gives each texture, synthesised tones and noise, glyphs rasterised from a Debian
// font. Output is deterministic.
//
//   gen-standin-data --out DIR [--single-language N] [--font FILE.ttf] [--labelled]
//                    [--contact-sheet FILE.png]
//
// --labelled draws every texture as numbered, crossed boxes instead (to see which skin is
// which while debugging); --contact-sheet also writes one picture of every texture with its
// skins outlined, for review.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Text.h"
#include "files/WadWriter.h"
#include "io/File.h"
#include "font/CodePageTables.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "loader/ResourceList.h"
#include "object/ObjectList.h"
#include "render/SkinDescription.h"

#include "ArtKind.h"
#include "LevelGen.h"
#include "PngFile.h"
#include "StandinArt.h"

namespace {

using Bytes = std::vector<uint8_t>;

[[noreturn]] void die(const std::string& text) {
    std::fprintf(stderr, "gen-standin-data: %s\n", text.c_str());
    std::exit(1);
}

uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

struct Lcg {
    uint32_t state;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    float unit() { return float(next() >> 8) / float(1 << 24); }
};

// ---- images ---------------------------------------------------------------------------

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> argb; // rows top to bottom
    Image(int w, int h) : width(w), height(h), argb(size_t(w) * size_t(h), 0) {}
    void set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) argb[size_t(y) * size_t(width) + size_t(x)] = c;
    }
};

// A 3 x 5 digit and letter font for labels (upper-case letters, digits, ':' and '-').
const char* glyphRows(char c) {
    static const std::map<char, const char*> font = {
        {'0', "777575757777"}, {'1', "262222222227"}, {'2', "771117444777"}, {'3', "771117111777"},
        {'4', "555557111111"}, {'5', "774447111777"}, {'6', "774447555777"}, {'7', "771111111111"},
        {'8', "775557555777"}, {'9', "775557111777"}, {':', "000200000200"}, {'-', "000000700000"},
    };
    auto it = font.find(c);
    return it == font.end() ? "007575757700" : it->second;
}

void drawLabel(Image& img, int x0, int y0, const std::string& text, uint32_t colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char* rows = glyphRows(text[i]);
        for (int r = 0; r < 6; ++r) {
            const int bits = rows[r * 2] - '0';
            for (int b = 0; b < 3; ++b)
                if (bits & (4 >> b)) img.set(x0 + int(i) * 4 + b, y0 + r, colour);
        }
    }
}

Bytes encodeTga(const Image& img) {
    Bytes out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(img.width), out[13] = uint8_t(img.width >> 8);
    out[14] = uint8_t(img.height), out[15] = uint8_t(img.height >> 8);
    out[16] = 32;
    out[17] = 0x08;
    // Sized once and filled through a pointer: a byte appended at a time costs a call each in
    // the sanitizer build, and the doubled set's sheets have millions of pixels.
    out.resize(18 + img.argb.size() * 4);
    uint8_t* to = out.data() + 18;
    for (int y = img.height - 1; y >= 0; --y) {
        const uint32_t* row = img.argb.data() + size_t(y) * size_t(img.width);
        for (int x = 0; x < img.width; ++x, to += 4) {
            const uint32_t c = row[x];
            to[0] = uint8_t(c), to[1] = uint8_t(c >> 8), to[2] = uint8_t(c >> 16), to[3] = uint8_t(c >> 24);
        }
    }
    return out;
}

Bytes encodeJpeg(const Image& img) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(img.width);
    cinfo.image_height = JDIMENSION(img.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 80, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(img.width) * 3);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint32_t c = img.argb[size_t(y) * size_t(img.width) + size_t(x)];
            row[size_t(x) * 3] = uint8_t(c >> 16), row[size_t(x) * 3 + 1] = uint8_t(c >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(c);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// The preload block: the image's size and alpha, then the skin rectangles.
Bytes encodePreload(const Image& img, bool alpha, const std::vector<SkinRect>& rects) {
    SkinDescription d;
    d.header.width = img.width;
    d.header.height = img.height;
    d.header.alpha = alpha ? 1 : 0;
    d.header.count = int32_t(rects.size());
    d.rects = rects;
    // Every rectangle lies inside the image: the skin description is not checked at load.
    for (const SkinRect& r : rects)
        if (r.left < 0 || r.top < 0 || r.left + r.width > img.width || r.top + r.height > img.height)
            die("skin rectangle outside its image");
    return d.toBytes();
}

struct Archive {
    WadWriter writer{true};
    void add(const std::string& name, const Bytes& data) {
        writer.addFile(utf8ToWString(name), data.data(), uint32_t(data.size()));
    }
    void addImage(const std::string& name, const Image& img, const std::vector<SkinRect>& rects) {
        const bool jpeg = name.find(".jpg") != std::string::npos;
        add(name, jpeg ? encodeJpeg(img) : encodeTga(img));
        add(name + ".ini.preload", encodePreload(img, !jpeg, rects));
    }
    void write(const std::string& path) {
        if (!writer.write(utf8ToWString(path))) die("cannot write " + path);
    }
};

// ---- textures -------------------------------------------------------------------------

// The debugging sheet: `count` numbered, crossed cells.
Image labelledSheet(const std::string& name, bool jpeg, int count, int scale, std::vector<SkinRect>& rects) {
    const bool starfield = name.rfind("starfield", 0) == 0;
    const int cell = (jpeg ? (starfield ? 256 : 128) : count <= 4 ? 64 : 32) * scale;
    const int cols = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + cols - 1) / cols;
    Image img(cols * cell, rows * cell);
    Lcg rng{hashOf(name)};
    const uint32_t hue = 0xFF000000u | (rng.next() & 0x7F7F7Fu) | 0x303030u;
    for (int k = 0; k < count; ++k) {
        const int x0 = (k % cols) * cell, y0 = (k / cols) * cell;
        rects.push_back(SkinRect{x0, y0, cell, cell, 0, 0});
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1 || x == y || x == cell - 1 - y;
                uint32_t c = edge ? 0xFFFFFFFFu : (jpeg || starfield ? hue : (hue & 0x00FFFFFFu) | 0xA0000000u);
                if (starfield) c = (rng.next() % 97 == 0) ? 0xFFFFFFFFu : 0xFF000010u;
                img.set(x0 + x, y0 + y, c);
            }
        if (cell >= 24) drawLabel(img, x0 + 3, y0 + 3, std::to_string(k), 0xFF000000u);
    }
    return img;
}

// The drawn sheet: every skin painted by the texture's kind, at `scale` pixels per unit.
Image drawnSheet(const std::string& name, bool jpeg, int count, int scale, std::vector<SkinRect>& rects) {
    ArtKind kind;
    if (!artKindOf(name, kind)) die("the art table has no row for the texture " + name);
    const ArtLayout layout = artLayout(kind, name, jpeg, count);
    const int w = layout.cellWidth * scale, h = layout.cellHeight * scale;
    const int strip = layout.stripHeight * scale, first = strip > 0 ? 1 : 0, celled = std::max(count - first, 1);
    const int cols = std::min(layout.columns, celled), rows = (celled + cols - 1) / cols;
    Canvas canvas(cols * w, strip + rows * h);
    for (int k = 0; k < count; ++k) {
        // Skin 0 spans the sheet's strip when it has one; the others sit in the cells below it,
        // at their own sizes where the layout gives them.
        int x0 = 0, y0 = 0, cw = cols * w, ch = strip;
        if (k >= first) {
            x0 = ((k - first) % cols) * w, y0 = strip + ((k - first) / cols) * h;
            const bool own = size_t(k) < layout.skinSizes.size();
            cw = own ? layout.skinSizes[size_t(k)].first * scale : w;
            ch = own ? layout.skinSizes[size_t(k)].second * scale : h;
        }
        rects.push_back(SkinRect{x0, y0, cw, ch, layout.originX * scale, layout.originY * scale});
        canvas.clip(x0, y0, x0 + cw, y0 + ch);
        paintSkin(canvas, kind, name, jpeg, k, count, Cell{float(x0), float(y0), float(cw), float(ch)});
    }
    Image img(canvas.width(), canvas.height());
    img.argb = canvas.argb();
    if (jpeg)
        for (uint32_t& c : img.argb) c |= 0xFF000000u;
    return img;
}

// What one run writes: the options and, for the contact sheet, every texture at scale 1.
struct Options {
    bool labelled = false;
    std::string contactSheet;
    // The four level files by name ("water" ...); a level without a source text stays empty.
    std::map<std::string, Bytes> levels;
};
struct SheetEntry {
    std::string name;
    Image image;
    std::vector<SkinRect> rects;
};

void makeTexture(Archive& archive, const std::string& name, const std::string& path, int count, int scale,
                 const Options& options, std::vector<SheetEntry>* sheet) {
    const bool jpeg = path.find(".jpg") != std::string::npos;
    if (ArtKind kind; artKindOf(name, kind)) count = artSkinCount(kind, name, count);
    std::vector<SkinRect> rects;
    Image img = options.labelled ? labelledSheet(name, jpeg, count, scale, rects) : drawnSheet(name, jpeg, count, scale, rects);
    archive.addImage(path, img, rects);
    if (sheet) sheet->push_back(SheetEntry{name, std::move(img), std::move(rects)});
}

// ---- the contact sheet ------------------------------------------------------------------

// Every texture side by side on a grey checkerboard (so that transparency shows), each skin
// outlined, in the order of the step table.
void writeContactSheet(const std::string& path, const std::vector<SheetEntry>& entries) {
    const int width = 2048, gap = 8;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const SheetEntry& e : entries) {
        if (x + e.image.width + gap > width) x = gap, y += rowHeight + gap, rowHeight = 0;
        places.push_back({x, y});
        x += e.image.width + gap;
        rowHeight = std::max(rowHeight, e.image.height);
    }
    Image sheet(width, y + rowHeight + gap);
    for (int py = 0; py < sheet.height; ++py)
        for (int px = 0; px < sheet.width; ++px) sheet.set(px, py, ((px / 8 + py / 8) % 2) ? 0xFF505058u : 0xFF3A3A40u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        for (int py = 0; py < e.image.height; ++py)
            for (int px = 0; px < e.image.width; ++px) {
                const uint32_t c = e.image.argb[size_t(py) * size_t(e.image.width) + size_t(px)];
                const uint32_t a = c >> 24;
                const int sx = places[i].x + px, sy = places[i].y + py;
                const uint32_t under = sheet.argb[size_t(sy) * size_t(width) + size_t(sx)];
                uint32_t out = 0xFF000000u;
                for (int s = 0; s < 24; s += 8)
                    out |= ((((c >> s) & 255u) * a + ((under >> s) & 255u) * (255u - a)) / 255u) << s;
                sheet.set(sx, sy, out);
            }
        for (const SkinRect& r : e.rects) {
            const int left = places[i].x + r.left, top = places[i].y + r.top;
            for (int px = 0; px < r.width; ++px)
                sheet.set(left + px, top, 0xFF20A0E0u), sheet.set(left + px, top + r.height - 1, 0xFF20A0E0u);
            for (int py = 0; py < r.height; ++py)
                sheet.set(left, top + py, 0xFF20A0E0u), sheet.set(left + r.width - 1, top + py, 0xFF20A0E0u);
        }
    }
    const Bytes png = encodePngRgb(sheet.argb, sheet.width, sheet.height);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) die("cannot write " + path);
}

// ---- sounds ---------------------------------------------------------------------------

Bytes encodeVorbis(const std::vector<float>& samples, int rate) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) die("vorbis encoder set-up failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    Bytes out;
    auto flushPages = [&](bool force) {
        ogg_page og;
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    flushPages(true);
    size_t at = 0;
    for (;;) {
        const size_t n = std::min<size_t>(1024, samples.size() - at);
        if (n) {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
        }
        vorbis_analysis_wrote(&vd, int(n));
        at += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A short tone, chirp or noise burst chosen by the name; loops are whole periods.
std::vector<float> synthesise(const std::string& name, bool loop, double seconds) {
    const int rate = 22050;
    Lcg rng{hashOf(name)};
    const size_t count = size_t(seconds * rate);
    std::vector<float> s(count);
    const bool noisy = name.find("xplosion") != std::string::npos || name.find("rock") != std::string::npos ||
                       name.find("glass") != std::string::npos || name.find("thunder") != std::string::npos;
    const bool silent = name.find("silence") != std::string::npos;
    // Whole periods over the length, so that a loop joins without a click.
    const double cycles = std::floor((220.0 + (rng.next() % 660)) * seconds);
    const double freq = cycles / seconds;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double env = loop ? 1.0 : std::exp(-4.0 * t / seconds);
        double v = noisy ? (rng.unit() * 2.0 - 1.0) : std::sin(2.0 * M_PI * freq * t * (loop ? 1.0 : 1.0 + t));
        if (silent) v = 0.0;
        s[i] = float(0.4 * env * v);
    }
    return s;
}

// ---- fonts ----------------------------------------------------------------------------

// lowercaseLine is where the program expects the top of the small letters, in pixels below
// the top of a glyph's cell (the font's layout values in the loader): it sets an accent mark's
// bottom one pixel above that line.
// figureWidth narrows the digits: the HUD sets the score in the medium face right-aligned
// 92 pixels from the screen's edge, room the real face's narrow figures fill with eight digits
// and their separators ("99,999,999"); the stand-in's figures at full width leave a
// million's first digit beyond the edge.
// `bold` takes the bold cut of the font where there is one: the small face carries the menus'
// hints, the greyed items and the captions in dark colours (dark green, greyed white), whose
// thin regular strokes at ten pixels all but vanish against the panels and the starfield.
struct Face {
    const char* face;
    int cellW, cellH, first, pageSkins, pages, lowercaseLine;
    float figureWidth = 1.0f;
    bool bold = false;
};
constexpr Face kFaces[] = {
    {"font-tiny", 6, 8, 33, 94, 1, 0},      {"font-small", 10, 14, 0, 256, 1, 4, 1.0f, true},
    {"font-small-outline", 10, 16, 0, 256, 1, 5, 1.0f, true}, {"font-medium", 14, 24, 0, 256, 1, 9, 0.72f},
    {"font-large", 28, 46, 0, 128, 2, 19},
};
// The accent marks the composite letters are built from (code-page 1252 positions); their
// skins are cropped to the mark.
bool isAccentPosition(int p) {
    return p == 0x60 || p == 0xB4 || p == 0x88 || p == 0x98 || p == 0xA8 || p == 0xB0 || p == 0xB8;
}

// The character drawn at a code-page position: the letters' tables, except that position
// 0x7F holds the dotless i that accented i's are built on.
FT_ULong character(const uint16_t* table, int position) { return position == 0x7F ? 0x0131 : table[position]; }

// The widest advance among the code page's glyphs at the face's size, in pixels: a cell
// narrower than that would cut the right side of the widest letters off.
int widestAdvance(FT_Face ft, const uint16_t* table) {
    int widest = 0;
    for (int position = 0x20; position < 256; ++position)
        if (FT_Load_Char(ft, character(table, position), FT_LOAD_DEFAULT) == 0)
            widest = std::max({widest, int((ft->glyph->advance.x + 63) >> 6), int(ft->glyph->metrics.width >> 6) + 1});
    return widest;
}

// The text colour multiplies the glyph pages, so a light rim would take the text's colour;
// a dark, partly transparent rim instead sets every stroke off from whatever lies behind it
// (dark green on purple, green on a bright star). The rim reaches `scale` pixels beyond the
// ink and is as opaque as the ink it borders; the white ink goes over it.
void paintInkWithRim(Canvas& canvas, int x0, int y0, int cellW, int cellH, const std::vector<float>& ink, int scale) {
    constexpr float kRimAlpha = 0.7f;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            float near = 0.0f;
            for (int dy = std::max(0, y - scale); dy <= std::min(cellH - 1, y + scale); ++dy)
                for (int dx = std::max(0, x - scale); dx <= std::min(cellW - 1, x + scale); ++dx)
                    near = std::max(near, ink[size_t(dy) * size_t(cellW) + size_t(dx)]);
            if (near <= 0.0f) continue;
            canvas.set(x0 + x, y0 + y, Rgba(0, 0, 0, kRimAlpha * near));
            canvas.blend(x0 + x, y0 + y, Rgba(1, 1, 1), ink[size_t(y) * size_t(cellW) + size_t(x)]);
        }
}

void makeFontPages(Archive& archive, FT_Face ft, const std::string& codePage, const Face& f, int scale,
                   std::vector<SheetEntry>* sheet) {
    const uint16_t* table = codePageTable(utf8ToWString(codePage));
    if (!table) die("no code-page table for " + codePage);
    const int cellH = f.cellH * scale;
    FT_Set_Pixel_Sizes(ft, 0, FT_UInt(cellH * 3 / 4));
    const int cellW = std::max(f.cellW * scale, (widestAdvance(ft, table) + 1) & ~1);
    const int ascent = int(ft->size->metrics.ascender >> 6);
    const int baseline = std::min(cellH - 2 * scale, ascent) & ~1;
    // The accent marks' skins reach below their ink by as many empty rows as the drawn
    // small letters stand above the line the program sets the marks on, so that a mark's ink
    // ends two pixels above the letter's top instead of on its strokes.
    int lowercaseTop = baseline;
    if (FT_Load_Char(ft, 'x', FT_LOAD_DEFAULT) == 0) lowercaseTop = baseline - int(ft->glyph->metrics.horiBearingY >> 6);
    const int markPadding = std::max(0, f.lowercaseLine * scale + 1 - lowercaseTop);
    // Pages stay within 512 units a side: a larger page would be halved on loading, and the
    // glyphs cut from it would be lost. The loader reads pages until one is missing.
    const int cols = std::min(16, 512 * scale / cellW), maxRows = 512 * scale / cellH;
    const int total = f.pageSkins * f.pages;
    int position = f.first;
    for (int page = 1, placed = 0; placed < total; ++page) {
        const int count = std::min(total - placed, cols * maxRows), rows = (count + cols - 1) / cols;
        placed += count;
        Canvas canvas(cols * cellW, rows * cellH);
        std::vector<SkinRect> rects;
        for (int k = 0; k < count; ++k, ++position) {
            const int x0 = (k % cols) * cellW, y0 = (k / cols) * cellH;
            int inkTop = cellH, inkBottom = 0, width = cellW;
            FT_Matrix narrow{FT_Fixed(f.figureWidth * 65536.0f), 0, 0, 0x10000};
            const bool figure = position >= '0' && position <= '9' && f.figureWidth != 1.0f;
            FT_Set_Transform(ft, figure ? &narrow : nullptr, nullptr);
            if (position < 0x20) {
                // Symbols: a square pictogram standing on the baseline.
                const int side = std::min(cellW, baseline - 2 * scale) & ~1;
                canvas.clip(x0, y0, x0 + cellW, y0 + cellH);
                paintSymbol(canvas, position, Cell{float(x0), float(y0 + baseline - side), float(side), float(side)});
                inkTop = baseline - side, inkBottom = baseline, width = side + 2 * scale;
            } else if (position != 0x20 && FT_Load_Char(ft, character(table, position), FT_LOAD_RENDER) == 0) {
                const FT_Bitmap& bm = ft->glyph->bitmap;
                const int left = std::max(0, ft->glyph->bitmap_left), top = baseline - ft->glyph->bitmap_top;
                canvas.clip(x0, y0, x0 + cellW, y0 + cellH);
                std::vector<float> ink(size_t(cellW) * size_t(cellH), 0.0f);
                for (unsigned y = 0; y < bm.rows; ++y)
                    for (unsigned x = 0; x < bm.width; ++x) {
                        const uint8_t a = bm.buffer[y * unsigned(bm.pitch) + x];
                        const int px = left + int(x), py = top + int(y);
                        if (!a || px >= cellW || py < 0 || py >= cellH) continue;
                        ink[size_t(py) * size_t(cellW) + size_t(px)] = float(a) / 255.0f;
                        inkTop = std::min(inkTop, py), inkBottom = std::max(inkBottom, py + 1);
                    }
                paintInkWithRim(canvas, x0, y0, cellW, cellH, ink, scale);
                width = std::clamp(int(ft->glyph->advance.x >> 6), 2, cellW);
            }
            // The composite letters are built on the accent marks: they must be drawn.
            if (codePage == "1252" && f.first == 0 && isAccentPosition(position) && inkBottom <= inkTop)
                die(std::string(f.face) + ": accent glyph missing at position " + std::to_string(position));
            width = std::min(cellW, (width + 1) & ~1);
            SkinRect r{x0, y0, width, cellH, 0, 0};
            if (codePage == "1252" && isAccentPosition(position) && inkBottom > inkTop) {
                r.top = y0 + inkTop;
                r.height = std::min(cellH - inkTop, std::max(2, (inkBottom - inkTop + markPadding + 1) & ~1));
                // Where the program draws the mark's last inked row, below the cell's top.
                const int drawnInkBottom = f.lowercaseLine * scale - 1 - (r.height - (inkBottom - inkTop));
                if (f.first == 0 && drawnInkBottom >= lowercaseTop)
                    die(std::string(f.face) + ": accent at position " + std::to_string(position) + " would cover the letters");
            } else if (inkBottom <= baseline) {
                r.height = baseline; // no descender: the skin ends at the baseline
            }
            rects.push_back(r);
        }
        Image img(canvas.width(), canvas.height());
        img.argb = canvas.argb();
        char name[96];
        std::snprintf(name, sizeof name, "gfx/font/%s/%s-%d.tga", codePage.c_str(), f.face, page);
        archive.addImage(name, img, rects);
        if (sheet && codePage == "1252") sheet->push_back(SheetEntry{name, std::move(img), std::move(rects)});
    }
    // The tiny face is read from position 33 up: its page must stay below 0x80, where the raw
    // editor symbols begin.
    if (std::string(f.face) == "font-tiny" && f.first + f.pageSkins > 0x80) die("tiny glyph page reaches 0x80");
    if (f.first + f.pageSkins * f.pages > 256) die("glyph pages exceed the code page's 256 positions");
}

void makeSymbolTexture(Archive& archive, const ResourceStep& row, int count, int limit, int scale, const Options& options,
                       std::vector<SheetEntry>* sheet) {
    // Raw symbols from U+0000 (at most 33, below the tiny page's "!") or from U+0080 (at most 128).
    const std::string path = wstringToUtf8(row.path);
    if (count > limit) die(path + ": too many symbol skins");
    makeTexture(archive, wstringToUtf8(row.name), path, count, scale, options, sheet);
}

// A data file beside the program: readable by every account whatever the umask, as the
// archives are (another account given the program reads them all).
void writeFile(const std::string& path, const std::string& text) {
    File out(utf8ToWString(path), File::MODE_WRITE | File::MODE_SHARED);
    if (!out.bOpen || out.write(text.data(), static_cast<int32_t>(text.size())) != static_cast<int32_t>(text.size()) ||
        !out.flush())
        die("cannot write " + path);
}

// A folder of data files beside the program, open to every account like its files.
void makeSharedFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(path, error);
    fs::permissions(path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    error);
    if (error) die("cannot make " + path + " readable: " + error.message());
}

// Each level that has a source text ("DIR/water.txt" ...) built and written through the game's
// level writer, read back as the game reads it and written again, which must give the same
// bytes. The files go into the levels archive and, loose, into OUT/levels/ (the solo runs read
// them from disk). Objects are made here, before the threads start, on an object list of the
// generator's own.
void makeLevels(const std::string& sources, const std::string& out, std::map<std::string, Bytes>& levels) {
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    makeSharedFolder(out + "levels");
    for (const char* name : {"water", "cave", "storm", "earth"}) {
        const std::string source = sources + "/" + name + ".txt";
        std::ifstream in(source, std::ios::binary);
        if (!in) continue;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        Bytes bytes = levelFileFromText(text, error);
        if (bytes.empty()) die(source + ": " + error);
        WString why;
        EditorLevel* level = readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
        if (!level) die(source + ": the level written is refused: " + wstringToUtf8(why));
        const bool same = writeLevelFile(level) == bytes;
        delete level;
        if (!same) die(source + ": the level read back writes other bytes");
        writeFile(out + "levels/" + name + ".lev", std::string(bytes.begin(), bytes.end()));
        levels[name] = std::move(bytes);
    }
    ObjectList::setCurrent(nullptr);
}

// The sounds, encoded once: both sets of archives carry the same ones.
struct Sound {
    std::string path;
    Bytes data;
};
std::vector<Sound> makeSounds() {
    std::vector<Sound> sounds;
    std::map<std::string, bool> written;
    for (const ResourceStep& row : kResourceSteps) {
        if (row.kind != StepKind::Music && row.kind != StepKind::Sound) continue;
        const std::string path = wstringToUtf8(row.path);
        if (written[path]) continue; // one file serves two streams
        written[path] = true;
        const bool loop = row.flags & 1;
        const double seconds = row.kind == StepKind::Music ? 2.0 : loop ? 0.5 : 0.15;
        sounds.push_back(Sound{path, encodeVorbis(synthesise(wstringToUtf8(row.name), loop, seconds), 22050)});
    }
    return sounds;
}

// One set of archives at `scale` pixels per art unit; the doubled set's names end in ".hq2x".
void writeSet(const std::string& out, int scale, const std::string& fontFile,
              const std::shared_future<std::vector<Sound>>& sounds, const Options& options,
              std::vector<SheetEntry>* sheet) {
    const std::string suffix = scale == 2 ? ".hq2x" : "";
    Archive main, language, levels;
    auto texture = [&](Archive& a, const ResourceStep& row) {
        makeTexture(a, wstringToUtf8(row.name), wstringToUtf8(row.path), std::max(1, row.minSkins), scale, options, sheet);
    };
    for (const ResourceStep& row : kPreLoaderTextures) texture(main, row);
    for (const ResourceStep& row : kResourceSteps) {
        switch (row.kind) {
        case StepKind::Texture:
            texture(main, row);
            break;
        case StepKind::LanguageFlags:
            texture(language, row);
            break;
        case StepKind::SymbolTexture: {
            const bool gui = wstringToUtf8(row.path).find("GUI") != std::string::npos;
            makeSymbolTexture(main, row, 16, gui ? 33 : 128, scale, options, sheet);
            break;
        }
        default:
            break;
        }
    }
    for (const Sound& sound : sounds.get()) main.add(sound.path, sound.data);
    for (const char* level : {"water", "cave", "storm", "earth"}) {
        const auto found = options.levels.find(level);
        levels.add(std::string("./levels/") + level + ".lev", found != options.levels.end() ? found->second : Bytes());
    }

    FT_Library library;
    FT_Face ft;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontFile.c_str(), 0, &ft)) die("cannot open " + fontFile);
    // The bold cut beside the font ("Name-Bold.ttf"), or the font itself where there is none.
    FT_Face bold = nullptr;
    if (const size_t dot = fontFile.rfind(".ttf"); dot != std::string::npos) {
        const std::string boldFile = fontFile.substr(0, dot) + "-Bold.ttf";
        if (FT_New_Face(library, boldFile.c_str(), 0, &bold) != 0) bold = nullptr;
    }
    for (const char* codePage : {"1252", "1250", "1251"}) {
        Archive fonts;
        for (const Face& f : kFaces) makeFontPages(fonts, f.bold && bold ? bold : ft, codePage, f, scale, sheet);
        fonts.write(out + "RaxVesperil.dat." + codePage + suffix);
    }
    if (bold) FT_Done_Face(bold);
    FT_Done_Face(ft);
    FT_Done_FreeType(library);

    main.write(out + "RaxVesperil.dat" + suffix);
    language.write(out + "RaxVesperil.dat.language" + suffix);
    levels.write(out + "RaxVesperil.dat.levels" + suffix);
}

} // namespace

int main(int argc, char** argv) {
    std::string out, fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int singleLanguage = -1;
    Options options;
    const char* usage = "usage: gen-standin-data --out DIR [--single-language N] [--font FILE.ttf] [--labelled] "
                        "[--contact-sheet FILE.png] [--levels DIR]";
    std::string levelSources;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--labelled") {
            options.labelled = true;
            continue;
        }
        if (i + 1 >= argc) die(usage);
        const std::string value = argv[++i];
        if (key == "--out")
            out = value;
        else if (key == "--single-language")
            singleLanguage = std::atoi(value.c_str());
        else if (key == "--font")
            fontFile = value;
        else if (key == "--contact-sheet")
            options.contactSheet = value;
        else if (key == "--levels")
            levelSources = value;
        else
            die("unknown option " + key);
    }
    if (out.empty()) die(usage);
    if (out.back() != '/') out += '/';
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);

    writeFile(out + "RaxVesperil.cfg.static",
              "[Language]\r\nsingleLanguage=" + std::to_string(singleLanguage) +
                  "\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n");

    if (!levelSources.empty()) makeLevels(levelSources, out, options.levels);

    // The sounds, the set and the doubled set (four times the pixels) are made side by side;
    // both sets wait for the sounds only when they write them.
    const std::shared_future<std::vector<Sound>> sounds = std::async(std::launch::async, makeSounds).share();
    std::vector<SheetEntry> sheet;
    std::thread doubled([&] { writeSet(out, 2, fontFile, sounds, options, nullptr); });
    writeSet(out, 1, fontFile, sounds, options, options.contactSheet.empty() ? nullptr : &sheet);
    doubled.join();
    if (!options.contactSheet.empty()) writeContactSheet(options.contactSheet, sheet);
    return 0;
}
