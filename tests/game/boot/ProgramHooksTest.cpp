// The program's wiring: after it no hook that a lower layer calls upward is empty, and each
// hook does its job on the loaded game (the forgotten high-score row, the high scores after a
// lost game, the matched player's map), and the game object's services are installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GlobalGame.h"
#include "LoadedFrontendFixture.h"
#include "ProgramHooks.h"
#include "controller/GameHooks.h"
#include "core/Console.h"
#include "enemies/Vevezev.h"
#include "frontend/ContextHighscores.h"
#include "global/Global.h"
#include "graphics/QovGraphics.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "overlay/OverlayStack.h"
#include "persistence/ProfileManager.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/WorldMap.h"
#include "services/GameServices.h"

namespace {

// The static hook slots of the program's classes (the engine's and the game's headers): their
// names as the headers' check below finds them, and whether each is filled now.
std::vector<std::pair<std::string, bool>> staticHookSlots() {
    return {
        {"OverlayStack::buildSequence", OverlayStack::buildSequence != nullptr},
        {"VevezevEggDropper::eggSpawner", VevezevEggDropper::eggSpawner != nullptr},
        {"ProfileManager::currentProfileChangedHook", ProfileManager::currentProfileChangedHook != nullptr},
        {"ServerListener::rootMaker", ServerListener::rootMaker != nullptr},
        {"ServerListener::systemMessage", ServerListener::systemMessage != nullptr},
        {"ServerListener::beforeTick", ServerListener::beforeTick != nullptr},
        {"ContextNetManager::highscoresMaker", ContextNetManager::highscoresMaker != nullptr},
        {"ContextNetManager::worldMapMaker", ContextNetManager::worldMapMaker != nullptr},
        {"ContextNetManager::afterRolesTick", ContextNetManager::afterRolesTick != nullptr},
        {"Console::gameCommand", Console::gameCommand != nullptr},
        {"GlobalGame::mainMenuMaker", GlobalGame::mainMenuMaker != nullptr},
        {"Global::loaderFactory", Global::loaderFactory != nullptr},
        {"Texture::madeAtUse", Texture::madeAtUse != nullptr},
        {"QovGraphics::afterPresent", QovGraphics::afterPresent != nullptr},
    };
}

class ProgramHooksTest : public LoadedFrontendFixture {
protected:
    // The program's installers fill the gameplay's hook table for good: the tests that run
    // after these get it back as it was.
    void SetUp() override {
        savedHooks_ = gameHooks();
        LoadedFrontendFixture::SetUp();
    }
    void TearDown() override {
        gameHooks() = savedHooks_;
        ProfileManager::currentProfileChangedHook = nullptr;
        ContextNetManager::highscoresMaker = nullptr;
        ContextNetManager::worldMapMaker = nullptr;
        ServerListener::rootMaker = nullptr;
        ServerListener::systemMessage = nullptr;
        LoadedFrontendFixture::TearDown();
    }

private:
    GameHooks savedHooks_;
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

// Every hook slot the program's installers leave null is named, unless it is on this list of
// slots allowed to stay null, each with its reason.
TEST_F(ProgramHooksTest, TheInstallersLeaveNoHookSlotNullButTheAllowedOnes) {
    installProgramHooks();
    const GameHooks& h = gameHooks();
#define QOV_HOOK_SLOT(slot) {#slot, h.slot != nullptr}
    const std::pair<const char*, bool> gameSlots[] = {
        QOV_HOOK_SLOT(createBackground),   QOV_HOOK_SLOT(createHud),       QOV_HOOK_SLOT(createStoryOverlay),
        QOV_HOOK_SLOT(spawnAtom),          QOV_HOOK_SLOT(spawnGift),       QOV_HOOK_SLOT(loadLevel),
        QOV_HOOK_SLOT(keyHit),             QOV_HOOK_SLOT(keyReleased),     QOV_HOOK_SLOT(debugEnabled),
        QOV_HOOK_SLOT(stateEntered),       QOV_HOOK_SLOT(consoleLine),
        QOV_HOOK_SLOT(createPauseOverlay), QOV_HOOK_SLOT(createChatEntry), QOV_HOOK_SLOT(createShip),
        QOV_HOOK_SLOT(highscoreEntered),   QOV_HOOK_SLOT(paintRecord),     QOV_HOOK_SLOT(pointerPosition),
        QOV_HOOK_SLOT(showBonusNotice),    QOV_HOOK_SLOT(shipLost),        QOV_HOOK_SLOT(shipBack),
    };
#undef QOV_HOOK_SLOT
    // Every slot of GameHooks is in the table above: its pointers and the one flag.
    static_assert(sizeof(GameHooks) == (std::size(gameSlots) + 1) * sizeof(void*),
                  "a GameHooks slot is missing from this test's table");
    const std::vector<std::pair<std::string, bool>> staticSlots = staticHookSlots();
    const std::set<std::string> allowedNull = {
        // Seams for tests, whose null is the program's own way: the engine's keys and debug
        // lock, no further console sink, no probe of states, the game's loading screen and
        // main menu.
        "keyHit",
        "keyReleased",
        "debugEnabled",
        "consoleLine",
        "stateEntered",
        "Global::loaderFactory",
        "GlobalGame::mainMenuMaker",
        // Only with the end-to-end tests' command-line switches (--test-autopilot,
        // --test-pictures-at-losses, --test-audit, --test-frame-log; the frame log names the
        // pictures made at their first use).
        "Texture::madeAtUse",
        "ServerListener::beforeTick",
        "ContextNetManager::afterRolesTick",
        "QovGraphics::afterPresent",
        "shipLost",
        "shipBack",
    };
    std::vector<std::string> leftNull;
    for (const auto& [name, filled] : gameSlots)
        if (!filled && !allowedNull.count(name)) leftNull.push_back(name);
    for (const auto& [name, filled] : staticSlots)
        if (!filled && !allowedNull.count(name)) leftNull.push_back(name);
    EXPECT_EQ(leftNull, std::vector<std::string>()) << "hook slots the program leaves empty";
}

// Every static hook slot that the engine's and the game's headers declare (a static pointer to a
// function, written out or through an alias of one) is on the list above, so that no slot can
// be left out of the check of what the installers fill.
TEST(ProgramHookSlots, EverySlotTheHeadersDeclareIsChecked) {
    static const std::regex classLine(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
    static const std::regex aliasLine(R"(^\s*using\s+(\w+)\s*=[^;]*\(\s*\*\s*\)\s*\()");
    static const std::regex pointerSlot(R"(^\s*static\s+(?:inline\s+)?[^=;()]*\(\s*\*\s*(\w+)\s*\)\s*\()");
    static const std::regex aliasSlot(R"(^\s*static\s+(?:inline\s+)?(\w+)\s+(\w+)\s*[;=])");
    std::set<std::string> listed;
    for (const auto& [name, filled] : staticHookSlots()) listed.insert(name.substr(name.rfind(':') + 1));
    std::vector<std::string> unlisted;
    size_t headers = 0;
    for (const char* top : {"engine", "game"}) {
        const std::filesystem::path root = std::filesystem::path(QOV_SOURCE_DIR) / top;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            ++headers;
            std::ifstream in(entry.path());
            std::string line, owner;
            std::set<std::string> aliases;
            std::smatch m;
            while (std::getline(in, line)) {
                if (std::regex_search(line, m, classLine)) owner = m[1];
                if (std::regex_search(line, m, aliasLine)) aliases.insert(m[1]);
                std::string slot;
                if (std::regex_search(line, m, pointerSlot))
                    slot = m[1];
                else if (std::regex_search(line, m, aliasSlot) && aliases.count(m[1]))
                    slot = m[2];
                if (!slot.empty() && !listed.count(slot)) unlisted.push_back(owner + "::" + slot);
            }
        }
    }
    EXPECT_GT(headers, 500u) << "the source tree was not found at " << QOV_SOURCE_DIR;
    EXPECT_EQ(unlisted, std::vector<std::string>()) << "static hook slots missing from staticHookSlots()";
}
