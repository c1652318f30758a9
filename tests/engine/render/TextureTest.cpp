// Textures on the recording device: construction only checks the file, the first use creates
// and fills the card texture, a freeze releases it and the next use makes it again; sizes,
// halving, origins from the skin description, and tiles with their borders; pixels decoded
// ahead on a worker and uploaded in a frame of the caller's choice (a share of pixels a call)
// or at the first use.
#include "render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "base/ResidentBytes.h"
#include "files/WadWriter.h"
#include "render/Quad.h"
#include "render/SkinDescription.h"
#include "render/TiledImage.h"

namespace {

using Kind = plat::GfxCommand::Kind;

class TextureTest : public RenderFixture {
protected:
    size_t createdTextures() const { return recorder().commandsOf(Kind::CreateTexture).size(); }
    // Texture::uploadOneAhead once a worker has ended a decode (waiting up to five seconds).
    static int32_t uploadOneWhenDecoded() {
        int32_t uploaded = 0;
        for (int wait = 0; wait < 5000 && uploaded == 0; ++wait) {
            uploaded = Texture::uploadOneAhead();
            if (uploaded == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return uploaded;
    }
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

// The file is read when the decode is asked for and decoded on a worker: the upload, in a
// frame of the caller's choice or at the first use, needs neither the file nor a decode then.
TEST_F(TextureTest, PixelsDecodedAheadAreUploadedOneAtATimeOrAtTheFirstUse) {
    writeImage("a.tga", 64, 32);
    writeImage("b.tga", 16, 16);
    writeImage("c.tga", 16, 16);
    Texture a(0, u"a.tga"), b(0, u"b.tga");
    auto c = std::make_unique<Texture>(0, u"c.tga");
    a.decodeAhead();
    b.decodeAhead();
    c->decodeAhead();
    a.decodeAhead(); // asked once
    EXPECT_EQ(Texture::pendingAhead(), 3);
    for (const char* name : {"a.tga", "b.tga", "c.tga"}) ASSERT_EQ(std::remove(name), 0);
    c.reset(); // a texture that goes meanwhile leaves the queue
    EXPECT_EQ(Texture::pendingAhead(), 2);
    EXPECT_EQ(createdTextures(), 0u);

    b.apply(); // its first use takes the decoded pixels
    ASSERT_NE(b.dxTexture, nullptr);
    EXPECT_EQ(pixelsOf(b.dxTexture.get())[15 * 256 + 15], pixelAt(15, 15));
    EXPECT_EQ(Texture::pendingAhead(), 1);

    EXPECT_EQ(uploadOneWhenDecoded(), 1);
    ASSERT_NE(a.dxTexture, nullptr);
    const std::vector<uint32_t> pixels = pixelsOf(a.dxTexture.get());
    ASSERT_EQ(pixels.size(), 256u * 256u);
    EXPECT_EQ(pixels[31 * 256 + 63], pixelAt(63, 31));
    EXPECT_EQ(Texture::pendingAhead(), 0);
    EXPECT_EQ(Texture::uploadOneAhead(), 0);
    EXPECT_EQ(createdTextures(), 2u);

    a.decodeAhead(); // on the card already: nothing to ask for
    EXPECT_EQ(Texture::pendingAhead(), 0);
}

// A frame's share of the uploads: the textures whose decode has ended go in the order asked
// while the card pixels of the call stay within the budget, the first whatever its size, until
// every one is on the card.
TEST_F(TextureTest, UploadsAheadStayWithinTheirPixelBudgetButForTheFirst) {
    writeImage("large.tga", 300, 200); // two tiles of 256 x 256 on the card
    writeImage("small.tga", 16, 16);   // 256 x 256
    std::vector<std::unique_ptr<Texture>> textures;
    for (const char16_t* name : {u"small.tga", u"large.tga", u"small.tga", u"small.tga", u"large.tga"})
        textures.push_back(std::make_unique<Texture>(0, name));
    for (const auto& texture : textures) texture->decodeAhead();
    constexpr int64_t kBudget = 2 * 256 * 256;
    const auto cardPixels = [] { return int64_t(residentTextureBytes) / 4; };
    int64_t pixelsBefore = cardPixels();
    // A call's count is the card textures it made: a large picture's tiles count one each.
    int32_t made = 0, mostInACall = 0;
    for (int call = 0; call < 5000 && Texture::pendingAhead() > 0; ++call) {
        const int32_t count = Texture::uploadAhead(kBudget);
        const int64_t pixels = cardPixels();
        if (count > 1) {
            EXPECT_LE(pixels - pixelsBefore, kBudget) << count << " uploaded";
        }
        pixelsBefore = pixels;
        made += count;
        EXPECT_EQ(createdTextures(), size_t(made));
        mostInACall = std::max(mostInACall, count);
        if (count == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Texture::pendingAhead(), 0);
    for (const auto& texture : textures) EXPECT_TRUE(texture->isOnCard());
    EXPECT_LE(mostInACall, 2);
    EXPECT_EQ(made, 3 + 2 * 2);
    EXPECT_EQ(createdTextures(), 3u + 2u * 2u);
    EXPECT_EQ(Texture::uploadAhead(kBudget), 0);
}

// A texture that keeps its source image (a font page, whose text caches read it) while loading
// is deferred: the pixels the card is sent become the kept image's, neither read again (the
// file is gone by then) nor copied (the resident image bytes are the kept image's alone),
// whichever way the texture reaches the card; a halved picture leaves the kept image whole.
TEST_F(TextureTest, AKeptSourceImageTakesThePixelsSentToTheCard) {
    struct Case {
        const char* name;
        int width, height;
        uint32_t flags;
        bool ahead;
    };
    const Case cases[] = {
        {"decoded ahead", 32, 16, 0, true},
        {"read at the first use", 32, 16, 0, false},
        {"in bands of rows, decoded ahead", 500, 300, 0, true},
        {"tiled, decoded ahead", 600, 300, 0, true},
        {"tiled, read at the first use", 600, 300, 0, false},
        {"halved", 100, 300, TEXTURE_HALVE, true},
    };
    state.bDeferLoading = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeImage("page.tga", c.width, c.height);
        const int32_t imageBytesBefore = residentImageBytes;
        Texture page(TEXTURE_KEEP_SOURCE | c.flags, u"page.tga");
        ASSERT_EQ(page.pSavedSourceData->pImageData, nullptr);
        if (c.ahead) {
            page.decodeAhead();
            while (!page.isOnCard()) ASSERT_EQ(uploadOneWhenDecoded(), 1);
        } else if (page.tileHolder->firstChild) {
            static_cast<Texture*>(page.tileHolder->firstChild)->apply();
        } else {
            page.apply();
        }
        ASSERT_TRUE(page.isOnCard());
        ASSERT_EQ(std::remove("page.tga"), 0);
        const MemoryImageFile* source = page.getSavedSourceData();
        ASSERT_NE(source->pImageData, nullptr);
        ASSERT_EQ(source->width, c.width);
        ASSERT_EQ(source->height, c.height);
        EXPECT_EQ(source->pImageData[(c.height - 1) * c.width + c.width - 1].argb, pixelAt(c.width - 1, c.height - 1));
        EXPECT_EQ(residentImageBytes - imageBytesBefore, c.width * c.height * 4);
    }
}

// A picture in an archive, stored compressed: the decode ahead only opens the archive, and
// the worker reads and inflates the entry. A damaged entry therefore stops nothing when its
// decode is asked for and is reported at the picture's first use, as without the decode ahead.
TEST_F(TextureTest, AnArchivedPictureIsInflatedOnTheWorkerAndADamagedOneReportedAtItsFirstUse) {
    writeImage("good.tga", 64, 32);
    const std::vector<uint8_t> tga = readBytes("good.tga");
    WadWriter writer(true);
    for (const char16_t* name : {u"good.tga", u"bad.tga"}) {
        writer.addFile(name, tga.data(), uint32_t(tga.size()));
        const std::vector<uint8_t> skins = SkinDescription::wholeImage(64, 32, true).toBytes();
        writer.addFile(WString(name) + u".ini.preload", skins.data(), uint32_t(skins.size()));
    }
    std::vector<uint8_t> archive = writer.build();
    for (const WadWriter::Entry& entry : writer.entries()) {
        if (entry.filename != u"bad.tga") continue;
        ASSERT_LT(entry.storedSize, entry.size) << "the entry is to be stored compressed";
        archive[entry.offset + entry.storedSize - 1] ^= 0xFF; // its check sum no longer holds
    }
    writeBytes("main.dat", archive);
    files().bUseWad = true;
    files().useWad(u"main.dat");
    Texture good(0, u"good.tga"), bad(0, u"bad.tga");

    good.decodeAhead();
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    ASSERT_NE(good.dxTexture, nullptr);
    EXPECT_EQ(pixelsOf(good.dxTexture.get())[31 * 256 + 63], pixelAt(63, 31));

    ASSERT_NO_THROW(bad.decodeAhead());
    EXPECT_TRUE(bad.isDecodingAhead());
    const std::string size = std::to_string(tga.size());
    EXPECT_FATAL(bad.apply(), u"WAD archive 'main.dat' is damaged (entry 'bad.tga' does not inflate to " +
                                  WString(size.begin(), size.end()) + u" bytes).");
    EXPECT_EQ(Texture::pendingAhead(), 0);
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

// A large picture decoded ahead goes to the card one tile a call, each tile as a whole load
// would fill it; its first use before the last tile fills the rest; a picture that goes
// meanwhile leaves the queue, and one on the card is not asked for again.
TEST_F(TextureTest, ATiledPictureDecodedAheadIsUploadedOneTileACall) {
    writeImage("big.tga", 600, 300);
    Texture reference(0, u"big.tga"), ahead(0, u"big.tga"), drawnEarly(0, u"big.tga");
    auto dropped = std::make_unique<Texture>(0, u"big.tga");
    const auto tilesOf = [](const Texture& texture) {
        std::vector<Texture*> tiles;
        for (BasicLink* l = texture.tileHolder->firstChild; l; l = l->next) tiles.push_back(static_cast<Texture*>(l));
        return tiles;
    };
    static_cast<Texture*>(reference.tileHolder->firstChild)->apply();
    ahead.decodeAhead();
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    // Asked now, behind the tiled picture whose upload has begun: it goes on first.
    dropped->decodeAhead();
    const std::vector<Texture*> tiles = tilesOf(ahead);
    ASSERT_EQ(tiles.size(), 6u);
    for (size_t made = 1; made < tiles.size(); ++made) {
        for (size_t t = 0; t < tiles.size(); ++t) ASSERT_EQ(tiles[t]->dxTexture != nullptr, t < made) << made;
        EXPECT_FALSE(ahead.isOnCard());
        EXPECT_TRUE(ahead.isDecodingAhead());
        EXPECT_EQ(Texture::uploadOneAhead(), 1);
    }
    EXPECT_TRUE(ahead.isOnCard());
    EXPECT_FALSE(ahead.isDecodingAhead());
    const std::vector<Texture*> expected = tilesOf(reference);
    for (size_t t = 0; t < tiles.size(); ++t)
        ASSERT_EQ(pixelsOf(tiles[t]->dxTexture.get()), pixelsOf(expected[t]->dxTexture.get())) << "tile " << t;
    ahead.decodeAhead(); // on the card: not asked again
    EXPECT_FALSE(ahead.isDecodingAhead());

    // The next in the queue: one tile, then the picture goes with its pixels kept.
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    EXPECT_NE(tilesOf(*dropped)[0]->dxTexture, nullptr);
    drawnEarly.decodeAhead();
    dropped.reset();
    EXPECT_EQ(Texture::pendingAhead(), 1);
    // The last: drawn after one tile, its first use fills every tile from the kept pixels.
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    EXPECT_NE(tilesOf(drawnEarly)[0]->dxTexture, nullptr);
    EXPECT_EQ(tilesOf(drawnEarly)[1]->dxTexture, nullptr);
    ASSERT_EQ(std::remove("big.tga"), 0);
    tilesOf(drawnEarly)[5]->apply();
    EXPECT_TRUE(drawnEarly.isOnCard());
    EXPECT_EQ(Texture::pendingAhead(), 0);
    EXPECT_EQ(Texture::uploadOneAhead(), 0);
    const std::vector<Texture*> early = tilesOf(drawnEarly);
    for (size_t t = 0; t < early.size(); ++t)
        ASSERT_EQ(pixelsOf(early[t]->dxTexture.get()), pixelsOf(expected[t]->dxTexture.get())) << "tile " << t;
}

// A large picture of its own decoded ahead goes to the card a band of rows a call, within the
// part's pixels, and counts as on the card only after its last band; its first use before then
// sends the rest, so that it is drawn whole; a picture that fits one band goes whole.
TEST_F(TextureTest, ALargePictureOfItsOwnDecodedAheadIsUploadedABandOfRowsACall) {
    constexpr int W = 500, H = 300; // a 512 x 512 card texture: bands of 128 rows
    writeImage("wide.tga", W, H);
    writeImage("small.tga", 16, 16);
    Texture reference(TEXTURE_LARGE_LIMIT, u"wide.tga"), ahead(TEXTURE_LARGE_LIMIT, u"wide.tga"),
        drawnEarly(TEXTURE_LARGE_LIMIT, u"wide.tga"), small(0, u"small.tga");
    ASSERT_EQ(ahead.tileHolder->firstChild, nullptr);
    reference.apply();
    const std::vector<uint32_t> whole = pixelsOf(reference.dxTexture.get());
    ahead.decodeAhead();
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    drawnEarly.decodeAhead();
    // The rows of the image on the card so far (each image pixel differs from the empty card's).
    const auto rowsOnCard = [](const Texture& texture) {
        const std::vector<uint32_t> pixels = pixelsOf(texture.dxTexture.get());
        int rows = 0;
        while (rows < H && pixels[size_t(rows) * 512 + W - 1] == pixelAt(W - 1, rows)) ++rows;
        for (int y = rows; y < 512; ++y) EXPECT_EQ(pixels[size_t(y) * 512], 0u) << "row " << y << " sent early";
        return rows;
    };
    for (int band : {1, 2}) {
        SCOPED_TRACE(band);
        ASSERT_NE(ahead.dxTexture, nullptr);
        EXPECT_EQ(rowsOnCard(ahead), 128 * band);
        EXPECT_FALSE(ahead.isOnCard());
        EXPECT_TRUE(ahead.isDecodingAhead());
        // Begun, it goes on first, whatever was asked for meanwhile.
        EXPECT_EQ(Texture::uploadAhead(Texture::kAheadPartPixels), 1);
    }
    EXPECT_TRUE(ahead.isOnCard());
    EXPECT_FALSE(ahead.isDecodingAhead());
    EXPECT_EQ(pixelsOf(ahead.dxTexture.get()), whole);
    EXPECT_EQ(createdTextures(), 2u);

    // The next: one band, then drawn; the file is gone, so the rest comes from the kept pixels.
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    ASSERT_NE(drawnEarly.dxTexture, nullptr);
    EXPECT_EQ(rowsOnCard(drawnEarly), 128);
    ASSERT_EQ(std::remove("wide.tga"), 0);
    drawnEarly.apply();
    EXPECT_TRUE(drawnEarly.isOnCard());
    EXPECT_EQ(pixelsOf(drawnEarly.dxTexture.get()), whole);
    EXPECT_EQ(createdTextures(), 3u);

    // One band's worth: whole in one part. (Asked for only now: decoded sooner than a wide
    // one asked before it, it would go first.)
    small.decodeAhead();
    ASSERT_EQ(uploadOneWhenDecoded(), 1);
    EXPECT_TRUE(small.isOnCard());
    EXPECT_EQ(Texture::pendingAhead(), 0);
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
