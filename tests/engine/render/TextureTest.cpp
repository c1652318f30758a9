// Textures on the recording device: construction only checks the file, the first use creates
// and fills the card texture, a freeze releases it and the next use makes it again; sizes,
// halving, origins from the skin description, and tiles with their borders.
#include "render/Texture.h"
#include "RenderFixture.h"
#include "base/ResidentBytes.h"
#include "render/Quad.h"
#include "render/TiledImage.h"

namespace {

using Kind = plat::GfxCommand::Kind;

class TextureTest : public RenderFixture {
protected:
    size_t createdTextures() const { return recorder().commandsOf(Kind::CreateTexture).size(); }
};

TEST_F(TextureTest, ConstructionOnlyVerifiesAndFirstUseCreatesAndFills) {
    writeImage("ship.tga", 64, 32);
    const int32_t memoryBefore = residentTextureBytes;
    Texture texture(0, u"ship.tga");
    EXPECT_EQ(texture.dxTexture, nullptr);
    EXPECT_EQ(createdTextures(), 0u);
    EXPECT_TRUE(texture.bHasAlpha);
    EXPECT_EQ(texture.realWidth, 256);
    EXPECT_EQ(texture.width, 256);
    ASSERT_EQ(texture.skins.size(), 1u);
    Quad* skin = static_cast<Quad*>(texture.skins[0].get());
    EXPECT_FLOAT_EQ(skin->width, 64.0f);
    EXPECT_FLOAT_EQ(skin->height, 32.0f);
    EXPECT_FLOAT_EQ(skin->origin.x, 0.0f);
    EXPECT_FLOAT_EQ(skin->u1, 0.25f);

    texture.apply();
    ASSERT_NE(texture.dxTexture, nullptr);
    EXPECT_EQ(createdTextures(), 1u);
    EXPECT_EQ(residentTextureBytes - memoryBefore, 256 * 256 * 4);
    const std::vector<uint32_t> pixels = pixelsOf(texture.dxTexture.get());
    ASSERT_EQ(pixels.size(), 256u * 256u);
    EXPECT_EQ(pixels[0], pixelAt(0, 0));
    EXPECT_EQ(pixels[31 * 256 + 63], pixelAt(63, 31));
    EXPECT_EQ(pixels[32 * 256], 0u); // outside the image: untouched
    const auto setTextures = recorder().commandsOf(Kind::SetTexture);
    ASSERT_FALSE(setTextures.empty());
    EXPECT_EQ(setTextures.back()->handle, plat::GraphicsRecorder::handleOf(texture.dxTexture.get()));

    texture.apply(); // already there: nothing new
    EXPECT_EQ(createdTextures(), 1u);
}

TEST_F(TextureTest, MissingFileStopsAtConstruction) { EXPECT_THROW(Texture(0, u"nothere.tga"), FatalThrown); }

TEST_F(TextureTest, FreezeReleasesAndNextUseRecreates) {
    writeImage("a.tga", 16, 16);
    writeImage("b.tga", 16, 16);
    Texture a(0, u"a.tga"), b(0, u"b.tga");
    a.apply();
    b.apply();
    const int32_t memoryBoth = residentTextureBytes;
    a.onQOVmodeChange(3, 2); // pausing keeps the card textures
    EXPECT_NE(a.dxTexture, nullptr);
    a.onQOVmodeChange(2, 1);
    b.onQOVmodeChange(2, 1);
    EXPECT_EQ(a.dxTexture, nullptr);
    EXPECT_EQ(b.dxTexture, nullptr);
    EXPECT_EQ(memoryBoth - residentTextureBytes, 2 * 256 * 256 * 4);

    a.apply(); // only the texture drawn comes back, filled again
    ASSERT_NE(a.dxTexture, nullptr);
    EXPECT_EQ(b.dxTexture, nullptr);
    EXPECT_EQ(pixelsOf(a.dxTexture.get())[5 * 256 + 7], pixelAt(7, 5));
}

TEST_F(TextureTest, HalvingKeepsTheArtSize) {
    writeImage("tall.tga", 100, 300);
    Texture halved(TEXTURE_HALVE, u"tall.tga");
    EXPECT_EQ(halved.scaleFactor, 2);
    EXPECT_EQ(halved.realWidth, 256);
    EXPECT_EQ(halved.realHeight, 256);
    EXPECT_EQ(halved.width, 512);
    EXPECT_EQ(halved.height, 512);
    ASSERT_EQ(halved.skins.size(), 1u);
    EXPECT_FLOAT_EQ(halved.skins[0]->width, 100.0f);
    EXPECT_FLOAT_EQ(halved.skins[0]->height, 300.0f);
    halved.apply();
    const std::vector<uint32_t> pixels = pixelsOf(halved.dxTexture.get());
    ASSERT_FALSE(pixels.empty());
    EXPECT_NE(pixels[149 * 256 + 49], 0u); // the halved image is 50 x 150
    EXPECT_EQ(pixels[150 * 256], 0u);

    Texture large(TEXTURE_LARGE_LIMIT, u"tall.tga");
    EXPECT_EQ(large.realWidth, 256);
    EXPECT_EQ(large.realHeight, 512);
    EXPECT_EQ(large.tileHolder->firstChild, nullptr);
}

TEST_F(TextureTest, ArtScaleTwoHalvesTheUnits) {
    state.hq2x = 2;
    writeImage("wide.tga", 300, 100);
    Texture texture(0, u"wide.tga");
    EXPECT_EQ(texture.realWidth, 512);
    EXPECT_EQ(texture.realHeight, 256);
    EXPECT_EQ(texture.width, 256);
    EXPECT_EQ(texture.height, 128);
    EXPECT_FLOAT_EQ(texture.skins[0]->width, 150.0f);
    EXPECT_FLOAT_EQ(texture.skins[0]->height, 50.0f);
}

TEST_F(TextureTest, EmptyTextureNeverTiles) {
    try {
        Texture tooLarge(300, 300, 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "realWidth>=requestedWidth");
    }
    Texture texture(300, 300, TEXTURE_LARGE_LIMIT | TEXTURE_KEEP_SOURCE);
    EXPECT_EQ(texture.realWidth, 512);
    EXPECT_EQ(texture.realHeight, 512);
    ASSERT_EQ(texture.skins.size(), 1u);
    EXPECT_FLOAT_EQ(texture.skins[0]->width, 300.0f);
    EXPECT_FLOAT_EQ(texture.skins[0]->height, 300.0f);
    // Drawn into through the kept image, then copied rectangle by rectangle.
    MemoryImageFile* image = texture.getSavedSourceData();
    ASSERT_EQ(image->width, 512);
    image->pImageData[3 * 512 + 2] = UColor(0xFF00FF00u);
    const ImageRect rect{.left = 2, .top = 3, .bottom = 4, .right = 3};
    texture.copyImageData(image, &rect);
    EXPECT_EQ(pixelsOf(texture.dxTexture.get())[3 * 512 + 2], 0xFF00FF00u);
    ImagePoint outside{512, 0};
    EXPECT_THROW(texture.copyImageData(image, &rect, &outside), FatalThrown);
}

TEST_F(TextureTest, OriginsFromOddSizesAndAdjustments) {
    writeImage("bits.tga", 64, 32);
    writeText("bits.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=15\nheight=16\norigin_adjust_x=4\n"
                              "[Skin 1]\nleft=16\ntop=0\nwidth=15\nheight=16\n"
                              "[Skin 2]\nleft=32\ntop=0\nwidth=16\nheight=15\norigin_adjust_y=4\n"
                              "[Skin 3]\nleft=48\ntop=0\nwidth=16\nheight=16\norigin_adjust_y=4\n");
    for (int hq2x : {1, 2}) {
        SCOPED_TRACE(hq2x);
        state.hq2x = hq2x;
        Texture texture(0, u"bits.tga");
        ASSERT_EQ(texture.skins.size(), 4u);
        const float s = float(hq2x);
        EXPECT_FLOAT_EQ(texture.skins[0]->origin.x, -4.5f / s);
        EXPECT_FLOAT_EQ(texture.skins[1]->origin.x, -0.5f / s);
        EXPECT_FLOAT_EQ(texture.skins[1]->origin.y, 0.0f);
        EXPECT_FLOAT_EQ(texture.skins[2]->origin.y, 4.5f / s);
        EXPECT_FLOAT_EQ(texture.skins[3]->origin.y, 4.0f / s);
        EXPECT_FLOAT_EQ(texture.skins[0]->width, 15.0f / s);
    }
}

TEST_F(TextureTest, OpaqueFormatsBlendOnlyWhenAsked) {
    MemoryImageFile image(8, 8);
    image.clear(nullptr, true);
    ASSERT_TRUE(image.saveBMP(u"flat.bmp"));
    EXPECT_FALSE(Texture(0, u"flat.bmp").bHasAlpha);
    EXPECT_TRUE(Texture(TEXTURE_FORCE_ALPHA, u"flat.bmp").bHasAlpha);
}

TEST_F(TextureTest, LargeImageIsSplitIntoBorderedTiles) {
    const int W = 600, H = 300;
    writeImage("big.tga", W, H);
    writeText("big.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=600\nheight=300\n"
                             "[Skin 1]\nleft=200\ntop=10\nwidth=100\nheight=40\n"
                             "[Skin 2]\nleft=10\ntop=5\nwidth=20\nheight=30\n");
    Texture texture(0, u"big.tga");
    std::vector<Texture*> tiles;
    for (BasicLink* l = texture.tileHolder->firstChild; l; l = l->next) tiles.push_back(static_cast<Texture*>(l));
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(testUtf8(tiles[1]->textureName), "big.tga@(254,0)");
    EXPECT_EQ(testUtf8(tiles[5]->textureName), "big.tga@(508,254)");

    ASSERT_EQ(texture.skins.size(), 3u);
    auto* whole = dynamic_cast<TiledImage*>(texture.skins[0].get());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRuntimeClass(), &Skin::classRecord);
    EXPECT_EQ(whole->columns, 3);
    EXPECT_EQ(whole->rows, 2);
    EXPECT_FLOAT_EQ(whole->width, 600.0f);
    EXPECT_FLOAT_EQ(whole->height, 300.0f);

    // Across x = 254: two quads placed edge to edge, in tile pixels 201..255 and 1..47.
    auto* across = static_cast<TiledImage*>(texture.skins[1].get());
    ASSERT_EQ(across->tileCount, 2);
    EXPECT_EQ(across->tiles[0]->sourceRect.right, 255);
    EXPECT_EQ(across->tiles[1]->sourceRect.left, 1);
    const Vertex* v = across->vertexBuffer.vertexArray;
    EXPECT_FLOAT_EQ(v[0].x, -50.0f);
    EXPECT_FLOAT_EQ(v[1].x, v[4].x);
    EXPECT_FLOAT_EQ(v[5].x, 50.0f);
    // Inside one tile: offset by the border pixel.
    auto* inside = static_cast<TiledImage*>(texture.skins[2].get());
    EXPECT_EQ(inside->tileCount, 1);
    EXPECT_FLOAT_EQ(inside->tiles[0]->u0, 11.0f / 256.0f);

    // Drawing any tile creates and fills them all; the main texture never gets one.
    tiles[4]->apply();
    EXPECT_EQ(texture.dxTexture, nullptr);
    for (Texture* tile : tiles) ASSERT_NE(tile->dxTexture, nullptr);
    // Every tile pixel next to its cell shows the neighbouring (or edge) image pixel, so
    // bilinear filtering at a seam reads the same colours on both sides.
    const int step = 254;
    for (int t = 0; t < 6; ++t) {
        const std::vector<uint32_t> px = pixelsOf(tiles[size_t(t)]->dxTexture.get());
        const int x0 = (t % 3) * step, y0 = (t / 3) * step;
        const int cellW = std::min(step, W - x0), cellH = std::min(step, H - y0);
        for (int py = 0; py <= cellH + 1; ++py)
            for (int px_ = 0; px_ <= cellW + 1; ++px_) {
                const int ix = x0 - 1 + px_, iy = y0 - 1 + py;
                const bool outX = ix < 0 || ix >= W, outY = iy < 0 || iy >= H;
                const uint32_t got = px[size_t(py * 256 + px_)];
                if (outX && outY) {
                    EXPECT_EQ(got, 0u) << "tile " << t << " corner " << px_ << "," << py;
                } else {
                    const uint32_t want = pixelAt(std::clamp(ix, 0, W - 1), std::clamp(iy, 0, H - 1));
                    ASSERT_EQ(got, want) << "tile " << t << " at " << px_ << "," << py;
                }
            }
    }
    // A freeze releases every tile; drawing one brings all back.
    for (Texture* tile : tiles) tile->onQOVmodeChange(2, 1);
    tiles[0]->apply();
    for (Texture* tile : tiles) EXPECT_NE(tile->dxTexture, nullptr);
}

TEST_F(TextureTest, TilesTakeTheLargerLimit) {
    writeImage("huge.tga", 1100, 100);
    Texture texture(TEXTURE_LARGE_LIMIT, u"huge.tga");
    EXPECT_EQ(texture.realWidth, 512);
    int tiles = 0;
    for (BasicLink* l = texture.tileHolder->firstChild; l; l = l->next) {
        EXPECT_EQ(static_cast<Texture*>(l)->realWidth, 512);
        ++tiles;
    }
    EXPECT_EQ(tiles, 3);
}

} // namespace
