// The drawing classes on the OpenGL backend (Mesa, no display): a grid of skins cut from an
// image in an archive built by the archive writer is drawn through Renderables, the frame is
// saved as a screenshot, and sampled pixels show each skin where it belongs; a tiled image
// drawn with bilinear filtering shows no seam where its tiles meet. Skipped only where no GL
// driver can start.
#include <cstdlib>

#include "FilesFixture.h"
#include "files/WadWriter.h"
#include "image/MemoryImageFile.h"
#include "plat/Graphics.h"
#include "plat/Window.h"
#include "plat/testing/WindowProbe.h"
#include "render/Renderable.h"
#include "render/SkinDescription.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

namespace {

constexpr uint32_t kGridWidth = 320;
constexpr uint32_t kGridHeight = 192;

class SkinGridDemoTest : public FilesFixture {
protected:
    void SetUp() override {
        using namespace plat;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kGridWidth, kGridHeight, gl, error)) {
            if (!gl.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        device = gl.device.get();
        device->setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->setSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        device->clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        settings.bSimulate256x256TextureHW = true;
        render_device::publish(device, &settings);
    }
    void TearDown() override { render_device::publish(nullptr, nullptr); }

    void addImage(WadWriter& wad, const WString& name, const MemoryImageFile& image, const SkinDescription& skins) {
        const std::string tgaPath = temp.path() + "/image.tga";
        MemoryImageFile copy(image.width, image.height);
        std::copy(image.pImageData.get(), image.pImageData.get() + image.width * image.height, copy.pImageData.get());
        ASSERT_TRUE(copy.saveTGA(u"image.tga"));
        const std::vector<uint8_t> tga = readBytes(tgaPath);
        wad.addFile(name, tga.data(), uint32_t(tga.size()));
        const std::vector<uint8_t> block = skins.toBytes();
        wad.addFile(name + u".ini.preload", block.data(), uint32_t(block.size()));
    }

    // The back buffer, 0xAARRGGBB rows top first.
    std::vector<uint32_t> capture() {
        using namespace plat;
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_EQ(device->captureBackBuffer(pixels, w, h), D3D_OK);
        EXPECT_EQ(w, kGridWidth);
        EXPECT_EQ(h, kGridHeight);
        return pixels;
    }
    // The pixel that shows world point (x, y).
    static uint32_t at(const std::vector<uint32_t>& pixels, float x, float y) {
        const int px = int(float(kGridWidth) / 2 + x), py = int(float(kGridHeight) / 2 - y);
        return pixels[size_t(py) * kGridWidth + size_t(px)] & 0xFFFFFFu;
    }

    plat::testing::WindowedGlDevice gl;
    plat::GraphicsDevice* device = nullptr;
    render_device::Settings settings;
};

TEST_F(SkinGridDemoTest, GridOfSkinsFromAnArchive) {
    using namespace plat;
    // A 64 x 64 sheet of four 32 x 32 pictures: red, green, blue and half-transparent white.
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    MemoryImageFile sheet(64, 64);
    SkinDescription skins = SkinDescription::wholeImage(64, 64, true);
    skins.rects.clear();
    for (int i = 0; i < 4; ++i) {
        const int left = (i % 2) * 32, top = (i / 2) * 32;
        skins.rects.push_back(SkinRect{left, top, 32, 32, 0, 0});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) sheet.pImageData[(top + y) * 64 + left + x] = UColor(colours[i]);
    }
    skins.header.count = 4;
    WadWriter wad(false);
    addImage(wad, u"gfx/sheet.tga", sheet, skins);
    ASSERT_TRUE(wad.write(u"demo.dat"));
    files().useWad(u"demo.dat");

    Texture texture(0, u"gfx/sheet.tga");
    ASSERT_EQ(texture.skins.size(), 4u);
    // Three rows of four sprites: skin (column + row) % 4, the last row tinted.
    std::vector<std::unique_ptr<Renderable>> sprites;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            auto sprite = std::make_unique<Renderable>();
            sprite->setSkin(texture.skins[size_t((column + row) % 4)].get());
            sprite->setPosition(-96.0f + 64.0f * float(column), 48.0f - 48.0f * float(row), 0.0f);
            if (row == 2) sprite->color = 0xFF808080u;
            sprites.push_back(std::move(sprite));
        }
    ASSERT_EQ(device->beginScene(), D3D_OK);
    for (auto& sprite : sprites) sprite->render();
    ASSERT_EQ(device->endScene(), D3D_OK);

    const std::vector<uint32_t> pixels = capture();
    ASSERT_EQ(pixels.size(), size_t(kGridWidth) * kGridHeight);
    // The screenshot is made by the test run, never stored with the sources.
    MemoryImageFile shot{int32_t(kGridWidth), int32_t(kGridHeight)};
    for (size_t i = 0; i < pixels.size(); ++i) shot.pImageData[i] = UColor(pixels[i] | 0xFF000000u);
    EXPECT_TRUE(shot.saveTGA(u"skin-grid.tga"));

    EXPECT_EQ(at(pixels, -96, 48), 0xFF0000u);
    EXPECT_EQ(at(pixels, -32, 48), 0x00FF00u);
    EXPECT_EQ(at(pixels, 32, 48), 0x0000FFu);
    EXPECT_EQ(at(pixels, -96, 0), 0x00FF00u);
    // Half-transparent white over black.
    const uint32_t white = at(pixels, 96, 48);
    EXPECT_NEAR(int(white & 0xFF), 0x80, 2);
    // The tint halves the red skin of the last row (column 2: skin (2 + 2) % 4 = 0).
    EXPECT_NEAR(int(at(pixels, 32, -48) >> 16), 0x80, 2);
    // Between the sprites the clear colour stays.
    EXPECT_EQ(at(pixels, -64, 48), 0u);
    EXPECT_EQ(at(pixels, -96, 24), 0u);
    // Sprites are 32 units wide: the first red column is at -112, the last at -81.
    EXPECT_EQ(at(pixels, -112, 48), 0xFF0000u);
    EXPECT_EQ(at(pixels, -80.5f, 48), 0xFF0000u);
    EXPECT_EQ(at(pixels, -113, 48), 0u);
}

TEST_F(SkinGridDemoTest, TiledImageShowsNoSeamUnderBilinearFiltering) {
    using namespace plat;
    // 300 x 100 with a smooth ramp: wider than one 256-pixel tile, so it splits at x = 254.
    MemoryImageFile ramp(300, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            const uint32_t level = uint32_t(x * 255 / 299);
            ramp.pImageData[y * 300 + x] = UColor(0xFF000000u | level << 16 | (255 - level) << 8 | 0x40);
        }
    WadWriter wad(false);
    addImage(wad, u"gfx/ramp.tga", ramp, SkinDescription::wholeImage(300, 100, true));
    ASSERT_TRUE(wad.write(u"ramp.dat"));
    files().useWad(u"ramp.dat");
    Texture texture(0, u"gfx/ramp.tga");
    ASSERT_NE(texture.tileHolder->firstChild, nullptr);

    device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    // Shifted by a fraction of a pixel, so every pixel samples between two texels.
    Renderable image;
    image.setSkin(texture.skins[0].get());
    image.setPosition(0.4f, 0.0f, 0.0f);
    image.setScaleXY(1.02f);
    ASSERT_EQ(device->beginScene(), D3D_OK);
    image.render();
    ASSERT_EQ(device->endScene(), D3D_OK);
    const std::vector<uint32_t> pixels = capture();
    ASSERT_FALSE(pixels.empty());
    // Along a row the red channel climbs smoothly; a seam would jump or dip.
    const int py = int(kGridHeight) / 2;
    int previous = -1;
    for (int px = 20; px < int(kGridWidth) - 20; ++px) {
        const int red = int((pixels[size_t(py) * kGridWidth + size_t(px)] >> 16) & 0xFF);
        if (previous >= 0) {
            EXPECT_GE(red, previous - 1) << "at x " << px;
            EXPECT_LE(red, previous + 3) << "at x " << px;
        }
        previous = red;
    }
}

} // namespace
