// Writes the stand-in data set beside the program: the static configuration, the main
// archive (every texture with its skin description, every sound, the music), the language
// archive (the flags image), the level archive and one font archive per code page (1250,
// 1251, 1252). It walks the loading screen's own step table, so no file can be missed or
// misnamed. All content is placeholder: labelled shapes, synthesised tones and noise, glyphs
// rasterised from a Debian font. Output is deterministic.
//
//   gen-standin-data --out DIR [--single-language N] [--font FILE.ttf]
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
#include <map>
#include <string>
#include <vector>

#include "base/Text.h"
#include "files/WadWriter.h"
#include "font/CodePageTables.h"
#include "loader/ResourceList.h"
#include "render/SkinDescription.h"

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
    out.reserve(18 + img.argb.size() * 4);
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) {
            const uint32_t c = img.argb[size_t(y) * size_t(img.width) + size_t(x)];
            out.push_back(uint8_t(c)), out.push_back(uint8_t(c >> 8)), out.push_back(uint8_t(c >> 16));
            out.push_back(uint8_t(c >> 24));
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

// A sheet of `count` labelled cells for a texture of the step table.
void makeTexture(Archive& archive, const std::string& name, const std::string& path, int count) {
    const bool jpeg = path.find(".jpg") != std::string::npos;
    const bool starfield = name.rfind("starfield", 0) == 0;
    int cell = jpeg ? (starfield ? 256 : 128) : count <= 4 ? 64 : 32;
    const int cols = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + cols - 1) / cols;
    Image img(cols * cell, rows * cell);
    Lcg rng{hashOf(name)};
    const uint32_t hue = 0xFF000000u | (rng.next() & 0x7F7F7Fu) | 0x303030u;
    std::vector<SkinRect> rects;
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
    archive.addImage(path, img, rects);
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

struct Face {
    const char* face;
    int cellW, cellH, first, pageSkins, pages;
};
constexpr Face kFaces[] = {
    {"font-tiny", 6, 8, 33, 94, 1},     {"font-small", 10, 14, 0, 256, 1}, {"font-small-outline", 10, 16, 0, 256, 1},
    {"font-medium", 14, 24, 0, 256, 1}, {"font-large", 28, 46, 0, 128, 2},
};
// The accent marks the composite letters are built from (code-page 1252 positions); their
// skins are cropped to the mark.
bool isAccentPosition(int p) {
    return p == 0x60 || p == 0xB4 || p == 0x88 || p == 0x98 || p == 0xA8 || p == 0xB0 || p == 0xB8;
}

// The character drawn at a code-page position: the letters' tables, except that position
// 0x7F holds the dotless i that accented i's are built on.
FT_ULong character(const uint16_t* table, int position) { return position == 0x7F ? 0x0131 : table[position]; }

void makeFontPages(Archive& archive, FT_Face ft, const std::string& codePage, const Face& f) {
    const uint16_t* table = codePageTable(utf8ToWString(codePage));
    if (!table) die("no code-page table for " + codePage);
    FT_Set_Pixel_Sizes(ft, 0, FT_UInt(f.cellH * 3 / 4));
    const int ascent = int(ft->size->metrics.ascender >> 6);
    const int baseline = std::min(f.cellH - 2, ascent) & ~1;
    int position = f.first;
    for (int page = 1; page <= f.pages; ++page) {
        const int cols = 16, rows = (f.pageSkins + cols - 1) / cols;
        Image img(cols * f.cellW, rows * f.cellH);
        std::vector<SkinRect> rects;
        for (int k = 0; k < f.pageSkins; ++k, ++position) {
            const int x0 = (k % cols) * f.cellW, y0 = (k / cols) * f.cellH;
            int inkTop = f.cellH, inkBottom = 0, width = f.cellW;
            if (position < 0x20) {
                // Symbols: a small box, distinct per code.
                for (int y = 2; y < baseline; ++y)
                    for (int x = 1; x < f.cellW - 1; ++x)
                        if (y == 2 || y == baseline - 1 || x == 1 || x == f.cellW - 2 || (x + y + position) % 5 == 0)
                            img.set(x0 + x, y0 + y, 0xFFFFFFFFu);
                inkTop = 2, inkBottom = baseline;
            } else if (position != 0x20 && FT_Load_Char(ft, character(table, position), FT_LOAD_RENDER) == 0) {
                const FT_Bitmap& bm = ft->glyph->bitmap;
                const int left = std::max(0, ft->glyph->bitmap_left), top = baseline - ft->glyph->bitmap_top;
                for (unsigned y = 0; y < bm.rows; ++y)
                    for (unsigned x = 0; x < bm.width; ++x) {
                        const uint8_t a = bm.buffer[y * unsigned(bm.pitch) + x];
                        const int px = left + int(x), py = top + int(y);
                        if (!a || px >= f.cellW || py < 0 || py >= f.cellH) continue;
                        img.set(x0 + px, y0 + py, uint32_t(a) << 24 | 0xFFFFFFu);
                        inkTop = std::min(inkTop, py), inkBottom = std::max(inkBottom, py + 1);
                    }
                width = std::clamp(int(ft->glyph->advance.x >> 6), 2, f.cellW);
            }
            // The composite letters are built on the accent marks: they must be drawn.
            if (codePage == "1252" && f.first == 0 && isAccentPosition(position) && inkBottom <= inkTop)
                die(std::string(f.face) + ": accent glyph missing at position " + std::to_string(position));
            width = std::min(f.cellW, (width + 1) & ~1);
            SkinRect r{x0, y0, width, f.cellH, 0, 0};
            if (codePage == "1252" && isAccentPosition(position) && inkBottom > inkTop) {
                r.top = y0 + inkTop;
                r.height = std::min(f.cellH - inkTop, std::max(2, (inkBottom - inkTop + 1) & ~1));
            } else if (inkBottom <= baseline) {
                r.height = baseline; // no descender: the skin ends at the baseline
            }
            rects.push_back(r);
        }
        char name[96];
        std::snprintf(name, sizeof name, "gfx/font/%s/%s-%d.tga", codePage.c_str(), f.face, page);
        archive.addImage(name, img, rects);
    }
    // The tiny face is read from position 33 up: its page must stay below 0x80, where the raw
    // editor symbols begin.
    if (std::string(f.face) == "font-tiny" && f.first + f.pageSkins > 0x80) die("tiny glyph page reaches 0x80");
    if (f.first + f.pageSkins * f.pages > 256) die("glyph pages exceed the code page's 256 positions");
}

void makeSymbolTexture(Archive& archive, const std::string& path, int count, int limit) {
    // Raw symbols from U+0000 (at most 33, below the tiny page's "!") or from U+0080 (at most 128).
    if (count > limit) die(path + ": too many symbol skins");
    makeTexture(archive, path, path, count);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) die("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    std::string out, fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int singleLanguage = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--out")
            out = argv[i + 1];
        else if (key == "--single-language")
            singleLanguage = std::atoi(argv[i + 1]);
        else if (key == "--font")
            fontFile = argv[i + 1];
        else
            die("unknown option " + key);
    }
    if (out.empty()) die("usage: gen-standin-data --out DIR [--single-language N] [--font FILE.ttf]");
    if (out.back() != '/') out += '/';
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);

    writeFile(out + "RaxVesperil.cfg.static",
              "[Language]\r\nsingleLanguage=" + std::to_string(singleLanguage) +
                  "\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n");

    Archive main, language, levels;
    auto texture = [&](Archive& a, const ResourceStep& row) {
        makeTexture(a, wstringToUtf8(row.name), wstringToUtf8(row.path), std::max(1, row.minSkins));
    };
    for (const ResourceStep& row : kPreLoaderTextures) texture(main, row);
    std::map<std::string, bool> written;
    for (const ResourceStep& row : kResourceSteps) {
        const std::string path = row.path ? wstringToUtf8(row.path) : std::string();
        switch (row.kind) {
        case StepKind::Texture:
            texture(main, row);
            break;
        case StepKind::LanguageFlags:
            texture(language, row);
            break;
        case StepKind::SymbolTexture:
            makeSymbolTexture(main, path, 16, path.find("GUI") != std::string::npos ? 33 : 128);
            break;
        case StepKind::Music:
        case StepKind::Sound: {
            if (written[path]) break; // one file serves two streams
            written[path] = true;
            const bool loop = row.flags & 1;
            const double seconds = row.kind == StepKind::Music ? 2.0 : loop ? 0.5 : 0.15;
            main.add(path, encodeVorbis(synthesise(wstringToUtf8(row.name), loop, seconds), 22050));
            break;
        }
        default:
            break;
        }
    }
    for (const char* level : {"water", "cave", "storm", "earth"})
        levels.add(std::string("./levels/") + level + ".lev", Bytes());

    FT_Library library;
    FT_Face ft;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontFile.c_str(), 0, &ft)) die("cannot open " + fontFile);
    for (const char* codePage : {"1252", "1250", "1251"}) {
        Archive fonts;
        for (const Face& f : kFaces) makeFontPages(fonts, ft, codePage, f);
        fonts.write(out + "RaxVesperil.dat." + codePage);
    }
    FT_Done_Face(ft);
    FT_Done_FreeType(library);

    main.write(out + "RaxVesperil.dat");
    language.write(out + "RaxVesperil.dat.language");
    levels.write(out + "RaxVesperil.dat.levels");
    return 0;
}
