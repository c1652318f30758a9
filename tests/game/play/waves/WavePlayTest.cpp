// The scripted waves played to their ends in a solo game (server and client, the audit of both
// compared in the fixture's teardown): the test autopilot's volleys shoot the birds down as
// they come on screen, the banner shows the wave's number and title on the client, the wave
// ends by the controller's own test and the next wave starts, and a Clean sweep wave pays its
// bonus.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "base/Format.h"
#include "controller/Wave.h"
#include "fx/GameText.h"
#include "hud/ContextHud.h"
#include "language/TextIds.h"
#include "session/InstallGameplay.h"
#include "session/SoloRunCommand.h"

namespace {

struct PlayRow {
    int32_t index;
    int32_t title;
    bool cleanSweep;
};

void PrintTo(const PlayRow& row, std::ostream* os) { *os << "wave " << row.index; }

class WavePlayTest : public PlayFixture, public ::testing::WithParamInterface<PlayRow> {
protected:
    ContextHud* hudOf(GameController* game) { return static_cast<ContextHud*>(game->contextHud); }
};

TEST_P(WavePlayTest, PlaysToItsEndWithBannerAndBonus) {
    const PlayRow row = GetParam();
    // No ship for the birds to crash into: the ships' weapons and deaths are not this test's.
    gameHooks().createShip = nullptr;
    startGame(NetHost::GAME_LOCAL, row.index);
    // The banner shows from the wave's start for 3 s.
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 400));
    frames(4);
    ASSERT_NE(clientGame(), nullptr);
    ContextHud* hud = hudOf(clientGame());
    EXPECT_EQ(hud->messenger1.text, formatString(gameText(TXT_WAVEX), row.index + 1));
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
    const std::string next = "Wave is now " + std::to_string(row.index + 1);
    bool logged = false;
    for (const std::string& line : consoleLines) logged = logged || line.find(next) != std::string::npos;
    EXPECT_TRUE(logged) << next;
    EXPECT_EQ(serverGame()->medals.counts[30 + PlayerInfo::BONUS_CLEAN_SWEEP] - sweepsBefore, row.cleanSweep ? 1 : 0);
    frames(5);
    EXPECT_EQ(clientGame()->wave, row.index + 1);
}

INSTANTIATE_TEST_SUITE_P(PlanetZero, WavePlayTest,
                         ::testing::Values(PlayRow{0, TXT_WAVEFIRST, false}, PlayRow{1, TXT_WAVECLASSIC2X2D, false},
                                           PlayRow{2, TXT_WAVEBARRIERINTRODUCTION5, false},
                                           PlayRow{3, TXT_WAVEAMPHITHEATRE, false}, PlayRow{5, TXT_WAVESURFING, true},
                                           PlayRow{6, TXT_WAVEENEMYCAGES, false}, PlayRow{85, TXT_WAVEENEMYCAGES, false},
                                           PlayRow{7, TXT_WAVEBLACKHOLES, false}, PlayRow{98, TXT_WAVEBLACKHOLES, false},
                                           PlayRow{4, TXT_WAVESAFEBOXFLYBY, false}, 
                                           PlayRow{40, TXT_WAVEPILOTINTRODUCTION, false},
                                           PlayRow{28, TXT_WAVEMARCHINGCOLUMNS, false},
                                           PlayRow{60, TXT_WAVEMARCHINGU, false},
                                           PlayRow{63, TXT_WAVEUSHAPE, true},
                                           PlayRow{83, TXT_WAVEVERTICALFENCES, false},
                                           PlayRow{81, TXT_WAVESPHERESHIPS, true},
                                           PlayRow{48, TXT_WAVESPAWNERROW, true},
                                           PlayRow{23, TXT_WAVESPAWNERRANDOM, false},
                                           PlayRow{11, TXT_WAVESPAWNERINTRODUCTION, false},
                                           PlayRow{66, TXT_WAVESPAWNERCROSSING, false},
                                           PlayRow{97, TXT_WAVESPACEINVADERS, false},
                                           PlayRow{22, TXT_WAVESWIMMING5, true},
                                           PlayRow{80, TXT_WAVEQUADRANTREINFORCEMENTS, false},
                                           PlayRow{12, TXT_WAVESPLITCURTAINS, true},
                                           PlayRow{96, TXT_WAVESPLITCURTAINS, true},
                                           PlayRow{118, TXT_WAVESAFEBOXFINAL, false},
                                           PlayRow{68, TXT_WAVEWORMHOLE, false},
                                           PlayRow{8, TXT_WAVE2GRIDSPIN, false},
                                           PlayRow{116, TXT_WAVE2GRIDSPIN, false},
                                           PlayRow{113, TXT_WAVECLASSIC2X2D, false},
                                           PlayRow{26, TXT_WAVE4LANECROSSING, true},
                                           PlayRow{61, TXT_WAVE360CROSSING, true},
                                           PlayRow{92, TXT_WAVE3X3SQUARES, true},
                                           PlayRow{41, TXT_WAVE4ASTRONAUTS, false},
                                           PlayRow{65, TXT_WAVE4LANEHIGHWAY, true},
                                           PlayRow{10, TXT_WAVE2SQUARESWAP, false},
                                           PlayRow{13, TXT_WAVE4CYCLICGROUPS, false},
                                           PlayRow{88, TXT_WAVE4CYCLICGROUPS, false},
                                           PlayRow{43, TXT_WAVE5SAUCERS4VENDORS, false},
                                           PlayRow{18, TXT_WAVE360GRIDRIPPLE, false},
                                           PlayRow{95, TXT_WAVE360GRIDRIPPLE, false},
                                           PlayRow{45, TXT_WAVE4CARDINALDIRECTIONS, false},
                                           PlayRow{46, TXT_WAVE2CHAINGUNS, false},
                                           PlayRow{90, TXT_WAVE3DESCENDINGGROUPS, false},
                                           PlayRow{62, TXT_WAVE3CHAINGUNWEAVE, true},
                                           PlayRow{117, TXT_WAVE4CHAINGUNS, false},
                                           PlayRow{93, TXT_WAVECLASSIC2X2E, false},
                                           PlayRow{110, TXT_WAVECLASSIC2SQUARES, false},
                                           PlayRow{15, TXT_WAVEBOWKNOT, true},
                                           PlayRow{91, TXT_WAVEBOWKNOT, true},
                                           PlayRow{82, TXT_WAVEBOWKNOT2SIDED, true},
                                           PlayRow{67, TXT_WAVEBUBBLECHAIN, false},
                                           PlayRow{20, TXT_WAVEFLAG, false},
                                           PlayRow{16, TXT_WAVEFENCEROWS, false}, // shielded birds outlast the volleys: no sweep
                                           PlayRow{115, TXT_WAVECONCENTRICTRIANGLES, false},
                                           PlayRow{86, TXT_WAVEFLOWERS, false},
                                           PlayRow{42, TXT_WAVECENTIPEDE, true},
                                           PlayRow{47, TXT_WAVECORNFIREWORKS, false},
                                           PlayRow{21, TXT_WAVECHAINGUNINTRODUCTION, false},
                                           PlayRow{112, TXT_WAVEHIGHWAYFROMQUILLET4, false},
                                           PlayRow{25, TXT_WAVEINFINITY8, false},
                                           PlayRow{27, TXT_WAVEFOOTBALLKICK, true},
                                           PlayRow{111, TXT_WAVEFOOTBALLKICK, true},
                                           PlayRow{87, TXT_WAVEFROMCOVERTOCOVER, false},
                                           PlayRow{17, TXT_WAVECORNSUN1, false}),
                         [](const ::testing::TestParamInfo<PlayRow>& info) {
                             return "Wave" + std::to_string(info.param.index);
                         });

// The boss waves of the second series: each builds its boss (two for wave 89) and ends when
// the volleys have beaten it.
INSTANTIATE_TEST_SUITE_P(BossWaves, WavePlayTest,
                         ::testing::Values(PlayRow{19, TXT_WAVEBOSSSPECIALFORCES, false},
                                           PlayRow{29, TXT_WAVEBOSSSPECIALNEEDS, false},
                                           PlayRow{49, TXT_WAVEBOSSHENPEROR, false},
                                           PlayRow{89, TXT_WAVEBOSSSPECIALBOTH, false},
                                           PlayRow{99, TXT_WAVEBOSSCRABV2A, false}),
                         [](const ::testing::TestParamInfo<PlayRow>& info) {
                             return "Wave" + std::to_string(info.param.index);
                         });

class SoloRunWavesTest : public PlayFixture {};

TEST_F(SoloRunWavesTest, TheAutopilotPlaysTheFirstWavesInLockstep) {
    gameHooks().createShip = nullptr; // no ship to crash: the game is not lost on the way
    std::string out, err;
    EXPECT_EQ(runSoloCommand({"--size", "800x480", "--frame-time", "0.05", "--wave", "0", "--waves", "2",
                              "--autopilot"},
                             makeGameRoot, out, err),
              0)
        << err;
    EXPECT_NE(out.find("in lockstep, at wave 2"), std::string::npos) << out;
    out.clear();
    err.clear();
    EXPECT_EQ(runSoloCommand({"--size", "800x480", "--frame-time", "0.05", "--wave", "0", "--waves", "1", "--frames",
                              "100"},
                             makeGameRoot, out, err),
              1)
        << "without the autopilot the first wave is not over in 5 s";
    EXPECT_NE(err.find("1 waves were not played within 100 frames"), std::string::npos) << err;
}

} // namespace
