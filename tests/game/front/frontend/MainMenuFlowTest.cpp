// The game's main menu on the game object's screen stack, started from the stand-in data set:
// it lies under the start-up screens, saves the user data on its first activation and on every
// return to it, opens the credits and the options, and the options' language change asks for
// a restart into the language selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GlobalGame.h"
#include "LoadedGameFixture.h"
#include "app/ProgramLoop.h"
#include "career/GameMainMenu.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextNetworkWizard1.h"
#include "frontend/ContextOptions.h"
#include "frontend/PlayerItem.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "screens/ContextManager.h"
#include "screens/ContextMenuBackground.h"
#include "screens/ContextSnow.h"
#include "screens/ContextTextScroller.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"
#include "util/Version.h"

namespace {

class MainMenuFlowTest : public LoadedGameFixture {
protected:
    void SetUp() override {
        LoadedGameFixture::SetUp();
        qov->singleLanguage = -1;
        // A named player: no name entry over the menu.
        loadGame([](GlobalGame& game) { game.profiles.createProfile(u"Tester"); });
    }
    void TearDown() override {
        LoadedGameFixture::TearDown();
        bRestartRequested = false;
    }

    int saves() const {
        const auto lines = log();
        return int(std::count(lines.begin(), lines.end(), "Global::saveUserData(): Saving."));
    }
};

} // namespace

TEST_F(MainMenuFlowTest, TheMenuLiesUnderTheStartUpScreensAndSavesOnEveryReturn) {
    const int before = saves();
    // Skip the splash and the title.
    for (int frame = 0; frame < 10 && !dynamic_cast<GameMainMenu*>(top()); ++frame) {
        top()->closing = true;
        tick();
    }
    auto* menu = dynamic_cast<GameMainMenu*>(top());
    ASSERT_NE(menu, nullptr);
    tick();
    EXPECT_EQ(saves(), before + 1) << "the first activation saves";
    EXPECT_TRUE(menu->deleteOnPop);
    EXPECT_TRUE(menu->confirmOnEscape);
    EXPECT_EQ(menu->underlay, global->backgroundContext);
    EXPECT_EQ(menu->overlay, global->snowContext);
    EXPECT_NE(global->backgroundContext->firstChild, nullptr) << "the starfield";
    EXPECT_NE(global->snowContext->firstChild, nullptr) << "the snow field";

    // The credits: pushed on a click, returning from them saves once.
    menu->creditsButton->bClicked = true;
    tick(2);
    auto* credits = dynamic_cast<ContextCredits*>(top());
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(menu->creditsButton->bClicked);
    EXPECT_TRUE(credits->closeOnFire);
    EXPECT_EQ(credits->underlay, global->backgroundContext);
    credits->closing = true;
    tick(2);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(saves(), before + 2);

    // The options; their language change restarts the program into the language selection.
    menu->optionsButton->bClicked = true;
    tick(2);
    auto* options = dynamic_cast<ContextOptions*>(top());
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->languageButton, nullptr);
    // The network set-up's chain begins at its wizard's first page, in the row below Sound.
    EXPECT_EQ(options->networkWizardButton->caption, GameServices::text(TXT_NETWORKWIZARDDOTS));
    EXPECT_EQ(options->networkWizardButton->position.y, -100.0f);
    options->networkWizardButton->bClicked = true;
    tick(2);
    auto* wizard = dynamic_cast<ContextNetworkWizard1*>(top());
    ASSERT_NE(wizard, nullptr);
    wizard->closing = true;
    tick(2);
    ASSERT_EQ(top(), options);
    const int32_t savesAfterWizard = saves();
    tick();
    EXPECT_FALSE(bRestartRequested);
    options->languageButton->bClicked = true;
    tick();
    EXPECT_TRUE(bRestartRequested);
    EXPECT_EQ(qov->defaultLanguage, -1);
    options->closing = true;
    tick(2);
    EXPECT_EQ(saves(), savesAfterWizard + 1);
}

TEST_F(MainMenuFlowTest, TheCreditsShowTheVersionLineAndCloseThemselvesOnceTheLastLineHasScrolledAway) {
    qov->hq2x = 2;
    ContextCredits credits;
    auto* version = dynamic_cast<TextRenderable*>(credits.firstChild);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->flags, 0x28u);
    EXPECT_EQ(version->text, getVersionString() + u" 2x");
    EXPECT_FLOAT_EQ(version->position.x, 396.0f);
    EXPECT_FLOAT_EQ(version->position.y, -238.0f);
    ASSERT_NE(credits.scroller->content->firstChild, nullptr);
    // The roll moves 20 units a second; make it fast instead of waiting minutes.
    credits.scroller->velocity.y = 20000.0f;
    setFrameTime(0.02);
    for (int frame = 0; frame < 200 && !credits.closing; ++frame) credits.managedTick(0.0, 0.02);
    EXPECT_EQ(credits.scroller->content->firstChild, nullptr);
    EXPECT_TRUE(credits.closing);
}
