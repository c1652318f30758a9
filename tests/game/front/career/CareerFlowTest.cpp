// The road into a game over the stand-in data set with the program's wiring: the main menu's
// Start game, the career menu, the mission start and the match-making screen, whose server
// plays the game in this process with the choices the profile holds; when the game's screen
// goes, the career menu is on top again.
#include <gtest/gtest.h>

#include "LoadedGameFixture.h"
#include "ProgramHooks.h"
#include "career/ContextCareer.h"
#include "career/ContextFlyMission.h"
#include "career/GameMainMenu.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "gui/MenuButton.h"
#include "net/NetHost.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "persistence/ProfileManager.h"

namespace {

class CareerFlowTest : public LoadedGameFixture {
protected:
    void SetUp() override {
        LoadedGameFixture::SetUp();
        savedHooks_ = gameHooks();
        installProgramHooks();
        qov->singleLanguage = -1;
        loadGame([](GlobalGame& game) {
            game.profiles.createProfile(u"Tester");
            ProfileData& profile = game.profiles.getCurrentProfile();
            profile.highestPlanet = 5;
            profile.difficulty = 2;
        });
    }
    void TearDown() override {
        LoadedGameFixture::TearDown();
        ProfileManager::currentProfileChangedHook = nullptr;
        ContextNetManager::highscoresMaker = nullptr;
        ContextNetManager::worldMapMaker = nullptr;
        ServerListener::rootMaker = nullptr;
        ServerListener::systemMessage = nullptr;
        gameHooks() = savedHooks_;
    }
    // Frames of the stack with the game clock running along.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            env.clock->advanceSeconds(0.02);
            tick();
        }
    }
    template <class Screen> Screen* click(MenuButton* button) {
        button->bClicked = true;
        play(2);
        return dynamic_cast<Screen*>(top());
    }

    GameHooks savedHooks_;
};

TEST_F(CareerFlowTest, StartGameLeadsIntoAGameWithTheChosenDifficultyAndChapter) {
    for (int frame = 0; frame < 10 && !dynamic_cast<GameMainMenu*>(top()); ++frame) {
        top()->closing = true;
        tick();
    }
    auto* menu = dynamic_cast<GameMainMenu*>(top());
    ASSERT_NE(menu, nullptr);
    tick();
    auto* career = click<ContextCareer>(menu->startButton);
    ASSERT_NE(career, nullptr);
    auto* mission = click<ContextFlyMission>(career->flyMissionButton);
    ASSERT_NE(mission, nullptr);
    ProfileData& profile = global->profiles.getCurrentProfile();
    EXPECT_EQ(profile.difficulty, 1) << "the hardest is not unlocked";
    EXPECT_EQ(mission->missionMode, 1) << "nothing saved to continue";
    profile.startPlanet = 3; // as the spin box stores it

    auto* manager = click<ContextNetManager>(mission->nextButton);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameType, NetHost::GAME_LOCAL);
    ASSERT_NE(manager->server, nullptr);
    // The program's servers play the game, which reads the choices from the profile.
    auto* root = dynamic_cast<MyRootObject*>(manager->server->root);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->gameController, nullptr);
    EXPECT_EQ(root->gameController->difficulty, 1);
    EXPECT_EQ(root->gameController->wave, 20) << "chapter 3 begins at wave 20";

    manager->closing = true;
    play(3);
    EXPECT_EQ(top(), career) << "the career menu is on top again after the game";
}

} // namespace
