// The program's wiring: after it no hook that a lower layer calls upward is empty, and each
// hook does its job on the loaded game (the forgotten high-score row, the high scores after a
// lost game, the matched player's map), and the game object's services are installed.
#include <gtest/gtest.h>

#include "LoadedFrontendFixture.h"
#include "ProgramHooks.h"
#include "controller/GameHooks.h"
#include "frontend/ContextHighscores.h"
#include "input/QovInput.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "persistence/ProfileManager.h"
#include "plat/KeyCodes.h"
#include "render/Skin.h"
#include "scene/WorldMap.h"
#include "services/GameServices.h"

namespace {

class ProgramHooksTest : public LoadedFrontendFixture {
protected:
    void TearDown() override {
        ProfileManager::currentProfileChangedHook = nullptr;
        ContextNetManager::highscoresMaker = nullptr;
        ContextNetManager::worldMapMaker = nullptr;
        ServerListener::rootMaker = nullptr;
        ServerListener::systemMessage = nullptr;
        LoadedFrontendFixture::TearDown();
    }
};

} // namespace

TEST_F(ProgramHooksTest, NoHookIsLeftEmptyAndEachDoesItsJob) {
    installProgramHooks();
    ASSERT_NE(ProfileManager::currentProfileChangedHook, nullptr);
    ASSERT_NE(ContextNetManager::highscoresMaker, nullptr);
    ASSERT_NE(ContextNetManager::worldMapMaker, nullptr);
    ASSERT_NE(ServerListener::rootMaker, nullptr);
    ASSERT_NE(ServerListener::systemMessage, nullptr);

    // The game object's services are installed while it lives, and the gameplay reads the
    // player's settings and profile through them.
    ASSERT_EQ(GameServices::installed(), &gameServices());
    EXPECT_EQ(gameServices().configuration(), &config());
    EXPECT_EQ(gameServices().currentProfile(), &global->profiles.getCurrentProfile());
    ASSERT_NE(gameHooks().createBackground, nullptr);
    ASSERT_NE(gameHooks().createHud, nullptr);

    // The game's tips name keys as the key bindings do; a code outside the table has no name.
    ASSERT_NE(gameHooks().keyName, nullptr);
    const QovInput* input = QovInput::installed();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->keyNames[plat::DIK_UP].empty());
    EXPECT_EQ(gameHooks().keyName(plat::DIK_UP), input->keyNames[plat::DIK_UP]);
    EXPECT_EQ(gameHooks().keyName(-1), WString());
    EXPECT_EQ(gameHooks().keyName(QovInput::kKeyCodeCount), WString());

    global->lastHighscoreIndex = 3;
    ProfileManager::currentProfileChangedHook();
    EXPECT_EQ(global->lastHighscoreIndex, -1);

    // The matched player's place: the map below the messages at a quarter of its size, the pin
    // a quarter of the map's width right of its centre for (1, 0, 0).
    const float place[3] = {1.0f, 0.0f, 0.0f};
    Renderable* made = ContextNetManager::worldMapMaker(place);
    auto* map = dynamic_cast<WorldMap*>(made);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->position.y, -140.0f);
    EXPECT_EQ(map->scale.x, 0.25f);
    EXPECT_NEAR(map->pushpin->position.x, map->pSkin->width / 4.0f * 0.25f, 0.01f);
    made->destroy();

    Context* highscores = ContextNetManager::highscoresMaker();
    ASSERT_NE(dynamic_cast<ContextHighscores*>(highscores), nullptr);
    EXPECT_EQ(push(highscores), highscores);
}
