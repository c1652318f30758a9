// A main menu of push buttons on the game object's screen stack, driven frame by frame with
// scripted mouse input and drawn on the recording backend: the button that asks first pushes
// the YES/NO message box with its framed panel and two buttons over the menu; a click on NO
// closes it and nothing happens, a click on YES closes it and the button's click fires; the
// mute box applies the game's configuration. The pictures are checked by the draws that
// reached the device.
#include <gtest/gtest.h>

#include <memory>

#include "GuiFixture.h"
#include "global/GlobalGame.h"
#include "gui/AudioCheckBox.h"
#include "gui/MenuButton.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "plat/Audio.h"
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

class MenuConfirmationDemoTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        engine->pLanguage->setLanguage(0);
        Global::loaderFactory = nullptr;
        GlobalGame::mainMenuMaker = [](Global&) -> Context* { return theMenu = new DemoMenu(); };
        global = std::make_unique<GlobalGame>();
        global->fontTiny = fontNamed(u"fontTiny");
        global->fontSmall = fontNamed(u"fontSmall");
        global->fontMedium = fontNamed(u"fontMedium");
        global->fontLarge = fontNamed(u"fontLarge");
        global->initPreLoader(); // no loading screen: straight to the main menu
    }
    void TearDown() override {
        global.reset();
        theMenu = nullptr;
        GlobalGame::mainMenuMaker = nullptr;
        GuiFixture::TearDown();
    }

    // One program frame: the scripted input, the stack's tick, the picture recorded.
    void frame() {
        pollFrame(0.0625);
        ContextManager& manager = *global->contextManager;
        time_ += 0.0625;
        manager.managedTick(time_, 0.0625);
        plat::GraphicsRecorder::get().commands.clear();
        manager.managedRender();
    }
    // Moves the pointer onto a point of the screen, presses and releases there.
    void clickAt(V3 at) {
        const int pass = script().currentPass();
        script().mouseMove(pass, wx(at.x), wy(at.y));
        script().mouseButtonDown(pass + 2, wx(at.x), wy(at.y), 0);
        script().mouseButtonUp(pass + 3, wx(at.x), wy(at.y), 0);
        for (int i = 0; i < 5; ++i) frame();
    }
    // Draw calls of the picture just recorded that used a texture's page.
    int drawsWith(const WString& textureName) {
        const uint32_t handle = textureHandle(texture(textureName));
        int n = 0;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == handle) ++n;
        return n;
    }
    ContextMessageBox* shownBox() const { return dynamic_cast<ContextMessageBox*>(global->contextManager->getTop()); }

    std::unique_ptr<GlobalGame> global;
    double time_ = 0.0;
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
