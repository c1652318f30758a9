// The arithmetic of texture sizes and tiles, kept apart from the device so that it can be
// checked on its own: how large a card texture is made for an image, whether an image that
// does not fit is halved or split into tiles, how the tiles step over the image, which tile
// pixels a skin uses, and which image pixels fill each tile with its one-pixel border.
#pragma once

#include <cstdint>
#include <vector>

#include "image/ImageRect.h"

// Construction flags of a texture.
enum : uint32_t {
    TEXTURE_FORCE_ALPHA = 1,   // blend even when the image has no alpha channel
    TEXTURE_HALVE = 2,         // halve a too large image instead of tiling it
    TEXTURE_LARGE_LIMIT = 4,   // the simulated limit is 512 x hq2x instead of 256 x hq2x
    TEXTURE_KEEP_SOURCE = 8,   // keep the source image in memory
    TEXTURE_NEVER_DITHER = 16, // never dither the image read from the file
};

// What decides the size of a card texture.
struct TextureLimits {
    int32_t hq2x = 1;
    // Simulate cards that hold at most 256 x hq2x (or 512 x hq2x) pixels on a side.
    bool simulateSmallTextures = true;
    // The largest side the device accepts; 0 when unknown (no limit).
    int32_t deviceMaxSide = 0;
};

// The real size of one side asked for n pixels: rounded up to a multiple of 256 and capped at
// the simulated limit while small cards are simulated, and never above the device's own
// largest side, so that an image too large for the card is halved or tiled instead of
// failing at creation.
int32_t textureRealSide(int32_t n, uint32_t flags, const TextureLimits& limits);

// The size a texture made from an image of imageWidth x imageHeight pixels ends up with.
struct TextureSizing {
    int32_t realWidth = 0; // card pixels
    int32_t realHeight = 0;
    int32_t width = 0; // art units: realWidth / hq2x x scaleFactor
    int32_t height = 0;
    int32_t scaleFactor = 1; // doubled per halving
    bool tiled = false;      // the image is split into tiles of realWidth x realHeight
};
TextureSizing sizeTextureForImage(int32_t imageWidth, int32_t imageHeight, uint32_t flags, const TextureLimits& limits);

// How tiles step over an image: a tile holds image columns [x, x + stepX) from tile pixel bx
// on, with a border pixel on each side when the image spans more than one tile that way.
struct TileGrid {
    int32_t stepX = 0;
    int32_t stepY = 0;
    int32_t bx = 0;
    int32_t by = 0;
    int32_t columns = 0;
    int32_t rows = 0;
};
TileGrid computeTileGrid(int32_t imageWidth, int32_t imageHeight, int32_t realWidth, int32_t realHeight, int32_t hq2x);

// The first and last tile column and row that an image rectangle touches.
struct TileSpan {
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    int32_t firstRow = 0;
    int32_t lastRow = 0;
    int32_t columns() const { return lastColumn - firstColumn + 1; }
    int32_t rows() const { return lastRow - firstRow + 1; }
};
TileSpan tileSpanOf(const ImageRect& rect, const TileGrid& grid);

// The part of an image rectangle that lies in tile (column, row), in that tile's pixels.
ImageRect tileSourceRect(const ImageRect& rect, int32_t column, int32_t row, const TileGrid& grid);

// One rectangle of image pixels copied to a point of a tile.
struct TileCopy {
    ImageRect source;
    ImagePoint dest;
};
// The copies that fill the tile whose content starts at image pixel (x, y): its cell with the
// neighbours' pixels around it, then the image's edge pixels repeated into the border where
// the image ends. The border's corner pixels are left alone.
std::vector<TileCopy> tileFillCopies(int32_t x, int32_t y, const TileGrid& grid, int32_t imageWidth,
                                     int32_t imageHeight);
