// A font cache row: filling it from a coverage bitmap, drawing it and freeing it.
#include "font/FontCacheEntry.h"

#include <algorithm>

#include "base/Fatal.h"
#include "font/FontQuad.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(FontCacheEntry, QovBase, nullptr)

FontCacheEntry::FontCacheEntry(Texture* texture, int32_t rowMargin, const ImageRect& cacheBounds)
    : pQuad(new Quad()), cacheBounds(cacheBounds), rowMargin(rowMargin), inkRight(cacheBounds.left) {
    pQuad->texture = texture;
    pQuad->setSourceRect(cacheBounds);
}

FontCacheEntry::~FontCacheEntry() {
    if (pQuad) pQuad->destroy();
    pQuad = nullptr;
}

void FontCacheEntry::fillCacheFromGDI(const uint32_t* pixels, int32_t sourceWidth, int32_t sourceHeight,
                                      const ImageRect& source, uint32_t background, std::vector<uint32_t>& assembly) {
    lastUsedFrame = render_device::frameNumber();
    const int32_t destX = cacheBounds.left + rowMargin;
    const int32_t destY = cacheBounds.top;

    // One neighbouring column on each inner edge of a slice, so that bilinear filtering at
    // the edge blends with the pixels the next row continues with.
    int32_t copyLeft = source.left, copyRight = source.right, copyX = destX;
    if (rowMargin > 0) {
        if (source.left > 0) {
            --copyLeft;
            --copyX;
        }
        if (source.right < sourceWidth) ++copyRight;
    }

    const int32_t loopWidth = copyRight - copyLeft;
    const int32_t loopHeight = source.height();
    QOV_ASSERT_TEXT(loopWidth <= cacheBounds.width(), u"loopWidth<=cacheBounds.width()");
    QOV_ASSERT_TEXT(loopHeight <= cacheBounds.height(), u"loopHeight<=cacheBounds.height()");
    QOV_ASSERT(source.top >= 0 && source.bottom <= sourceHeight && copyLeft >= 0 && copyRight <= sourceWidth);

    // The card gets the row up to the end of this string or of the one before it, whichever
    // reaches further: the rest of the row holds no ink on either side. All of it but the
    // string's pixels is background, which clears what the last string left there.
    const int32_t writtenRight = copyX + loopWidth;
    ImageRect changed = cacheBounds;
    changed.right = std::max(inkRight, writtenRight);
    const int32_t width = changed.width();
    assembly.assign(size_t(width) * size_t(changed.height()), background);
    const uint32_t colour = background & 0x00FFFFFFu;
    for (int32_t y = 0; y < loopHeight; ++y) {
        const uint32_t* from = pixels + size_t(source.top + y) * size_t(sourceWidth) + size_t(copyLeft);
        uint32_t* to = assembly.data() + size_t(y) * size_t(width) + size_t(copyX - changed.left);
        // The coverage becomes the alpha; the colour stays the background's (white for text),
        // so the drawing colour tints the text.
        for (int32_t x = 0; x < loopWidth; ++x) to[x] = colour | (from[x] & 0xFFu) << 24;
    }
    inkRight = writtenRight;

    pQuad->setSourceRect(
        ImageRect{.left = destX, .top = destY, .bottom = destY + source.height(), .right = destX + source.width()});
    pQuad->getAnchorPoint(7);
    // A row handed out for filling was not drawn in this frame (its time to live is at least
    // one frame), so nothing waiting to be drawn reads it.
    pQuad->texture->copyPixels(assembly.data(), width, changed, plat::D3DLOCK_NOOVERWRITE);
}

int32_t FontCacheEntry::fillCacheFromFontQuad(FontQuad* font, const WString& text) {
    lastUsedFrame = render_device::frameNumber();
    const int32_t hq2x = render_device::hq2x();
    int32_t pen = cacheBounds.left + rowMargin;
    const int32_t limit = cacheBounds.right - rowMargin;
    const int32_t top = cacheBounds.top;
    MemoryImageFile* cacheImage = pQuad->texture->pSavedSourceData.get();
    QOV_ASSERT(cacheImage != nullptr);
    cacheImage->clear(&cacheBounds, font->bWhiteCacheBackground);

    int32_t numCharsBlitted = 0;
    for (char16_t c : text) {
        const FontSymbol* sym = font->getSymbol(c);
        const int32_t width = sym->pBaseQuad ? int32_t(sym->pBaseQuad->width) : font->defaultWidth;
        const int32_t advance = std::max(hq2x * sym->spacing + hq2x * width, 0);
        if (pen + advance >= limit) break;
        if (const Quad* glyph = sym->pBaseQuad) {
            // The page's kept image may still wait for its first use (deferred loading).
            Texture* pageTexture = glyph->texture;
            const MemoryImageFile* page =
                pageTexture && pageTexture->pSavedSourceData ? pageTexture->getSavedSourceData() : nullptr;
            const ImageRect& source = glyph->sourceRect;
            // A glyph whose rectangle is not inside its page's kept image (a page without a
            // kept image, or one halved on loading) is left blank instead of being read out of
            // bounds; so is the part of a glyph below the row.
            if (page && page->pImageData && source.left >= 0 && source.top >= 0 && source.right <= page->width &&
                source.bottom <= page->height && source.width() > 0) {
                ImageRect clipped = source;
                clipped.bottom = std::min(source.bottom, source.top + cacheBounds.height());
                clipped.right = std::min(source.right, source.left + (cacheImage->width - pen));
                const ImagePoint at{pen, top};
                if (clipped.height() > 0 && clipped.width() > 0) cacheImage->blit(page, &clipped, &at);
            }
        }
        ++numCharsBlitted;
        pen += advance;
    }
    // clang-format off
    QOV_ASSERT(numCharsBlitted>0);
    // clang-format on

    const int32_t left = cacheBounds.left + rowMargin;
    pQuad->setSourceRect(ImageRect{left, top, top + hq2x * font->fontHeightRaw, pen});
    pQuad->getAnchorPoint(7);
    // A row handed out for filling was not drawn in this frame (its time to live is at least
    // one frame), so what is already waiting to be drawn never reads it: the upload need not
    // wait for those draws.
    pQuad->texture->copyImageData(cacheImage, &cacheBounds, nullptr, plat::D3DLOCK_NOOVERWRITE);
    inkRight = cacheBounds.right;
    return numCharsBlitted;
}

void FontCacheEntry::draw(Renderable* r) {
    Renderable row;
    row.color = r->color;
    row.bSkipVisibility = true;
    row.setup(pQuad, nullptr, nullptr, nullptr, nullptr, &r->xform);
    row.render();
    lastUsedFrame = render_device::frameNumber();
}

void FontCacheEntry::release() {
    for (FontCacheEntry* row = this; row;) {
        // The ink stays until the row is filled again: filling clears what the new string
        // does not cover, and sends the card both strings' columns.
        row->text.clear();
        row->bPrimaryLine = true;
        row->lastUsedFrame = -999;
        FontCacheEntry* next = row->pNext;
        row->pNext = nullptr;
        row = next;
    }
}
