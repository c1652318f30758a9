// The engine's outline font: measures strings with the platform's font face, rasterises each
// distinct string once into its cache and draws it from there row by row.
#include "font/FontGDI.h"

#include <vector>

#include "base/Fatal.h"
#include "base/Log.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "plat/FontFace.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(FontGDI, QovBase, nullptr)

namespace {

// Face names are limited as the system's font descriptions limit them (32 units with the end).
constexpr size_t LF_FACESIZE = 32;

FontGDI::DrawObserver& drawObserver() {
    static FontGDI::DrawObserver observer;
    return observer;
}

} // namespace

FontGDI::FontGDI(int32_t heightPixels, float sx, float sy, float sz, const WString& fontName)
    : heightPixels(heightPixels), scale{sx, sy, sz} {
    fontHeightRaw = static_cast<int32_t>(static_cast<float>(heightPixels) / sy);
    fontBaselineRaw = fontHeightRaw * 80 / 100;
    fontUppercaseLineRaw = fontHeightRaw * 20 / 100;
    fontLowercaseLineRaw = fontHeightRaw * 34 / 100;
    QOV_LOG(u"Creating GDI font (height=%d pixels, raw=%d).", heightPixels, fontHeightRaw);
    QOV_LOG(u"fontBaselineRaw=%d, fontUppercaseLineRaw=%d, fontLowercaseLineRaw=%d", fontBaselineRaw,
            fontUppercaseLineRaw, fontLowercaseLineRaw);

    QOV_ASSERT_TEXT(fontName.length() < LF_FACESIZE - 1, u"fontName.length()<LF_FACESIZE-1");
    const int32_t hq2x = render_device::hq2x();
    face_ = plat::openFontFace(fontName, hq2x * fontHeightRaw);
    const plat::FontFace* hFont = face_.get(); // the face stands for the system's font handle
    QOV_ASSERT_TEXT(hFont != nullptr, u"hFont!=NULL");
    pCache = std::make_unique<FontCache>(formatString(u"%s%dpx", fontName, heightPixels), hq2x * fontHeightRaw + 1,
                                         true, FontCache::RowSource::OutlineFont);
}

FontGDI::~FontGDI() {
    // The cache's textures go before the face they were drawn from.
    pCache.reset();
}

FontGDI::RawSize FontGDI::measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const WString& text) {
    if (text.empty()) return RawSize{0, fontHeightRaw};
    const plat::FontFace::Extent extent = face_->textExtent(text);
    int32_t cx = extent.cx;
    // Ink reaching past either end of the advances widens the bitmap so that none is cut off.
    const std::vector<char32_t> characters = plat::codePointsOf(text);
    const plat::FontFace::CharWidths first = face_->charWidths(characters.front());
    if (first.a < 0) {
        cx += -first.a;
        if (leftOverhang) *leftOverhang = -first.a;
    }
    const plat::FontFace::CharWidths last = face_->charWidths(characters.back());
    if (last.c < 0) {
        cx += -last.c;
        if (rightOverhang) *rightOverhang = -last.c;
    }
    // One pixel of margin on each side.
    cx += 2;
    if (leftOverhang) *leftOverhang += 1;
    if (rightOverhang) *rightOverhang += 1;
    const int32_t hq2x = render_device::hq2x();
    return RawSize{cx / hq2x, extent.cy / hq2x};
}

FontGDI::Size FontGDI::measureText(const WString& text) {
    const RawSize raw = measureTextRaw(nullptr, nullptr, text);
    return Size{static_cast<float>(raw.width) * scale.x, static_cast<float>(raw.height) * scale.y};
}

void FontGDI::drawText(Renderable* r, uint32_t flags, const WString& text) {
    if (text.empty()) return;
    int32_t x = 0, y = 0;
    // Only the horizontal placements need the width: text drawn every frame is not measured.
    if (flags & (TEXT_RIGHT | TEXT_CENTRED)) {
        const RawSize size = measureTextRaw(nullptr, nullptr, text);
        if (flags & TEXT_RIGHT) x = -size.width;
        if (flags & TEXT_CENTRED) x -= size.width / 2;
    }
    if (flags & TEXT_HALF_LINE_UP) y += fontHeightRaw / 2;
    if (flags & TEXT_LINE_UP) y += fontHeightRaw;
    if (flags & TEXT_CAPITALS_MIDDLE) y += (fontBaselineRaw + fontUppercaseLineRaw) / 2;
    if (flags & TEXT_BASELINE) y += fontBaselineRaw;

    float offsetX = static_cast<float>(x) * scale.x;
    const float offsetY = static_cast<float>(y) * scale.y;
    Renderable line;
    line.color = r->color;
    line.bSkipVisibility = true;
    const V3 position(offsetX, offsetY, 0.0f);
    line.setup(nullptr, &position, nullptr, &scale, nullptr, &r->xform);
    for (FontCacheEntry* row = getCachedText(text); row; row = row->pNext) {
        row->draw(&line);
        offsetX += row->pQuad->width * scale.x;
        line.setPosition(offsetX, offsetY, 0.0f);
    }
}

void FontGDI::drawTextAt(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text) {
    if (drawObserver()) drawObserver()(x, y, z, colour, flags, text);
    Renderable r;
    r.color = colour;
    r.setPosition(x, y, z);
    drawText(&r, flags, text);
}

void FontGDI::setDrawObserverForTesting(DrawObserver observer) { drawObserver() = std::move(observer); }

FontCacheEntry* FontGDI::getCachedText(const WString& text) {
    if (FontCacheEntry* cached = pCache->findText(text)) return cached;
    return renderText(text);
}

FontCacheEntry* FontGDI::renderText(const WString& text) {
    int32_t left = 0;
    const RawSize size = measureTextRaw(&left, nullptr, text);
    const int32_t hq2x = render_device::hq2x();
    const int32_t w = size.width * hq2x, h = size.height * hq2x;
    if (w <= 0 || h <= 0) return nullptr;
    // White text on opaque black: each pixel's colour bytes hold the glyph coverage. The
    // buffer serves every string, so text that changes every frame allocates nothing here.
    bitmap_.assign(size_t(w) * size_t(h), 0xFF000000u);
    face_->drawText(text, left, 0, bitmap_.data(), w, h);
    return pCache->insertFromGDI(bitmap_.data(), text, w, h);
}
