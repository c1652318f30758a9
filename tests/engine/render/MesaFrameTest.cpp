// One whole frame on Mesa through the OpenGL backend (SDL's offscreen driver unless
// SDL_VIDEODRIVER names another, such as x11 under xvfb-run): a text block in two bitmap
// fonts with colour markup, a bent mesh and a spark burst, checked at sampled pixels of the
// captured picture; and the drawing warm-up, after which the game's set-ups make no new
// program. Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "base/SharedRandom.h"
#include "effects/SparkBurst.h"
#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "font/FontQuad.h"
#include "graphics/DrawingWarmUp.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "text/MultiLineText.h"
#include "text/TextRenderable.h"

namespace {

constexpr uint32_t kWidth = 200;
constexpr uint32_t kHeight = 120;

class MesaFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kWidth, kHeight, gl, error)) GTEST_SKIP() << error;
        previousList_ = ObjectList::current();
        ObjectList::setCurrent(&objects_);
        state_.log = [](const std::string&, const WString&) {};
        files_ = std::make_unique<FileManager>(state_);
        FileManager::install(files_.get());
        gl.device->setSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_POINT);
        gl.device->setSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_POINT);
        render_device::publish(gl.device.get(), &settings_);
    }
    void TearDown() override {
        if (!gl.device) return;
        for (QovBase* o : owned_) o->destroy();
        render_device::publish(nullptr, nullptr);
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
        FileManager::install(nullptr);
        files_.reset();
        ObjectList::setCurrent(previousList_);
    }

    // A page of solid white glyphs w x h for the code points from `first`.
    FontQuad* solidFont(int count, int w, int h, uint16_t first) {
        auto* page = new Texture(128, 32, TEXTURE_KEEP_SOURCE);
        owned_.push_back(page);
        page->skins.clear();
        MemoryImageFile* image = page->getSavedSourceData();
        image->clear(nullptr, true);
        for (int i = 0; i < count; ++i) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) image->pImageData[y * image->width + i * w + x] = UColor(0xFFFFFFFFu);
            auto* glyph = new Quad();
            glyph->texture = page;
            glyph->setSourceRect(ImageRect{i * w, 0, h, i * w + w});
            page->skins.push_back(std::unique_ptr<Skin>(glyph));
        }
        page->copyImageData(image);
        auto* font = new FontQuad();
        owned_.push_back(font);
        font->name = u"fontFrame";
        font->addSourceTexture(page, first, true);
        font->finishLoading();
        return font;
    }
    // A solid white sprite of w x h registered under the name.
    void solidSprite(const char16_t* name, int w, int h) {
        auto* texture = new Texture(w, h, TEXTURE_KEEP_SOURCE);
        owned_.push_back(texture);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int i = 0; i < image->width * image->height; ++i) image->pImageData[i] = UColor(0xFFFFFFFFu);
        texture->copyImageData(image);
        resources_.addResource(texture->skins[0].get(), name);
    }
    // The captured pixel at a world point (origin in the middle, y up).
    uint32_t at(const std::vector<uint32_t>& picture, float x, float y) const {
        const int column = int(float(kWidth / 2) + x), row = int(float(kHeight / 2) - y);
        if (column < 0 || row < 0 || column >= int(kWidth) || row >= int(kHeight)) {
            ADD_FAILURE() << "outside the picture: " << x << ", " << y;
            return 0xDEAD;
        }
        return picture[size_t(row) * kWidth + size_t(column)] & 0xFFFFFFu;
    }

    plat::testing::WindowedGlDevice gl;
    ResourceManager resources_{[](const std::string&, const std::u16string&) {}};

private:
    ObjectList objects_;
    ObjectList* previousList_ = nullptr;
    FileEngineState state_;
    std::unique_ptr<FileManager> files_;
    render_device::Settings settings_;
    std::vector<QovBase*> owned_;
};

TEST_F(MesaFrameTest, TextMeshAndBurstInOneFrame) {
    using namespace plat;
    FontQuad* large = solidFont(8, 6, 10, u'A'); // A..H, 6 x 10, spacing 1
    FontQuad* small = solidFont(4, 3, 5, u'a');  // a..d, 3 x 5
    solidSprite(u"flareBig:0", 8, 8);
    solidSprite(u"spark:0", 4, 2);
    solidSprite(u"spark:1", 4, 2);

    // The block: "ABCD" white through the cache, "EF" red, on the line below "GH" white again.
    // Half a unit off the whole units, as the cameras' texel alignment places everything, so
    // that pixel centres fall on texel centres.
    TextRenderable model(-89.5f, 49.5f, 0, u"ABCD\x1E{ff0000}EF\x1E{000001}|GH", large, 0xFFFFFFFFu);
    model.bShadow = false;
    model.flags = 0;
    MultiLineText block(&model, 300);
    TextRenderable caption(-89.5f, 19.5f, 0, u"abcd", small, 0xFF00FF00u);
    caption.bShadow = false;
    caption.flags = 0;

    // A mesh bent into a quarter arc, blue, its left end at (20, 0).
    MeshSkin mesh;
    mesh.init(9, 2);
    mesh.setSize(60.0f, 12.0f);
    for (Vertex& v : mesh.grid) v.colour = 0xFF0000FFu;
    mesh.layoutArc(1.5707963f);
    mesh.updateStrips();
    Renderable bent;
    bent.bSkipVisibility = true;
    bent.setSkin(&mesh);
    bent.setPosition(20.0f, 0.0f, 0.0f);

    seedSharedRandom(5);
    SparkBurst burst(12, -40, -35, 0, 20, 30, 0, 7.0f, 0, 1.0f, 2.0);
    burst.tick(0.0, 0.1);

    plat::GraphicsDevice& device = *gl.device;
    device.beginScene();
    device.clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    block.render();
    caption.render();
    bent.render();
    burst.render();
    device.endScene();
    std::vector<uint32_t> picture;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(device.captureBackBuffer(picture, w, h), plat::D3D_OK);
    ASSERT_EQ(w, kWidth);

    // Glyph i of the first font covers x from -89 + 7 i to -84 + 7 i (one unit of spacing
    // after it), of the second font from -89 + 4 i to -87 + 4 i.
    const auto largeAt = [](int i) { return float(-89 + 7 * i + 2); };
    const auto smallAt = [](int i) { return float(-89 + 4 * i + 1); };
    EXPECT_EQ(at(picture, largeAt(0), 45), 0xFFFFFFu); // A, through the cache
    EXPECT_EQ(at(picture, largeAt(3), 45), 0xFFFFFFu); // D
    EXPECT_EQ(at(picture, largeAt(0) + 4, 45), 0u);    // the spacing after A
    EXPECT_EQ(at(picture, largeAt(4), 45), 0xFF0000u); // E, red
    EXPECT_EQ(at(picture, largeAt(5), 45), 0xFF0000u); // F, red
    EXPECT_EQ(at(picture, largeAt(6), 45), 0u);        // the line ends
    EXPECT_EQ(at(picture, largeAt(0), 35), 0xFFFFFFu); // G: the next line, the owner's white
    EXPECT_EQ(at(picture, largeAt(1), 35), 0xFFFFFFu); // H
    EXPECT_EQ(at(picture, smallAt(0), 17), 0x00FF00u); // a, in the second font
    EXPECT_EQ(at(picture, smallAt(3), 17), 0x00FF00u); // d
    EXPECT_EQ(at(picture, smallAt(3) + 3, 17), 0u);

    // The mesh: its warped centre is blue; the flat strip's far end is not covered.
    V3 middle;
    mesh.warpPoint(&middle, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(at(picture, 20 + middle.x - mesh.origin.x, middle.y - mesh.origin.y), 0x0000FFu);
    V3 end;
    mesh.warpPoint(&end, 28.0f, 0.0f, 0.0f);
    EXPECT_EQ(at(picture, 20 + end.x - mesh.origin.x, end.y - mesh.origin.y), 0x0000FFu);
    EXPECT_EQ(at(picture, 20 + 58, 0), 0u);

    // The burst: an orange flare over its centre, white sparks around it.
    EXPECT_EQ(at(picture, -40, -35), 0xFF4000u);
    int sparkPixels = 0;
    for (int y = -59; y <= -10; ++y)
        for (int x = -70; x <= -10; ++x)
            if ((x < -45 || x > -35 || y < -40 || y > -30) && at(picture, float(x), float(y)) == 0xFFFFFFu)
                ++sparkPixels;
    EXPECT_GT(sparkPixels, 12);
}

} // namespace

// The drawing warm-up on the same driver: once it ran, frames drawn with the game's stage
// set-ups make no new program, and the states it borrowed are back.
namespace drawing_warm_up_test {

constexpr uint32_t kWarmUpWidth = 160;
constexpr uint32_t kWarmUpHeight = 120;

class DrawingWarmUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace plat;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kWarmUpWidth, kWarmUpHeight, gl, error)) GTEST_SKIP() << error;
        GraphicsDevice& device = *gl.device;
        // The rest of the game's global states.
        device.setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device.setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device.setRenderState(D3DRS_ALPHAREF, 0);
        device.setRenderState(D3DRS_ALPHATESTENABLE, 1);
        device.setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device.setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device.setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    }

    size_t programs() { return plat::testing::glProgramCount(*gl.device); }
    size_t drawStates() { return plat::testing::glDrawStateCount(*gl.device); }

    // A frame as the game draws one, in pixels around the middle: a backdrop drawn without
    // blending with a picture's tiles over it (none blended), runs of sprites taking turns among `textures` pictures with white, tinted and
    // translucent colours (some drawn without blending), then untextured lines and triangles.
    // As the mask pass of a screenshot draws it: every colour the texture factor's white,
    // selected, with the texel's opacity. With `mixedSizes` the pictures take turns among sides
    // that are powers of two and sides that are not, as the game's pictures come.
    void drawGameFrame(int textures, bool maskPass = false, bool mixedSizes = false) {
        using namespace plat;
        GraphicsDevice& device = *gl.device;
        std::vector<std::unique_ptr<GraphicsTexture>> pictures(static_cast<size_t>(textures));
        uint32_t texels[6 * 6];
        for (size_t i = 0; i < std::size(texels); ++i) texels[i] = i % 3 ? 0x80FF0000u : 0xFFFFFFFFu;
        const uint32_t sides[5][2] = {{2, 2}, {5, 3}, {4, 6}, {3, 2}, {6, 5}};
        for (size_t i = 0; i < pictures.size(); ++i) {
            const uint32_t* size = sides[mixedSizes ? i % 5 : 0];
            const GfxRect whole{0, 0, int32_t(size[0]), int32_t(size[1])};
            ASSERT_EQ(device.createTexture(size[0], size[1], 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, pictures[i]),
                      D3D_OK);
            ASSERT_EQ(pictures[i]->loadFromMemory(whole, texels, size[0] * 4, whole), D3D_OK);
        }
        std::vector<Vertex> vertices;
        const auto rectangle = [&](float left, float top, float right, float bottom) {
            const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
            for (int i = 0; i < 4; ++i) {
                Vertex v;
                v.x = xs[i], v.y = ys[i], v.z = 0.5f, v.colour = 0xFFFFFFFFu;
                v.u = float(i & 1), v.v = float(i >> 1);
                vertices.push_back(v);
            }
        };
        rectangle(-80, 60, 80, -60); // the backdrop
        rectangle(-10, 10, 6, -6);   // a sprite
        std::unique_ptr<GraphicsVertexBuffer> buffer;
        ASSERT_EQ(device.createVertexBuffer(uint32_t(vertices.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY,
                                            D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, buffer),
                  D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        ASSERT_EQ(buffer->unlock(), D3D_OK);

        device.clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device.setStreamSource(0, buffer.get(), 0, sizeof(Vertex));
        float world[16] = {};
        for (int i = 0; i < 4; ++i) world[i * 5] = 1.0f;
        device.setTransform(D3DTS_WORLD, world);
        const auto colours = [&](uint32_t colour) {
            if (maskPass) {
                device.setRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
                device.setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
                device.setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                return;
            }
            device.setRenderState(D3DRS_TEXTUREFACTOR, colour);
            device.setTextureStageState(0, D3DTSS_COLOROP,
                                        (colour & 0xFFFFFFu) == 0xFFFFFFu ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
            device.setTextureStageState(0, D3DTSS_ALPHAOP, (colour >> 24) == 0xFFu ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
        };
        device.setTexture(0, pictures[0].get());
        colours(0xFFFFFFFFu);
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        // The tiles of a picture over it, none of them blended.
        for (int i = 0; i < textures; ++i) {
            world[12] = float(i * 16 - 60), world[13] = 30.0f;
            device.setTransform(D3DTS_WORLD, world);
            device.setTexture(0, pictures[size_t(i)].get());
            ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        }
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        for (int i = 0; i < 40; ++i) {
            world[12] = float(i * 7 % 120 - 60), world[13] = float(i * 5 % 90 - 45);
            device.setTransform(D3DTS_WORLD, world);
            device.setTexture(0, pictures[size_t(i % textures)].get());
            colours(i % 3 == 0 ? 0xFFFFFFFFu : i % 3 == 1 ? 0xFF40C0FFu : 0x80FFFFFFu);
            device.setRenderState(D3DRS_ALPHABLENDENABLE, i % 7 == 3 ? 0 : 1);
            ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        }
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device.setTexture(0, nullptr);
        colours(0x80FFFFFFu);
        ASSERT_EQ(device.drawPrimitive(D3DPT_LINESTRIP, 4, 3), D3D_OK);
        ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
        ASSERT_EQ(device.present(), D3D_OK);
        device.setStreamSource(0, nullptr, 0, 0);
    }

    plat::testing::WindowedGlDevice gl;
};

TEST_F(DrawingWarmUpTest, FramesOfTheGamesSetUpsMakeNoProgramAfterTheWarmUp) {
    using namespace plat;
    GraphicsDevice& device = *gl.device;
    warmUpDrawing(device);
    const size_t warmed = programs();
    EXPECT_GT(warmed, 8u);
    for (int textures : {1, 2, 3, 5, 8, 12}) {
        drawGameFrame(textures);
        EXPECT_EQ(programs(), warmed) << "a frame of sprites of " << textures << " pictures";
        drawGameFrame(textures, true);
        EXPECT_EQ(programs(), warmed) << "a screenshot's mask pass of sprites of " << textures << " pictures";
    }
}

// The driver compiles a variant of a program for each combination of the textures' size shapes
// (sides that are powers of two or not) its units read, and for blending on or off: batches keep
// to one shape, and the warm-up draws each, so that pictures of every size, the tiles of a picture
// drawn without blending among them, meet no new state in a game's frames.
TEST_F(DrawingWarmUpTest, FramesOfPicturesOfEverySizeMeetNoNewDrawStateAfterTheWarmUp) {
    warmUpDrawing(*gl.device);
    const size_t warmed = drawStates();
    EXPECT_GT(warmed, programs());
    for (bool mixedSizes : {false, true}) {
        for (int textures : {1, 2, 3, 5, 8, 12}) {
            drawGameFrame(textures, false, mixedSizes);
            EXPECT_EQ(drawStates(), warmed) << "a frame of sprites of " << textures << " pictures"
                                            << (mixedSizes ? " of mixed sizes" : " of one size");
        }
    }
}

// The warm-up in steps, as the loading screen's frames run it: each group drawn apart, with
// the device's states back after every step, and the whole drawn once it reports done.
TEST_F(DrawingWarmUpTest, InStepsItDrawsTheSameAsAtOnce) {
    using namespace plat;
    GraphicsDevice& device = *gl.device;
    DrawingWarmUp warmUp(device);
    int steps = 1;
    ASSERT_FALSE(warmUp.step());
    uint32_t blending = 0;
    device.getRenderState(D3DRS_ALPHABLENDENABLE, blending);
    EXPECT_EQ(blending, 1u);
    while (!warmUp.step()) ++steps;
    EXPECT_GT(steps, 8);
    EXPECT_TRUE(warmUp.done());
    EXPECT_TRUE(warmUp.step());
    const size_t stepped = drawStates();
    warmUpDrawing(device);
    EXPECT_EQ(drawStates(), stepped);
}

TEST_F(DrawingWarmUpTest, TheStatesItBorrowedAreBack) {
    using namespace plat;
    GraphicsDevice& device = *gl.device;
    float world[16] = {};
    for (int i = 0; i < 16; ++i) world[i] = float(i + 1);
    device.setTransform(D3DTS_WORLD, world);
    device.setRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
    device.setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device.setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    float view[16], projection[16];
    device.getTransform(D3DTS_VIEW, view);
    device.getTransform(D3DTS_PROJECTION, projection);
    warmUpDrawing(device);
    float after[16];
    device.getTransform(D3DTS_WORLD, after);
    EXPECT_EQ(std::memcmp(after, world, sizeof world), 0);
    device.getTransform(D3DTS_VIEW, after);
    EXPECT_EQ(std::memcmp(after, view, sizeof view), 0);
    device.getTransform(D3DTS_PROJECTION, after);
    EXPECT_EQ(std::memcmp(after, projection, sizeof projection), 0);
    uint32_t value = 0;
    device.getRenderState(D3DRS_TEXTUREFACTOR, value);
    EXPECT_EQ(value, 0x12345678u);
    device.getRenderState(D3DRS_ALPHABLENDENABLE, value);
    EXPECT_EQ(value, 1u);
    device.getTextureStageState(0, D3DTSS_COLOROP, value);
    EXPECT_EQ(value, uint32_t(D3DTOP_SELECTARG1));
    device.getTextureStageState(0, D3DTSS_ALPHAOP, value);
    EXPECT_EQ(value, uint32_t(D3DTOP_MODULATE));
}

// The software rasteriser reads the second byte of the draw records' size as a flag of the
// vertex stage it compiles: a batch of any length keeps it set, so that the stage the warm-up
// compiled serves every batch (a second one would be compiled in the middle of a game).
TEST_F(DrawingWarmUpTest, EveryBatchLengthUploadsItsRecordsWithTheSameVertexStageKey) {
    using namespace plat;
    GraphicsDevice& device = *gl.device;
    Vertex corners[4] = {};
    for (int i = 0; i < 4; ++i) corners[i].x = float(i & 1), corners[i].y = float(i >> 1), corners[i].colour = ~0u;
    std::unique_ptr<GraphicsVertexBuffer> buffer;
    ASSERT_EQ(device.createVertexBuffer(sizeof corners, D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, buffer),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, corners, sizeof corners);
    ASSERT_EQ(buffer->unlock(), D3D_OK);
    device.setStreamSource(0, buffer.get(), 0, sizeof(Vertex));
    // Each sprite moved by its own transform is a record of its own; 683 records are just
    // past 64 KiB, where the byte wraps to zero again.
    for (int sprites : {1, 2, 3, 7, 682, 683, 684}) {
        float world[16] = {};
        for (int i = 0; i < 4; ++i) world[i * 5] = 1.0f;
        for (int i = 0; i < sprites; ++i) {
            world[12] = float(i % 100);
            device.setTransform(D3DTS_WORLD, world);
            ASSERT_EQ(device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        }
        ASSERT_EQ(device.present(), D3D_OK);
        const size_t bytes = plat::testing::glDrawRecordBytes(device);
        EXPECT_GE(bytes, size_t(sprites) * 96u) << sprites << " sprites";
        EXPECT_NE((bytes >> 8) & 0xFF, 0u) << sprites << " sprites: " << bytes << " bytes";
    }
    device.setStreamSource(0, nullptr, 0, 0);
}

} // namespace drawing_warm_up_test
