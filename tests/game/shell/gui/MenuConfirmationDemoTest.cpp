// A main menu of push buttons on the game object's screen stack, driven frame by frame with
// scripted mouse input and drawn on the recording backend: the button that asks first pushes
// the YES/NO message box with its framed panel and two buttons over the menu; a click on NO
// closes it and nothing happens, a click on YES closes it and the button's click fires; the
// mute box applies the game's configuration. The pictures are checked by the draws that
// reached the recording device, and once more at sampled pixels of an OpenGL picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GuiGameFixture.h"
#include "GlobalGame.h"
#include "gui/AudioCheckBox.h"
#include "gui/MenuButton.h"
#include "image/MemoryImageFile.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "plat/Audio.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/RenderDevice.h"
#include "screens/ContextManager.h"
#include "screens/ContextMenu.h"
#include "screens/ContextMessageBox.h"

namespace {

// The main menu: three buttons an item spacing apart, the last one asking before it quits,
// and below them a check box that mutes the game's sound.
class DemoMenu : public ContextMenu {
public:
    DemoMenu() {
        deleteOnPop = true;
        closeOnEscape = false;
        const char16_t* captions[] = {u"Play", u"Options", u"Quit"};
        for (int k = 0; k < 3; ++k) {
            buttons[k] = new MenuButton(0.0f, float(-k * itemSpacing), 0.0f, captions[k], u"");
            addItem(buttons[k]);
        }
        buttons[2]->confirmText = qov->pLanguage->get(TXT_CONFIRM);
        mute = new AudioCheckBox(0.0f, float(-3 * itemSpacing), 0.0f, &theGlobal->config.bMuteAudio, u"Mute", u"");
        addItem(mute);
    }
    MenuButton* buttons[3] = {};
    AudioCheckBox* mute = nullptr;
};

DemoMenu* theMenu = nullptr;
uint32_t theMenuClear = 0; // the clear colour of the next menu made

class MenuConfirmationDemoTest : public GuiGameFixture {
protected:
    void SetUp() override {
        GuiGameFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        engine->pLanguage->setLanguage(0);
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            theMenu = new DemoMenu();
            theMenu->clearColour = theMenuClear;
            return theMenu;
        };
        startGame();
        ASSERT_EQ(top(), theMenu);
    }
    void TearDown() override {
        theMenu = nullptr;
        theMenuClear = 0;
        GuiGameFixture::TearDown();
    }

    // Draw calls of the picture just recorded that used a texture's page.
    int drawsWith(const WString& textureName) {
        const uint32_t handle = textureHandle(texture(textureName));
        int n = 0;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == handle) ++n;
        return n;
    }
    ContextMessageBox* shownBox() const { return dynamic_cast<ContextMessageBox*>(top()); }
};

// The same menu drawn through the OpenGL backend (SDL's offscreen driver, or x11 on the
// private virtual display of the drawing tests), with solid art: checked at sampled pixels.
class MenuConfirmationPictureTest : public MenuConfirmationDemoTest {
protected:
    static constexpr uint32_t kMenuColour = 0x000040u;
    static constexpr uint32_t kPanelColour = 0x30a030u;
    static constexpr uint32_t kButtonColour = 0xc0c0c0u;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(800, 480, gl, error)) {
            if (!gl.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        render_device::publish(gl.device.get(), &settings_);
        theMenuClear = 0xff000000u | kMenuColour;
        MenuConfirmationDemoTest::SetUp();
        if (HasFatalFailure()) return;
        paint(u"gui-game-panel", kPanelColour);
        paint(u"gui-game-button", kButtonColour);
        for (const char16_t* name : {u"fontTiny", u"fontSmall", u"fontMedium", u"fontLarge"})
            paintPage(static_cast<Quad*>(fontNamed(name)->getSymbol(u'A')->pBaseQuad)->texture, 0xffffffu);
    }
    void TearDown() override {
        if (!gl.device) return;
        MenuConfirmationDemoTest::TearDown();
        render_device::publish(nullptr, nullptr);
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
    }
    void paint(const WString& name, uint32_t rgb) { paintPage(texture(name), rgb); }
    static void paintPage(Texture* page, uint32_t rgb) {
        MemoryImageFile* image = page->getSavedSourceData();
        for (int i = 0; i < image->width * image->height; ++i) image->pImageData[i] = UColor(0xff000000u | rgb);
        page->copyImageData(image);
    }
    void draw() override {
        gl.device->clear(plat::D3DCLEAR_TARGET, 0xFF7F7F7Fu, 1.0f, 0);
        gl.device->beginScene();
        global->contextManager->managedRender();
        gl.device->endScene();
        uint32_t w = 0, h = 0;
        ASSERT_EQ(gl.device->captureBackBuffer(picture, w, h), plat::D3D_OK);
    }
    // The pixel at a point of the screen (origin in the middle, y up), RGB.
    uint32_t at(int x, int y) const { return picture.at(size_t(240 - y) * 800 + size_t(400 + x)) & 0xFFFFFFu; }

    plat::testing::WindowedGlDevice gl;
    std::vector<uint32_t> picture;

private:
    render_device::Settings settings_;
};

} // namespace

TEST_F(MenuConfirmationDemoTest, TheQuitButtonAsksThroughTheMessageBoxAndFiresOnlyOnYes) {
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(theMenu);
    ASSERT_EQ(global->contextManager->getTop(), theMenu);
    const int menuButtonDraws = drawsWith(u"gui-game-button");
    EXPECT_GT(menuButtonDraws, 0);
    EXPECT_EQ(drawsWith(u"gui-game-panel"), 0);

    // A plain button clicks at once.
    clickAt({0.0f, -float(theMenu->itemSpacing), 0.0f});
    EXPECT_TRUE(theMenu->buttons[1]->bClicked);
    EXPECT_EQ(global->contextManager->getTop(), theMenu);

    for (int32_t answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "YES" : "NO");
        MenuButton* quit = theMenu->buttons[2];
        clickAt(quit->position);
        EXPECT_FALSE(quit->bClicked);
        ContextMessageBox* box = shownBox();
        ASSERT_TRUE(box) << "the confirmation box is the top screen";
        EXPECT_EQ(box->message, WString(qov->pLanguage->get(TXT_CONFIRM)));
        auto* yes = dynamic_cast<MenuButton*>(box->firstButton);
        auto* no = dynamic_cast<MenuButton*>(box->secondButton);
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->caption, WString(qov->pLanguage->get(TXT_YES)));
        EXPECT_EQ(no->caption, WString(qov->pLanguage->get(TXT_NO)));
        // The box draws the menu beneath, then its panel and its own two buttons.
        EXPECT_GT(drawsWith(u"gui-game-panel"), 0);
        EXPECT_GT(drawsWith(u"gui-game-button"), menuButtonDraws);

        clickAt((answer == 0 ? yes : no)->position);
        EXPECT_EQ(global->contextManager->getTop(), theMenu) << "the box closed";
        EXPECT_EQ(drawsWith(u"gui-game-panel"), 0);
        EXPECT_EQ(quit->bClicked, answer == 0);
        EXPECT_EQ(quit->confirmAnswer, answer == 0 ? -1 : 1);
    }

    // The check box applies the game's configuration at once: the sound goes silent.
    global->config.bMuteAudio = false;
    global->applyConfiguration(-1, -1);
    ASSERT_NE(plat::audio::getConfig(plat::audio::kConfigSampleVolume), 0u);
    clickAt(theMenu->mute->position);
    EXPECT_TRUE(global->config.bMuteAudio);
    EXPECT_EQ(plat::audio::getConfig(plat::audio::kConfigSampleVolume), 0u);
}

TEST_F(MenuConfirmationPictureTest, TheConfirmationBoxIsDrawnOverTheMenuUntilItIsAnswered) {
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(theMenu);
    EXPECT_EQ(at(-200, 60), kMenuColour) << std::hex << at(-200, 60);
    EXPECT_NE(at(100, -100), kMenuColour) << "the Quit button's frame";

    MenuButton* quit = theMenu->buttons[2];
    clickAt(quit->position);
    ContextMessageBox* box = shownBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(at(-200, 60), kPanelColour) << std::hex << at(-200, 60);
    EXPECT_EQ(at(-300, 60), kMenuColour) << "beside the panel the menu shows";

    clickAt(box->firstButton ? static_cast<MenuButton*>(box->firstButton)->position : V3());
    EXPECT_EQ(global->contextManager->getTop(), theMenu);
    EXPECT_TRUE(quit->bClicked);
    EXPECT_EQ(at(-200, 60), kMenuColour) << "the box is gone";
}
