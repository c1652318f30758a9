// Screenshots: the TGA alpha taken from a mask pass, the file type chosen by the name, and
// nothing written when the back buffer cannot be read.
#include <sys/stat.h>

#include "GraphicsTestFixture.h"
#include "base/Text.h"
#include "image/MemoryImageFile.h"
#include "render/FrameRoot.h"
#include "screen/Context.h"

namespace {

using Kind = plat::GfxCommand::Kind;

// Draws nothing; remembers whether the device was in its mask pass while asked to draw.
class MaskProbe : public FrameRoot {
public:
    void managedTick(double, double) override {}
    void managedRender() override {
        ++renders;
        sawMaskPass = qov->pQovGraphics->bAlphaMaskPass;
    }
    QovBase* rootObject() override { return nullptr; }
    int renders = 0;
    bool sawMaskPass = false;
};

// A screen that clears to a colour of its own before it draws.
class ClearingScreen : public FrameRoot {
public:
    void managedTick(double, double) override {}
    void managedRender() override { screen.render(); }
    QovBase* rootObject() override { return nullptr; }
    Context screen;
};

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class ScreenshotTest : public GraphicsTestFixture {
protected:
    void SetUp() override {
        scriptModes({{4, 2}});
        start("videoModeWidth=4\r\nvideoModeHeight=2\r\nbAllowLetterbox=No\r\n");
        folder = env.dataFolder();
    }
    std::string folder;
};

} // namespace

TEST_F(ScreenshotTest, TgaAlphaComesFromTheMaskAndScalesPartlyCoveredColours) {
    // Image and mask: the mask's red value becomes the alpha.
    recorder().captures.push_back(
        {0xFF102030u, 0xFF804020u, 0xFFFFFFFFu, 0xFF405060u, 0xFF010203u, 0xFF000000u, 0xFF7F7F7Fu, 0xFFC8C8C8u});
    recorder().captures.push_back(
        {0xFF800000u, 0xFF80FFFFu, 0xFF800000u, 0xFF000000u, 0xFFFF0000u, 0xFF010000u, 0xFFFE0000u, 0xFF400000u});
    MaskProbe screen;
    const std::string path = folder + "shot.tga";
    graphics().saveScreenshot(&screen, utf8ToWString(path));
    EXPECT_EQ(screen.renders, 1);
    EXPECT_TRUE(screen.sawMaskPass);
    EXPECT_FALSE(graphics().bAlphaMaskPass);
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_MODULATE);
    // The mask pass starts from opaque black.
    EXPECT_EQ(recorder().commandsOf(Kind::Clear).back()->b, 0xFF000000u);

    const std::string bytes = EngineTestEnvironment::readFile(path);
    MemoryImageFile::DecodedImage image;
    MemoryImageFile::loadTGA(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), false, image);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    const uint32_t expected[] = {
        0x801F3F5Fu, // a = 128: each channel x 255/128, truncated (16 -> 31, 32 -> 63, 48 -> 95)
        0x80FF7F3Fu, // 0x80 x 1.99 clamps at 255
        0x80FFFFFFu, //
        0x00405060u, // a = 0 keeps its colour
        0xFF010203u, // a = 255 keeps its colour
        0x01000000u, // a = 1: black stays black
        0xFE7F7F7Fu, // a = 254: 127 x 255/254 = 127.5 -> 127
        0x40FFFFFFu, // a = 64: 200 x 3.98 clamps
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(image.pixels[i].argb, expected[i]) << "pixel " << i;
}

TEST_F(ScreenshotTest, TheNameChoosesTheFileTypeExactlyAndAFailedCaptureWritesNothing) {
    graphics().saveScreenshot(nullptr, utf8ToWString(folder + "X.TGA"));
    EXPECT_FALSE(fileExists(folder + "X.TGA"));
    graphics().saveScreenshot(nullptr, utf8ToWString(folder + "shot.png"));
    EXPECT_FALSE(fileExists(folder + "shot.png"));

    graphics().saveScreenshot(nullptr, utf8ToWString(folder + "shot.bmp"));
    EXPECT_EQ(EngineTestEnvironment::readFile(folder + "shot.bmp").substr(0, 2), "BM");
    graphics().saveScreenshot(nullptr, utf8ToWString(folder + "crash.jpg"));
    EXPECT_EQ(EngineTestEnvironment::readFile(folder + "crash.jpg").substr(0, 2), "\xFF\xD8");

    // Mended: a capture that fails leaves no file of undefined pixels behind.
    recorder().failCaptures = true;
    for (const char* name : {"failed.tga", "failed.bmp", "failed.jpg"}) {
        graphics().saveScreenshot(nullptr, utf8ToWString(folder + name));
        EXPECT_FALSE(fileExists(folder + name)) << name;
    }
    // A mask that cannot be read writes no TGA either.
    recorder().failCaptures = false;
    recorder().captures.push_back(std::vector<uint32_t>(8, 0xFF112233u));
    recorder().captures.push_back({1, 2, 3}); // the wrong size: the read fails
    graphics().saveScreenshot(nullptr, utf8ToWString(folder + "nomask.tga"));
    EXPECT_FALSE(fileExists(folder + "nomask.tga"));
}

TEST_F(ScreenshotTest, AScreensOwnClearAddsNoOpacityInTheMaskPass) {
    recorder().captures.push_back(std::vector<uint32_t>(8, 0xFF400040u));
    recorder().captures.push_back(std::vector<uint32_t>(8, 0xFF000000u));
    ClearingScreen screen;
    screen.screen.clearColour = 0xFF400040u;
    const std::string path = folder + "clear.tga";
    graphics().saveScreenshot(&screen, utf8ToWString(path));
    EXPECT_EQ(recorder().commandsOf(Kind::Clear).back()->b, 0xFF000000u);
    const std::string bytes = EngineTestEnvironment::readFile(path);
    MemoryImageFile::DecodedImage image;
    MemoryImageFile::loadTGA(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), false, image);
    ASSERT_EQ(image.width, 4);
    EXPECT_EQ(image.pixels[0].argb, 0x00400040u); // its colour, not brightened fourfold
}
