// A bitmap font's world on the recording backend: a resource registry, the published
// language values, and glyph pages made in memory. Glyph i of a page is a rectangle of
// distinct pixels (0xFF000000 | page << 20 | i << 12 | x << 6 | y), so cache rows can be read
// back glyph by glyph.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "FatalTrap.h"
#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

class GlyphFontFixture : public RenderFixture {
protected:
    GlyphFontFixture() {
        state.hq2x = 1;
        files();
        FontLanguage::publish(&language);
    }
    ~GlyphFontFixture() override {
        FontLanguage::publish(nullptr);
        for (FontQuad* font : fonts_) font->destroy();
        for (Texture* page : pages_) page->destroy();
    }

    // A page of glyphs of the given widths side by side (in rows of the page), all `height`
    // high (art units).
    Texture* makePage(const std::vector<int>& widths, int height, int pageNumber = 1) {
        const int hq2x = state.hq2x;
        auto* page = new Texture(256 * hq2x, 64 * hq2x, TEXTURE_KEEP_SOURCE);
        pages_.push_back(page);
        page->skins.clear();
        MemoryImageFile* image = page->getSavedSourceData();
        image->clear(nullptr, false);
        int x = 0, y = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            const int w = widths[i] * hq2x, h = height * hq2x;
            if (x + w > image->width) x = 0, y += h;
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px)
                    image->pImageData[(y + py) * image->width + x + px] =
                        UColor(glyphPixel(pageNumber, int(i), px, py));
            auto* quad = new Quad();
            quad->texture = page;
            quad->setSourceRect(ImageRect{x, y, y + h, x + w});
            page->skins.push_back(std::unique_ptr<Skin>(quad));
            x += w;
        }
        page->copyImageData(image);
        return page;
    }
    static uint32_t glyphPixel(int page, int glyph, int x, int y) {
        return 0xFF000000u | uint32_t(page) << 20 | uint32_t(glyph) << 12 | uint32_t(x) << 6 | uint32_t(y);
    }

    // A font whose raw page starts at code point `first`, one glyph per width.
    FontQuad* makeFont(const std::vector<int>& widths, int height, uint16_t first, int32_t spacing = 1) {
        auto* font = new FontQuad();
        fonts_.push_back(font);
        font->glyphSpacing = spacing;
        font->name = u"fontTest";
        font->addSourceTexture(makePage(widths, height), first, true);
        return font;
    }

    // "ABCD" and "abcd" style fonts: glyph widths by letter, for the layout tests. Every
    // printable ASCII character from '!' has a glyph of width 5 except those given.
    FontQuad* asciiFont(int height = 10, int32_t spacing = 1) {
        std::vector<int> widths;
        for (int c = 0x21; c < 0x7F; ++c) widths.push_back(5);
        FontQuad* font = makeFont(widths, height, 0x21, spacing);
        font->defaultWidth = 4;
        font->finishLoading();
        return font;
    }

    // The statement text of the assertion the call fails (empty when it does not fail).
    template <class Fn> static std::u16string assertionOf(Fn fn) {
        try {
            fn();
        } catch (const FatalThrown& fatal) {
            return fatal.report.statement;
        }
        return std::u16string();
    }

    FontLanguage language;
    ResourceManager resources{[](const std::string&, const std::u16string&) {}};

private:
    std::vector<FontQuad*> fonts_;
    std::vector<Texture*> pages_;
};
