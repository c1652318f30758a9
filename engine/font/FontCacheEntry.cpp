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
                                      const ImageRect& source) {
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

    MemoryImageFile* pDestMIF = pQuad->texture->pSavedSourceData.get();
    const int32_t loopWidth = copyRight - copyLeft;
    const int32_t loopHeight = source.height();
    QOV_ASSERT_TEXT(pDestMIF != nullptr, u"pDestMIF!=NULL");
    QOV_ASSERT_TEXT(loopWidth <= cacheBounds.width(), u"loopWidth<=cacheBounds.width()");
    QOV_ASSERT_TEXT(loopHeight <= cacheBounds.height(), u"loopHeight<=cacheBounds.height()");
    QOV_ASSERT(source.top >= 0 && source.bottom <= sourceHeight && copyLeft >= 0 && copyRight <= sourceWidth);

    // What the row's last string left outside the columns and lines written now is cleared;
    // everything else the copy below overwrites.
    if (inkRight > cacheBounds.left) {
        const int32_t writtenRight = copyX + loopWidth;
        const auto clearPart = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            const ImageRect part{.left = left, .top = top, .bottom = bottom, .right = right};
            if (part.width() > 0 && part.height() > 0) pDestMIF->clear(&part, true);
        };
        clearPart(cacheBounds.left, destY, std::min(copyX, inkRight), cacheBounds.bottom);
        clearPart(writtenRight, destY, inkRight, cacheBounds.bottom);
        clearPart(copyX, destY + loopHeight, std::min(writtenRight, inkRight), cacheBounds.bottom);
    }
    for (int32_t y = 0; y < loopHeight; ++y) {
        const uint32_t* from = pixels + size_t(source.top + y) * size_t(sourceWidth) + size_t(copyLeft);
        UColor* to = pDestMIF->pImageData.get() + size_t(destY + y) * size_t(pDestMIF->width) + size_t(copyX);
        // The coverage becomes the alpha; the colour stays the row's white, so the drawing
        // colour tints the text.
        for (int32_t x = 0; x < loopWidth; ++x) to[x].argb = (to[x].argb & 0x00FFFFFFu) | (from[x] & 0xFFu) << 24;
    }

    pQuad->setSourceRect(
        ImageRect{.left = destX, .top = destY, .bottom = destY + source.height(), .right = destX + source.width()});
    pQuad->getAnchorPoint(7);
    // The card gets what the row holds up to the end of this string or of the one before it,
    // whichever reaches further: the rest of the row is clear on both sides already.
    ImageRect changed = cacheBounds;
    changed.right = std::max(inkRight, copyX + loopWidth);
    inkRight = copyX + loopWidth;
    pQuad->texture->copyImageData(pDestMIF, &changed, nullptr, plat::D3DLOCK_NOOVERWRITE);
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
