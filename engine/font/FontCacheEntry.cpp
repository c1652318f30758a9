// A font cache row: filling it from a coverage bitmap, drawing it and freeing it.
#include "font/FontCacheEntry.h"

#include "base/Fatal.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(FontCacheEntry, QovBase, nullptr)

FontCacheEntry::FontCacheEntry(Texture* texture, int32_t rowMargin, const ImageRect& cacheBounds)
    : pQuad(new Quad()), cacheBounds(cacheBounds), rowMargin(rowMargin) {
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
    pQuad->texture->copyImageData(pDestMIF, &cacheBounds);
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
        if (MemoryImageFile* image = row->pQuad->texture->pSavedSourceData.get()) image->clear(&row->cacheBounds, true);
        row->text.clear();
        row->bPrimaryLine = true;
        row->lastUsedFrame = -999;
        FontCacheEntry* next = row->pNext;
        row->pNext = nullptr;
        row = next;
    }
}
