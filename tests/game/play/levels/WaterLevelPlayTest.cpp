// The underwater planet's waves played on its generated level in a solo game (the audit of
// server and client compared in the fixture's teardown): the level is read on both sides, the
// camera travels the rail and stops at the wave-start nodes, the triggers of each wave's section
// fire in order on both sides and spawn the section's birds, and each wave ends once the
// autopilot has shot them down and the camera has reached the next section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "base/Text.h"
#include "enemies/Enemy.h"
#include "fx/WarningStrip.h"
#include "hud/ContextHud.h"
#include "levels/EditorLevel.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/file/LevelLoader.h"
#include "overlay/OverlayStack.h"
#include "waves/WavePlanetLevel.h"

namespace {

std::vector<int32_t> firedUIDs(GameController* game) {
    std::vector<int32_t> uids;
    auto* level = game ? dynamic_cast<EditorLevel*>(game->level.get()) : nullptr;
    if (!level) return uids;
    for (BasicLink* c = level->triggerList->firstChild; c; c = c->next) {
        auto* trigger = static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c));
        if (trigger->bFired) uids.push_back(trigger->editorObjectUID);
    }
    return uids;
}

// The live enemies a role holds, by UID, with their places.
std::map<int32_t, V3> liveEnemiesOf(NetRole& role) {
    std::map<int32_t, V3> out;
    for (const auto& [uid, object] : role.objectMap)
        if (auto* e = dynamic_cast<Enemy*>(object); e && !e->bDeleted) out[uid] = e->position;
    return out;
}

template <class T> int countIn(QovBase* layer) {
    int n = 0;
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (dynamic_cast<T*>(static_cast<QovBase*>(c))) ++n;
    return n;
}

class WaterLevelPlayTest : public PlayFixture {
protected:
    StandinDataFolder data_;
};

TEST_F(WaterLevelPlayTest, WavesThirtyToThirtyEightPlayOnTheLevelInLockstep) {
    autopilot = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 30);
    // The triggers each wave fired, in the order they fired (a wave's start clears them all).
    std::vector<std::vector<int32_t>> firedPerWave(9);
    std::vector<int32_t> firedBefore;
    for (int i = 0; i < 20000 && serverGame()->wave < 39; ++i) {
        frame();
        GameController* s = serverGame();
        const std::vector<int32_t> fired = firedUIDs(s);
        for (int32_t uid : fired)
            if (std::find(firedBefore.begin(), firedBefore.end(), uid) == firedBefore.end() && s->wave >= 30)
                firedPerWave[size_t(s->wave - 30)].push_back(uid);
        firedBefore = fired;
    }
    ASSERT_EQ(serverGame()->wave, 39);
    frames(5);
    auto* serverLevel = dynamic_cast<EditorLevel*>(serverGame()->level.get());
    auto* clientLevel = dynamic_cast<EditorLevel*>(clientGame()->level.get());
    ASSERT_NE(serverLevel, nullptr);
    ASSERT_NE(clientLevel, nullptr);
    EXPECT_EQ(serverLevel->planet, 3);
    EXPECT_NE(dynamic_cast<WavePlanetLevel*>(serverGame()->currentWave), nullptr);
    // Each wave fired its section's triggers in rail order: the chickens, the school, on the
    // fourth section the ship's word, and on the third, fifth and seventh their hazard's.
    for (size_t k = 0; k < firedPerWave.size(); ++k) {
        const float start = serverLevel->railNode(serverLevel->findCameraRailNodeByKey(int32_t(k)))->railDistance;
        const float end = serverLevel->railNode(serverLevel->findCameraRailNodeByKey(int32_t(k) + 1))->railDistance;
        std::vector<int32_t> expected;
        for (BasicLink* c = serverLevel->triggerList->firstChild; c; c = c->next) {
            auto* trigger = static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c));
            if (trigger->railActivationLength >= start && trigger->railActivationLength < end)
                expected.push_back(trigger->editorObjectUID);
        }
        EXPECT_EQ(expected.size(), k == 2 || k == 3 || k == 4 || k == 6 ? 3u : 2u) << "wave " << 30 + k;
        EXPECT_EQ(firedPerWave[k], expected) << "wave " << 30 + k;
    }
    EXPECT_EQ(firedUIDs(serverGame()), firedUIDs(clientGame()));
}

// Without volleys the first wave's chickens stay (the school that swims through the ship's line
// of fire falls to its shots): the camera brakes to a stop at the next section's
// node and waits there, the wave goes on, and a client that joins meanwhile (on a screen of
// another size) reads the level too. Once the birds are shot down the camera travels on and
// the next wave starts.
TEST_F(WaterLevelPlayTest, TheCameraWaitsAtTheNextSectionUntilTheWaveIsShotDown) {
    invincibleShips = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 30);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    // The first trigger's safe-zone ring: on the client only, a local effect.
    for (int i = 0; i < 400 && firedUIDs(clientGame()).empty(); ++i) frame();
    EXPECT_EQ(countIn<SafeZoneStrip>(clientGame()->underEnemyLayer), 1);
    EXPECT_EQ(countIn<SafeZoneStrip>(serverGame()->underEnemyLayer), 0);
    frames(300);
    GameController* s = serverGame();
    auto* level = dynamic_cast<EditorLevel*>(s->level.get());
    ASSERT_NE(level, nullptr);
    const RailNode* next = level->railNode(level->findCameraRailNodeByKey(1));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(s->wave, 30);
    EXPECT_EQ(s->state, GameController::STATE_WAVE_RUNNING);
    EXPECT_FLOAT_EQ(s->railSpeed, 0.0f);
    // Held at most one unit past the node, without arriving there while the wave runs.
    EXPECT_EQ(s->railNode, level->findCameraRailNodeByKey(0));
    EXPECT_LE(s->railDistance, next->railDistance + 1.0f);
    EXPECT_GT(s->railDistance, next->railDistance - 20.0f);
    EXPECT_EQ(firedUIDs(s).size(), 2u);

    late = join();
    frames(60);
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    EXPECT_NE(dynamic_cast<EditorLevel*>(joined->level.get()), nullptr);
    EXPECT_EQ(joined->wave, 30);

    for (int i = 0; i < 2000 && serverGame()->wave == 30; ++i) {
        if (i % 2 == 0) testAutopilotVolley(server, 600);
        frame();
    }
    EXPECT_EQ(serverGame()->wave, 31);
    EXPECT_GE(serverGame()->railDistance, next->railDistance);

    // The next section's triggers fire on the joiner as on the server, and its birds fly where
    // the first client's do (both take the server's calls in the same frames).
    for (int i = 0; i < 1200 && firedUIDs(serverGame()).size() < 2; ++i) frame();
    frames(40);
    ASSERT_EQ(firedUIDs(serverGame()).size(), 2u);
    EXPECT_EQ(firedUIDs(joined), firedUIDs(serverGame()));
    const std::map<int32_t, V3> first = liveEnemiesOf(*client), joiner = liveEnemiesOf(*late);
    EXPECT_FALSE(first.empty());
    ASSERT_EQ(joiner.size(), first.size());
    for (const auto& [uid, at] : first) {
        const auto it = joiner.find(uid);
        ASSERT_NE(it, joiner.end()) << uid;
        EXPECT_NEAR(it->second.x, at.x, 2.0f) << uid;
        EXPECT_NEAR(it->second.y, at.y, 2.0f) << uid;
    }
}

} // namespace

// A saved edit of the underwater level that the reader refuses is not played as no level at
// all: the planet plays its own level, the console names the refused file and why, and the
// player reads it on the HUD.
TEST_F(WaterLevelPlayTest, ARefusedEditedLevelGivesWayToTheProgramsOwnAndThePlayerIsTold) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qov-refused-edit";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "water.lev", std::ios::binary) << "not a level at all";
    const std::string refused = (folder / "water.lev").string();
    editedLevelsFolder = utf8ToWString(folder.string() + "/");
    startGame(NetHost::GAME_LOCAL, 30);
    frames(40);
    editedLevelsFolder.clear();
    std::filesystem::remove_all(folder);
    for (GameController* game : {serverGame(), clientGame()}) {
        auto* level = game ? dynamic_cast<EditorLevel*>(game->level.get()) : nullptr;
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->planet, 3);
        EXPECT_GT(level->triggerList->countChildren(), 0); // the program's own, with its waves
    }
    int named = 0;
    for (const std::string& line : consoleLines)
        if (line.find("Edited level " + refused + " refused: ") != std::string::npos &&
            line.find("damaged") != std::string::npos && line.find("./levels/water.lev") != std::string::npos)
            ++named;
    EXPECT_EQ(named, 2) << "each side reads and refuses its own copy";
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->messenger9.text.find(u"The edited level water.lev is refused"), WString::npos)
        << testUtf8(hud->messenger9.text);
    auto* serverHud = dynamic_cast<ContextHud*>(serverGame()->contextHud);
    if (serverHud) {
        EXPECT_TRUE(serverHud->messenger9.text.empty()) << "told once, where the game is shown";
    }
}

// The notice of a refused edit is read in play: the planet's story (here one scene of ten
// seconds standing in for the mission overview) holds the HUD with the rest of the game, and
// the tip the planet's introduction shows on the same line waits until the notice has gone.
TEST_F(WaterLevelPlayTest, ARefusedEditedLevelsNoticeStaysForEightSecondsOfPlayAndTheTipWaitsForIt) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qov-refused-edit-notice";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "water.lev", std::ios::binary) << "not a level at all";
    editedLevelsFolder = utf8ToWString(folder.string() + "/");
    void (*const story)(OverlayStack&, int32_t) = OverlayStack::buildSequence;
    OverlayStack::buildSequence = [](OverlayStack& stack, int32_t) {
        auto* overview = new Context();
        overview->endTime = 10.0;
        stack.append(overview);
    };
    stories = true;
    startGame(NetHost::GAME_LOCAL, 30);
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    const WString notice = u"The edited level water.lev is refused";
    auto noticeShown = [&] { return hud->messenger9.text.rfind(notice, 0) == 0; };
    auto covered = [&] { return rootOf(*client)->contextOverlay != nullptr; };
    int coveredFrames = 0, shownFrames = 0;
    for (int i = 0; i < 400 && (coveredFrames == 0 || covered()); ++i) {
        frame();
        if (!covered()) continue;
        ++coveredFrames;
        EXPECT_TRUE(noticeShown()) << testUtf8(hud->messenger9.text);
    }
    EXPECT_GE(coveredFrames * kFrame, 9.5);
    for (int i = 0; i < 400 && noticeShown(); ++i) {
        frame();
        ++shownFrames;
    }
    OverlayStack::buildSequence = story;
    editedLevelsFolder.clear();
    std::filesystem::remove_all(folder);
    EXPECT_NEAR(shownFrames * kFrame, 8.0, 0.3);
    EXPECT_NE(hud->messenger9.text.find(u"Avoid the ocean floor"), WString::npos) << testUtf8(hud->messenger9.text);
}
