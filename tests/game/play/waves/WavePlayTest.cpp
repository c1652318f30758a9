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
    if (index < 0) GTEST_SKIP() << "the wave table no longer plays this class and variant";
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

INSTANTIATE_TEST_SUITE_P(
    PlanetZero, WavePlayTest,
    ::testing::Values(
        PlayRow{ids::WaveFirst, 0, TXT_WAVEFIRST, false}, PlayRow{ids::WaveClassic2x2D, 0, TXT_WAVECLASSIC2X2D, false},
        PlayRow{ids::WaveBarrierIntroduction5, 0, TXT_WAVEBARRIERINTRODUCTION5, false},
        PlayRow{ids::WaveAmphitheatre, 0, TXT_WAVEAMPHITHEATRE, false},
        PlayRow{ids::WaveSurfing, 0, TXT_WAVESURFING, true}, PlayRow{ids::WaveEnemyCages, 0, TXT_WAVEENEMYCAGES, false},
        PlayRow{ids::WaveEnemyCages, 1, TXT_WAVEENEMYCAGES, false},
        PlayRow{ids::WaveBlackHoles, 0, TXT_WAVEBLACKHOLES, false},
        PlayRow{ids::WaveBlackHoles, 1, TXT_WAVEBLACKHOLES, false},
        PlayRow{ids::WaveSafeboxFlyby, 0, TXT_WAVESAFEBOXFLYBY, false},
        PlayRow{ids::WavePilotIntroduction, 0, TXT_WAVEPILOTINTRODUCTION, false},
        PlayRow{ids::WaveMarchingColumns, 0, TXT_WAVEMARCHINGCOLUMNS, false},
        PlayRow{ids::WaveMarchingU, 0, TXT_WAVEMARCHINGU, false}, PlayRow{ids::WaveUShape, 0, TXT_WAVEUSHAPE, true},
        PlayRow{ids::WaveVerticalFences, 0, TXT_WAVEVERTICALFENCES, false},
        PlayRow{ids::WaveSphereShips, 0, TXT_WAVESPHERESHIPS, true},
        PlayRow{ids::WaveSpawnerRow, 0, TXT_WAVESPAWNERROW, true},
        PlayRow{ids::WaveSpawnerRandom, 0, TXT_WAVESPAWNERRANDOM, false},
        PlayRow{ids::WaveSpawnerIntroduction, 0, TXT_WAVESPAWNERINTRODUCTION, false},
        PlayRow{ids::WaveSpawnerCrossing, 0, TXT_WAVESPAWNERCROSSING, false},
        PlayRow{ids::WaveTribute, 0, TXT_WAVESPACEINVADERS, false},
        PlayRow{ids::WaveSwimming5, 0, TXT_WAVESWIMMING5, true},
        PlayRow{ids::WaveQuadrantReinforcements, 0, TXT_WAVEQUADRANTREINFORCEMENTS, false},
        PlayRow{ids::WaveSplitCurtains, 0, TXT_WAVESPLITCURTAINS, true},
        PlayRow{ids::WaveSplitCurtains, 1, TXT_WAVESPLITCURTAINS, true},
        PlayRow{ids::WaveSafeboxFinal, 0, TXT_WAVESAFEBOXFINAL, false},
        PlayRow{ids::WaveWormhole, 0, TXT_WAVEWORMHOLE, false},
        PlayRow{ids::Wave2GridSpin, 0, TXT_WAVE2GRIDSPIN, false},
        PlayRow{ids::Wave2GridSpin, 1, TXT_WAVE2GRIDSPIN, false},
        PlayRow{ids::WaveClassic2x2D, 1, TXT_WAVECLASSIC2X2D, false},
        PlayRow{ids::Wave4LaneCrossing, 0, TXT_WAVE4LANECROSSING, true},
        PlayRow{ids::Wave360Crossing, 0, TXT_WAVE360CROSSING, true},
        PlayRow{ids::Wave3x3Squares, 0, TXT_WAVE3X3SQUARES, true},
        PlayRow{ids::Wave4Astronauts, 0, TXT_WAVE4ASTRONAUTS, false},
        PlayRow{ids::Wave4LaneHighway, 0, TXT_WAVE4LANEHIGHWAY, true},
        PlayRow{ids::Wave2SquareSwap, 0, TXT_WAVE2SQUARESWAP, false},
        PlayRow{ids::Wave4CyclicGroups, 0, TXT_WAVE4CYCLICGROUPS, false},
        PlayRow{ids::Wave4CyclicGroups, 1, TXT_WAVE4CYCLICGROUPS, false},
        PlayRow{ids::Wave5Saucers4Vendors, 0, TXT_WAVE5SAUCERS4VENDORS, false},
        PlayRow{ids::Wave360GridRipple, 0, TXT_WAVE360GRIDRIPPLE, false},
        PlayRow{ids::Wave360GridRipple, 1, TXT_WAVE360GRIDRIPPLE, false},
        PlayRow{ids::Wave4CardinalDirections, 0, TXT_WAVE4CARDINALDIRECTIONS, false},
        PlayRow{ids::Wave2Chainguns, 0, TXT_WAVE2CHAINGUNS, false},
        PlayRow{ids::Wave3DescendingGroups, 0, TXT_WAVE3DESCENDINGGROUPS, false},
        PlayRow{ids::Wave3ChaingunWeave, 0, TXT_WAVE3CHAINGUNWEAVE, true},
        PlayRow{ids::Wave4Chainguns, 0, TXT_WAVE4CHAINGUNS, false},
        PlayRow{ids::WaveClassic2x2E, 0, TXT_WAVECLASSIC2X2E, false},
        PlayRow{ids::WaveClassic2Squares, 0, TXT_WAVECLASSIC2SQUARES, false},
        PlayRow{ids::WaveBowknot, 0, TXT_WAVEBOWKNOT, true}, PlayRow{ids::WaveBowknot, 1, TXT_WAVEBOWKNOT, true},
        PlayRow{ids::WaveBowknot2Sided, 0, TXT_WAVEBOWKNOT2SIDED, true},
        PlayRow{ids::WaveBubbleChain, 0, TXT_WAVEBUBBLECHAIN, false}, PlayRow{ids::WaveFlag, 0, TXT_WAVEFLAG, false},
        PlayRow{ids::WaveFenceRows, 0, TXT_WAVEFENCEROWS, false}, // shielded birds outlast the volleys: no sweep
        PlayRow{ids::WaveConcentricTriangles, 0, TXT_WAVECONCENTRICTRIANGLES, false},
        PlayRow{ids::WaveFlowers, 0, TXT_WAVEFLOWERS, false}, PlayRow{ids::WaveCentipede, 0, TXT_WAVECENTIPEDE, true},
        PlayRow{ids::WaveCornFireworks, 0, TXT_WAVECORNFIREWORKS, false},
        PlayRow{ids::WaveChaingunIntroduction, 0, TXT_WAVECHAINGUNINTRODUCTION, false},
        PlayRow{ids::WaveHighwayFromQuillet4, 0, TXT_WAVEHIGHWAYFROMQUILLET4, false},
        PlayRow{ids::WaveInfinity8, 0, TXT_WAVEINFINITY8, false},
        PlayRow{ids::WaveFootballKick, 0, TXT_WAVEFOOTBALLKICK, true},
        PlayRow{ids::WaveFootballKick, 1, TXT_WAVEFOOTBALLKICK, true},
        PlayRow{ids::WaveFromCoverToCover, 0, TXT_WAVEFROMCOVERTOCOVER, false},
        PlayRow{ids::WaveCornSun, 0, TXT_WAVECORNSUN1, false}),
    rowName);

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
