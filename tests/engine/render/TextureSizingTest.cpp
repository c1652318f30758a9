// Texture sizes and tile arithmetic: the sizing table at both art scales, halving, the
// device's own limit, tile steps, the tile pixels a skin uses and the border fill, which is
// checked by filling real tiles from an image.
#include <gtest/gtest.h>

#include "image/MemoryImageFile.h"
#include "render/TextureSizing.h"

namespace {

TEST(TextureSizingTest, SizingTable) {
    struct Row {
        int hq2x, w, h;
        uint32_t flags;
        int realW, realH, width, height, scale;
        bool tiled;
    };
    const Row rows[] = {
        {1, 100, 300, 4, 256, 512, 256, 512, 1, false}, {1, 100, 300, 0, 256, 256, 256, 256, 1, true},
        {1, 100, 300, 2, 256, 256, 512, 512, 2, false}, {1, 64, 32, 0, 256, 256, 256, 256, 1, false},
        {1, 256, 257, 0, 256, 256, 256, 256, 1, true},  {1, 600, 1100, 6, 512, 512, 2048, 2048, 4, false},
        {2, 100, 300, 0, 256, 512, 128, 256, 1, false}, {2, 600, 300, 0, 512, 512, 256, 256, 1, true},
        {2, 600, 300, 4, 768, 512, 384, 256, 1, false}, {2, 1200, 300, 2, 512, 512, 1024, 1024, 4, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.hq2x) + ": " + std::to_string(r.w) + "x" + std::to_string(r.h) + " flags " +
                     std::to_string(r.flags));
        TextureLimits limits;
        limits.hq2x = r.hq2x;
        const TextureSizing s = sizeTextureForImage(r.w, r.h, r.flags, limits);
        EXPECT_EQ(s.realWidth, r.realW);
        EXPECT_EQ(s.realHeight, r.realH);
        EXPECT_EQ(s.width, r.width);
        EXPECT_EQ(s.height, r.height);
        EXPECT_EQ(s.scaleFactor, r.scale);
        EXPECT_EQ(s.tiled, r.tiled);
    }
}

TEST(TextureSizingTest, WithoutSimulationTheDeviceLimitDecides) {
    TextureLimits limits;
    limits.simulateSmallTextures = false;
    limits.deviceMaxSide = 0;
    TextureSizing s = sizeTextureForImage(3000, 100, 0, limits);
    EXPECT_EQ(s.realWidth, 3000);
    EXPECT_FALSE(s.tiled);
    // Larger than the card can hold: tiled, or halved with flag 2, instead of failing later.
    limits.deviceMaxSide = 2048;
    s = sizeTextureForImage(3000, 100, 0, limits);
    EXPECT_EQ(s.realWidth, 2048);
    EXPECT_EQ(s.realHeight, 100);
    EXPECT_TRUE(s.tiled);
    s = sizeTextureForImage(3000, 100, TEXTURE_HALVE, limits);
    EXPECT_FALSE(s.tiled);
    EXPECT_EQ(s.scaleFactor, 2);
    // Even a simulated limit never goes above the device's.
    limits.simulateSmallTextures = true;
    limits.deviceMaxSide = 128;
    EXPECT_EQ(textureRealSide(100, 0, limits), 128);
}

TEST(TextureSizingTest, TileStepsAndCounts) {
    TileGrid g = computeTileGrid(600, 200, 256, 256, 1);
    EXPECT_EQ(g.stepX, 254);
    EXPECT_EQ(g.bx, 1);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.stepY, 256);
    EXPECT_EQ(g.by, 0);
    EXPECT_EQ(g.rows, 1);

    g = computeTileGrid(200, 600, 256, 256, 1);
    EXPECT_EQ(g.stepX, 256);
    EXPECT_EQ(g.bx, 0);
    EXPECT_EQ(g.stepY, 254);
    EXPECT_EQ(g.by, 1);
    EXPECT_EQ(g.rows, 3);

    g = computeTileGrid(1200, 300, 512, 512, 2);
    EXPECT_EQ(g.stepX, 508);
    EXPECT_EQ(g.columns, 3);
}

TEST(TextureSizingTest, SkinRectanglesInTilePixels) {
    const TileGrid g = computeTileGrid(600, 200, 256, 256, 1);
    // Inside one tile: offset by the border pixel.
    const ImageRect inside{.left = 10, .top = 5, .bottom = 25, .right = 30};
    TileSpan span = tileSpanOf(inside, g);
    EXPECT_EQ(span.columns(), 1);
    EXPECT_EQ(span.rows(), 1);
    ImageRect r = tileSourceRect(inside, 0, 0, g);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.right, 31);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.bottom, 25);

    // Across x = 254: the left part ends at tile pixel 255, the right starts at pixel 1.
    const ImageRect across{.left = 200, .top = 0, .bottom = 50, .right = 300};
    span = tileSpanOf(across, g);
    EXPECT_EQ(span.firstColumn, 0);
    EXPECT_EQ(span.lastColumn, 1);
    ImageRect left = tileSourceRect(across, 0, 0, g);
    ImageRect right = tileSourceRect(across, 1, 0, g);
    EXPECT_EQ(left.left, 201);
    EXPECT_EQ(left.right, 255);
    EXPECT_EQ(right.left, 1);
    EXPECT_EQ(right.right, 47);
    EXPECT_EQ(left.width() + right.width(), across.width());
}

// Fills every tile of an image through the copies and checks each border pixel against the
// image pixel it stands for: the neighbour's, or the edge pixel where the image ends.
TEST(TextureSizingTest, TileBordersHoldTheNeighbouringPixels) {
    const int W = 600, H = 300, real = 256;
    MemoryImageFile image(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) image.pImageData[y * W + x] = UColor(0xFF000000u | uint32_t(x) << 12 | uint32_t(y));
    const TileGrid g = computeTileGrid(W, H, real, real, 1);
    ASSERT_EQ(g.columns, 3);
    ASSERT_EQ(g.rows, 2);
    const UColor untouched(0x12345678u);
    for (int ty = 0; ty < g.rows; ++ty)
        for (int tx = 0; tx < g.columns; ++tx) {
            SCOPED_TRACE("tile " + std::to_string(tx) + "," + std::to_string(ty));
            MemoryImageFile tile(real, real);
            for (int i = 0; i < real * real; ++i) tile.pImageData[i] = untouched;
            const int x0 = tx * g.stepX, y0 = ty * g.stepY;
            for (const TileCopy& c : tileFillCopies(x0, y0, g, W, H)) {
                ASSERT_LE(c.dest.x + c.source.width(), real);
                ASSERT_LE(c.dest.y + c.source.height(), real);
                tile.blit(&image, &c.source, &c.dest);
            }
            // Tile pixel (px, py) shows image pixel (x0 - 1 + px, y0 - 1 + py), clamped to
            // the image; the corners of the border are not written on cut sides.
            const int cellW = std::min(g.stepX, W - x0), cellH = std::min(g.stepY, H - y0);
            for (int py = 0; py <= cellH + 1; ++py)
                for (int px = 0; px <= cellW + 1; ++px) {
                    const int ix = x0 - 1 + px, iy = y0 - 1 + py;
                    const bool outX = ix < 0 || ix >= W, outY = iy < 0 || iy >= H;
                    const UColor got = tile.pImageData[py * real + px];
                    if (outX && outY) {
                        EXPECT_EQ(got.argb, untouched.argb) << px << "," << py;
                        continue;
                    }
                    const int cx = std::clamp(ix, 0, W - 1), cy = std::clamp(iy, 0, H - 1);
                    EXPECT_EQ(got.argb, image.pImageData[cy * W + cx].argb) << px << "," << py;
                }
        }
}

} // namespace
