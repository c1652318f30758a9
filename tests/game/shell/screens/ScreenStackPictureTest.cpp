// Two stacked screens and a message box over them, drawn through the OpenGL backend (SDL's
// offscreen driver, or x11 on the private virtual display of the drawing tests): only the top
// screen is drawn, the box shows its panel over the screen beneath, and popping the box and
// then the top screen brings back what lies below. Checked at sampled pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "screens/ContextManager.h"
#include "screens/ContextMessageBox.h"

namespace {

constexpr uint32_t kStackWidth = 800;
constexpr uint32_t kStackHeight = 480;

class ScreenStackPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kStackWidth, kStackHeight, gl, error)) {
            if (!gl.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        previousList_ = ObjectList::current();
        ObjectList::setCurrent(&objects_);
        render_device::publish(gl.device.get(), &settings_);
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&engine_);
    }
    void TearDown() override {
        if (!gl.device) return;
        manager.reset();
        ScreenEngine::install(previousEngine_);
        render_device::publish(nullptr, nullptr);
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
        ObjectList::setCurrent(previousList_);
    }

    // One engine frame of the stack: tick, then the whole picture drawn anew.
    std::vector<uint32_t> frame() {
        manager->managedTick(0.0, 0.0);
        gl.device->clear(plat::D3DCLEAR_TARGET, 0xFF7F7F7Fu, 1.0f, 0); // grey: nothing drawn
        gl.device->beginScene();
        manager->managedRender();
        gl.device->endScene();
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_EQ(gl.device->captureBackBuffer(pixels, w, h), plat::D3D_OK);
        EXPECT_EQ(w, kStackWidth);
        EXPECT_EQ(h, kStackHeight);
        return pixels;
    }
    // The pixel at a point of the screens' coordinates (origin in the middle, y up), RGB.
    static uint32_t at(const std::vector<uint32_t>& picture, int x, int y) {
        const size_t column = size_t(int(kStackWidth / 2) + x), row = size_t(int(kStackHeight / 2) - y);
        return picture.at(row * kStackWidth + column) & 0xFFFFFFu;
    }
    static bool near(uint32_t a, uint32_t b) {
        for (int shift : {16, 8, 0}) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d < -3 || d > 3) return false;
        }
        return true;
    }

    plat::testing::WindowedGlDevice gl;
    std::unique_ptr<ContextManager> manager;

private:
    ObjectList objects_;
    ObjectList* previousList_ = nullptr;
    render_device::Settings settings_;
    FixedScreenEngine engine_{0.02};
    ScreenEngine* previousEngine_ = nullptr;
};

} // namespace

TEST_F(ScreenStackPictureTest, TwoStackedScreensWithAMessageBoxDrawnAndPopped) {
    manager = std::make_unique<ContextManager>();
    auto* below = new Context();
    below->clearColour = 0xff000000u;
    below->deleteOnPop = true;
    auto* top = new Context();
    top->clearColour = 0xff001030u;
    top->deleteOnPop = true;
    manager->pushContext(below);
    manager->pushContext(top);

    std::vector<uint32_t> picture = frame();
    EXPECT_EQ(at(picture, 0, 0), 0x001030u) << "only the top screen is drawn";
    EXPECT_EQ(at(picture, -399, 239), 0x001030u);

    auto* box = new ContextMessageBox();
    box->firstCaption = u"OK";
    box->build(); // one button and no text: 330 x 50, with the panel's margin 430 x 150
    EXPECT_EQ(box->boxWidth, 330.0f);
    EXPECT_EQ(box->boxHeight, 50.0f);
    manager->pushContext(box);
    frame(); // the box becomes the top
    picture = frame();
    // The panel (0xe0202840) over the top screen, which the box draws beneath itself.
    EXPECT_TRUE(near(at(picture, 0, 0), 0x1c253eu)) << std::hex << at(picture, 0, 0);
    EXPECT_TRUE(near(at(picture, 200, 60), 0x1c253eu)) << std::hex << at(picture, 200, 60);
    EXPECT_EQ(at(picture, 230, 0), 0x001030u) << "outside the panel";
    EXPECT_EQ(at(picture, 0, 90), 0x001030u);

    box->closing = true;
    picture = frame();
    EXPECT_EQ(at(picture, 0, 0), 0x001030u) << "the box is gone";

    top->closing = true;
    picture = frame();
    EXPECT_EQ(at(picture, 0, 0), 0x000000u) << "the screen below is back";
    EXPECT_EQ(at(picture, 399, -239), 0x000000u);
}
