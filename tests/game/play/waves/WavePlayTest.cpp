// The scripted waves played to their ends in a solo game (server and client, the audit of both
// compared in the fixture's teardown): the test autopilot's volleys shoot the birds down as
// they come on screen, the banner shows the wave's number and title on the client, the wave
// ends by the controller's own test and the next wave starts, and a Clean sweep wave pays its
// bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "WaveRows.h"
#include "base/Format.h"
#include "controller/Wave.h"
#include "fx/GameText.h"
#include "hud/ContextHud.h"
#include "language/TextIds.h"
#include "session/InstallGameplay.h"
#include "session/SoloRunCommand.h"
#include "world/ClassIdsWaves.h"

namespace {

namespace ids = class_ids;

// A wave by its class and variant, played at the first index of the table that has it.
struct PlayRow {
    uint32_t classID;
    int32_t variant;
    int32_t title;
    bool cleanSweep;
    int32_t index() const { return waveIndexOf(classID, variant); }
};

void PrintTo(const PlayRow& row, std::ostream* os) { *os << "wave " << row.index(); }

std::string rowName(const ::testing::TestParamInfo<PlayRow>& info) {
    const int32_t index = info.param.index();
    if (index >= 0) return "Wave" + std::to_string(index);
    std::ostringstream out;
    out << "NotInTheTable" << std::hex << info.param.classID << "V" << info.param.variant;
    return out.str();
}

// Waves whose enemies outlast the volleys, so that the Clean sweep is never paid here: the fence
// rows' shielded birds.
bool outlastsTheVolleys(uint32_t classID) { return classID == ids::WaveFenceRows; }

// Every scripted wave of the table, in each variant the table plays, in the kinds' order (the
// table's first-play order): its class's title and Clean sweep flag. The level waves play their
// levels (their own tests), the bosses below. A kind whose class the table no longer plays
// (a new wave took its row) has one row, which names it.
std::vector<PlayRow> scriptedRows() {
    std::vector<PlayRow> rows;
    for (const WaveKind& kind : waveKinds()) {
        const uint32_t id = kind.classID;
        if (kind.boss || id == ids::WavePlanetLevel || id == ids::WavePlanetMusic || id == ids::WavePlanetLevelMixed)
            continue;
        const bool sweep = kind.cleanSweep && !outlastsTheVolleys(kind.classID);
        std::vector<int32_t> variants;
        for (int32_t i = 0; i < kWaveCount; ++i)
            if (kWaveTable[i].classID == kind.classID &&
                std::find(variants.begin(), variants.end(), kWaveTable[i].variant) == variants.end())
                variants.push_back(kWaveTable[i].variant);
        if (variants.empty()) variants.push_back(0);
        for (int32_t variant : variants) rows.push_back({kind.classID, variant, kind.title, sweep});
    }
    return rows;
}

// Every boss wave of the table but the Henterprise's, whose own tests fight it (the volleys
// here cannot reach it at its edge): its class's title, never swept.
std::vector<PlayRow> bossRows() {
    std::vector<PlayRow> rows;
    for (int32_t index : bossWaveIndices()) {
        const uint32_t id = kWaveTable[index].classID;
        if (id == ids::WaveBossHenterpriseA || id == ids::WaveBossHenterpriseB || id == ids::WaveBossHenterpriseC)
            continue;
        rows.push_back({id, kWaveTable[index].variant, waveKindOf(id)->title, false});
    }
    return rows;
}

class WavePlayTest : public PlayFixture, public ::testing::WithParamInterface<PlayRow> {
protected:
    ContextHud* hudOf(GameController* game) { return static_cast<ContextHud*>(game->contextHud); }
};

TEST_P(WavePlayTest, PlaysToItsEndWithBannerAndBonus) {
    const PlayRow row = GetParam();
    const int32_t index = row.index();
    if (index < 0) GTEST_SKIP() << waveGoneLine(row.classID, row.variant);
    // No ship for the birds to crash into: the ships' weapons and deaths are not this test's.
    gameHooks().createShip = nullptr;
    startGame(NetHost::GAME_LOCAL, index);
    // The banner shows from the wave's start for 3 s.
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 400));
    frames(4);
    ASSERT_NE(clientGame(), nullptr);
    ContextHud* hud = hudOf(clientGame());
    EXPECT_EQ(hud->messenger1.text, formatString(gameText(TXT_WAVEX), index + 1));
    EXPECT_EQ(hud->messenger2.text, gameText(row.title));
    // Counted before the script builds its first enemies.
    const int32_t enemiesAtStart = serverGame()->waveStats.enemiesSpawned;
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_CREATE, 200));

    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 40));
    const int32_t sweepsBefore = serverGame()->medals.counts[30 + PlayerInfo::BONUS_CLEAN_SWEEP];
    bool ended = false;
    int32_t spawned = 0, killed = 0;
    for (int i = 0; i < 4000 && !ended; ++i) {
        if (i % 2 == 0) testAutopilotVolley(server, 600);
        spawned = serverGame()->waveStats.enemiesSpawned;
        killed = serverGame()->waveStats.enemiesKilled;
        const size_t seen = serverStates.size();
        frame();
        for (size_t k = seen; k < serverStates.size(); ++k)
            if (serverStates[k] == GameController::STATE_WAVE_END) ended = true;
    }
    ASSERT_TRUE(ended) << "the wave ends by the controller's own test";
    EXPECT_GT(spawned, enemiesAtStart) << "the script made enemies";
    if (row.cleanSweep) {
        EXPECT_EQ(killed, spawned) << "every enemy was shot down";
    }
    const std::string next = "Wave is now " + std::to_string(index + 1);
    bool logged = false;
    for (const std::string& line : consoleLines) logged = logged || line.find(next) != std::string::npos;
    EXPECT_TRUE(logged) << next;
    EXPECT_EQ(serverGame()->medals.counts[30 + PlayerInfo::BONUS_CLEAN_SWEEP] - sweepsBefore, row.cleanSweep ? 1 : 0);
    frames(5);
    EXPECT_EQ(clientGame()->wave, index + 1);
    // Each side logs the players' scores once the wave's awards are paid: the record's score,
    // alike on both sides.
    std::string expected;
    for (PlayerInfo* player : rootOf(*client)->players(true))
        expected += (expected.empty() ? "Scores: player " : ", player ") + std::to_string(player->playerNumber) + " " +
                    std::to_string(player->score);
    for (const char* side : {"S       ", "     C  "})
        EXPECT_EQ(std::count(consoleLines.begin(), consoleLines.end(),
                             side + std::string("GameController::local_onStateChange |   ") + expected),
                  1)
            << side << expected;
}

INSTANTIATE_TEST_SUITE_P(ScriptedWaves, WavePlayTest, ::testing::ValuesIn(scriptedRows()), rowName);

// The boss waves: each builds its boss (two for the pair) and ends when the volleys have
// beaten it.
INSTANTIATE_TEST_SUITE_P(BossWaves, WavePlayTest, ::testing::ValuesIn(bossRows()), rowName);

class SoloRunWavesTest : public PlayFixture {};

TEST_F(SoloRunWavesTest, TheAutopilotPlaysTheFirstWavesInLockstep) {
    gameHooks().createShip = nullptr; // no ship to crash: the game is not lost on the way
    std::string out, err;
    EXPECT_EQ(
        runSoloCommand({"--size", "800x480", "--frame-time", "0.05", "--wave", "0", "--waves", "2", "--autopilot"},
                       makeGameRoot, out, err),
        0)
        << err;
    EXPECT_NE(out.find("in lockstep, at wave 2"), std::string::npos) << out;
    out.clear();
    err.clear();
    EXPECT_EQ(
        runSoloCommand({"--size", "800x480", "--frame-time", "0.05", "--wave", "0", "--waves", "1", "--frames", "100"},
                       makeGameRoot, out, err),
        1)
        << "without the autopilot the first wave is not over in 5 s";
    EXPECT_NE(err.find("1 waves were not played within 100 frames"), std::string::npos) << err;
}

} // namespace
