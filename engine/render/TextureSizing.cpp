// Texture size and tile arithmetic.
#include "render/TextureSizing.h"

#include <algorithm>

int32_t textureRealSide(int32_t n, uint32_t flags, const TextureLimits& limits) {
    int32_t real = n;
    if (limits.simulateSmallTextures) {
        real = ((n - 1) / 256 + 1) * 256;
        const int32_t cap = ((flags & TEXTURE_LARGE_LIMIT) ? 512 : 256) * limits.hq2x;
        real = std::min(real, cap);
    }
    if (limits.deviceMaxSide > 0) real = std::min(real, limits.deviceMaxSide);
    return real;
}

TextureSizing sizeTextureForImage(int32_t imageWidth, int32_t imageHeight, uint32_t flags,
                                  const TextureLimits& limits) {
    TextureSizing s;
    s.realWidth = textureRealSide(imageWidth, flags, limits);
    s.realHeight = textureRealSide(imageHeight, flags, limits);
    s.width = s.realWidth / limits.hq2x;
    s.height = s.realHeight / limits.hq2x;
    s.scaleFactor = 1;
    if (s.realWidth >= imageWidth && s.realHeight >= imageHeight) return s;
    if (flags & TEXTURE_HALVE) {
        int32_t w = imageWidth, h = imageHeight;
        while (!(s.realWidth >= w && s.realHeight >= h)) {
            w /= 2;
            h /= 2;
            s.scaleFactor *= 2;
        }
        s.width *= s.scaleFactor;
        s.height *= s.scaleFactor;
        return s;
    }
    s.tiled = true;
    return s;
}

TileGrid computeTileGrid(int32_t imageWidth, int32_t imageHeight, int32_t realWidth, int32_t realHeight, int32_t hq2x) {
    TileGrid g;
    const bool splitX = imageWidth > realWidth;
    const bool splitY = imageHeight > realHeight;
    g.stepX = realWidth - (splitX ? 2 * hq2x : 0);
    g.stepY = realHeight - (splitY ? 2 * hq2x : 0);
    g.bx = splitX ? 1 : 0;
    g.by = splitY ? 1 : 0;
    g.columns = (imageWidth - 1) / g.stepX + 1;
    g.rows = (imageHeight - 1) / g.stepY + 1;
    return g;
}

TileSpan tileSpanOf(const ImageRect& rect, const TileGrid& grid) {
    TileSpan s;
    s.firstColumn = rect.left / grid.stepX;
    s.lastColumn = (rect.right - 1) / grid.stepX;
    s.firstRow = rect.top / grid.stepY;
    s.lastRow = (rect.bottom - 1) / grid.stepY;
    return s;
}

ImageRect tileSourceRect(const ImageRect& rect, int32_t column, int32_t row, const TileGrid& grid) {
    const int32_t ox = column * grid.stepX;
    const int32_t oy = row * grid.stepY;
    ImageRect r;
    r.left = std::clamp(rect.left - ox, 0, grid.stepX) + grid.bx;
    r.right = std::clamp(rect.right - ox, 0, grid.stepX) + grid.bx;
    r.top = std::clamp(rect.top - oy, 0, grid.stepY) + grid.by;
    r.bottom = std::clamp(rect.bottom - oy, 0, grid.stepY) + grid.by;
    return r;
}

std::vector<TileCopy> tileFillCopies(int32_t x, int32_t y, const TileGrid& grid, int32_t imageWidth,
                                     int32_t imageHeight) {
    int32_t left = x - grid.bx;
    int32_t top = y - grid.by;
    int32_t right = std::min(x + grid.stepX, imageWidth) + grid.bx;
    int32_t bottom = std::min(y + grid.stepY, imageHeight) + grid.by;
    ImagePoint dest;
    bool cutLeft = false, cutTop = false, cutRight = false, cutBottom = false;
    if (left < 0) {
        left = 0;
        dest.x = 1;
        cutLeft = true;
    }
    if (top < 0) {
        top = 0;
        dest.y = 1;
        cutTop = true;
    }
    if (right > imageWidth) {
        right = imageWidth;
        cutRight = true;
    }
    if (bottom > imageHeight) {
        bottom = imageHeight;
        cutBottom = true;
    }
    std::vector<TileCopy> copies;
    copies.push_back({ImageRect{.left = left, .top = top, .bottom = bottom, .right = right}, dest});
    if (cutLeft)
        copies.push_back(
            {ImageRect{.left = left, .top = top, .bottom = bottom, .right = left + 1}, ImagePoint{dest.x - 1, dest.y}});
    if (cutTop)
        copies.push_back(
            {ImageRect{.left = left, .top = top, .bottom = top + 1, .right = right}, ImagePoint{dest.x, dest.y - 1}});
    if (cutRight)
        copies.push_back({ImageRect{.left = right - 1, .top = top, .bottom = bottom, .right = right},
                          ImagePoint{right - left + dest.x, dest.y}});
    if (cutBottom)
        copies.push_back({ImageRect{.left = left, .top = bottom - 1, .bottom = bottom, .right = right},
                          ImagePoint{dest.x, bottom - top + dest.y}});
    return copies;
}
