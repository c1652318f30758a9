// The end of a solo game and its saved games, played in the session (server and client in one
// process, both sharing the one profile and settings): medals and their thresholds, what a lost
// and a won game write into the profile and the high scores (once, by the server), a wave
// save continued at its wave, and saved games that cannot describe a game discarded whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "StorySkip.h"
#include "base/Text.h"
#include "bosses/henterprise/BossHenterpriseC.h"
#include "controller/MedalTally.h"
#include "hud/ContextHud.h"
#include "object/RoleClientScope.h"
#include "persistence/SavegameSnapshot.h"
#include "wire/Packet.h"

namespace {

using GC = GameController;

// What the message line says of a saved game that could not be read and is kept at `kept`,
// then how the game goes on (said after the last such notice).
constexpr const char* kNewMission = "A new mission begins.";
constexpr const char* kFromStarSystem = "The mission restarts from the last star system you reached.";
WString keptNotice(const std::string& kept, const std::string& next = "") {
    return u"The saved game could not be read.|It is kept as|" + utf8ToWString(kept) +
           (next.empty() ? WString() : u"|" + utf8ToWString(next));
}

class EndOfGameTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        storeUtf8Field(profile->name, sizeof profile->name, u"Ace");
        profile->difficulty = 1;
    }

    // Runs server code as the server's own (not a client's) body would.
    void onServer(const std::function<void(GameController*)>& body) {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        body(serverGame());
    }
    void loseTheGame() {
        onServer([&](GameController*) { rootOf(*server)->players().at(0)->setLives(0); });
        ASSERT_TRUE(runUntilState(GC::STATE_FINISHED, 4000));
        frames(3);
    }
    int32_t countRowsWithScore(int32_t score) {
        return int32_t(std::count_if(std::begin(config->highscores), std::end(config->highscores),
                                     [score](const auto& e) { return e.score == score; }));
    }
    const auto* rowWithScore(int32_t score) {
        for (const auto& e : config->highscores)
            if (e.score == score) return &e;
        return static_cast<decltype(&config->highscores[0])>(nullptr);
    }

    // The controller's part of a saved game as the game writes it, with fields to spoil.
    struct Save {
        int32_t wave = 0, planet = 0, waveInPlanet = 0, difficulty = 0, cheats = 0;
        MedalTally medals;
        Stats planetStats{}, gameStats{};
        int32_t score = 0, powerLevel = 0, lives = 3;
        bool trailingByte = false;
    };
    static Save saveAt(int32_t wave) {
        Save s;
        s.wave = wave;
        s.planet = wave / 10;
        s.waveInPlanet = wave % 10;
        s.difficulty = 2;
        s.planetStats.reset();
        s.gameStats.reset();
        s.gameStats.wavesFlown = wave;
        return s;
    }
    void write(int32_t type, Save s) {
        std::unique_ptr<Packet> p = newSavegameSnapshot();
        float progress = 0.0f;
        bool flag = false;
        p->doInt(s.wave);
        p->doInt(s.planet);
        p->doInt(s.waveInPlanet);
        p->doInt(s.difficulty);
        p->doFloat(progress);
        p->doFloat(progress);
        p->doInt(s.cheats);
        for (int i = 0; i < GC::UNLOCKABLE_COUNT; ++i) p->doBool(flag);
        MedalTally atStart;
        p->doBytes(&atStart, int32_t(sizeof atStart));
        p->doBytes(&s.medals, int32_t(sizeof s.medals));
        if (type == 0) {
            p->doBytes(&s.planetStats, int32_t(sizeof s.planetStats));
            p->doBytes(&s.gameStats, int32_t(sizeof s.gameStats));
        }
        // The solo player's part (the record, counters, missiles) and the ship's (weapon, level).
        uint32_t record = 1;
        p->doUInt(record);
        int32_t score = s.score, lives = s.lives, food = 0, next = 1000000, interval = 1000000, missiles = 2;
        int32_t weaponType = 10, powerLevel = s.powerLevel;
        if (type == 0) {
            p->doInt(score);
            p->doInt(lives);
            p->doInt(food);
            p->doInt(next);
            p->doInt(interval);
        }
        p->doInt(missiles);
        p->doInt(weaponType);
        p->doInt(powerLevel);
        int32_t extra = 7;
        if (s.trailingByte) p->doInt(extra);
        ASSERT_TRUE(profile->saveSavegamePacket(type, *p));
    }
};

TEST_F(EndOfGameTest, MedalThresholds) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    struct Row {
        const char* what;
        std::function<void(GC*)> set;
        bool planetDone, won;
        std::vector<int32_t> medals;
    };
    // A planet's medals need the planet done; "no deaths/missiles/satellites" then hold at once.
    const std::vector<int32_t> cleanPlanet{5, 6, 7};
    const std::vector<Row> rows = {
        {"nothing happened", [](GC*) {}, false, false, {}},
        {"40 kills at once", [](GC* g) { g->waveStats.largestMultikill = 40; }, false, false, {0}},
        {"39 kills at once", [](GC* g) { g->waveStats.largestMultikill = 39; }, false, false, {}},
        {"9 of 10 coins", [](GC* g) { g->waveStats.coinsSpawned = 10; g->waveStats.coinsCollected = 9; }, false, false, {1}},
        {"9 of 9 coins", [](GC* g) { g->waveStats.coinsSpawned = 9; g->waveStats.coinsCollected = 9; }, false, false, {}},
        {"8 of 10 coins", [](GC* g) { g->waveStats.coinsSpawned = 10; g->waveStats.coinsCollected = 8; }, false, false, {}},
        {"accuracy", [](GC* g) { g->waveStats.shotsFired = 20; g->waveStats.shotsImpacted = 18; }, false, false, {2}},
        {"food", [](GC* g) { g->waveStats.foodSpawned = 11; g->waveStats.foodCollected = 10; }, false, false, {3}},
        {"clean planet", [](GC*) {}, true, false, cleanPlanet},
        {"kill ratio", [](GC* g) { g->planetStats.enemiesSpawned = 10; g->planetStats.enemiesKilled = 9; }, true, false,
         {4, 5, 6, 7}},
        {"a death", [](GC* g) { g->planetStats.livesLost = 1; }, true, false, {6, 7}},
        {"power-ups refused", [](GC* g) { g->planetStats.powerupsSpawned = 3; }, true, false, {5, 6, 7, 8}},
        {"power-ups taken", [](GC* g) { g->planetStats.powerupsSpawned = 3; g->planetStats.powerupsCollected = 1; },
         true, false, cleanPlanet},
        {"won with every wave", [](GC* g) { g->gameStats.wavesFlown = 119; }, true, true, {5, 6, 7, 9, 10, 11, 12}},
        {"won after a resume", [](GC* g) { g->gameStats.wavesFlown = 118; g->gameStats.livesLost = 2; }, true, true,
         {5, 6, 7, 12}},
    };
    for (const Row& row : rows) {
        const ProfileData before = *profile;
        MedalTally tally;
        onServer([&](GC* g) {
            g->waveStats.reset();
            g->planetStats.reset();
            g->gameStats.reset();
            g->medals = MedalTally();
            row.set(g);
            g->awardMedals(row.planetDone, row.won);
            tally = g->medals;
        });
        std::vector<int32_t> got;
        for (int32_t i = 0; i < 13; ++i) {
            EXPECT_EQ(tally.counts[i], profile->medals[1][i] - before.medals[1][i]) << row.what << " medal " << i;
            if (tally.counts[i] > 0) got.push_back(i);
        }
        EXPECT_EQ(got, row.medals) << row.what;
    }
}

TEST_F(EndOfGameTest, ALostGameIsBookedOnceByTheServer) {
    startGame(NetHost::GAME_LOCAL, 37);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    onServer([&](GC* g) {
        rootOf(*server)->players().at(0)->addScore(777777);
        g->waveStats.shotsFired = 40;
    });
    frames(2);
    loseTheGame();
    ASSERT_EQ(countRowsWithScore(777777), 1) << "one entry, by the server only";
    const auto* row = rowWithScore(777777);
    EXPECT_EQ(row->wave, 38) << "losing on wave 37 enters wave 38";
    EXPECT_EQ(row->difficulty, 1);
    EXPECT_FALSE(row->bCheated);
    EXPECT_EQ(readUtf8Field(row->name, sizeof row->name), u"Ace");
    EXPECT_EQ(profile->totalStats.missionsFlown, 1);
    EXPECT_EQ(profile->totalStats.missionsCompleted, 0);
    EXPECT_EQ(profile->waveStats[1][37].missionsFlown, 1);
    EXPECT_EQ(profile->waveStats[1][37].shotsFired, 40);
    EXPECT_FALSE(profile->bWaveSaveExists);
}

TEST_F(EndOfGameTest, ALossAtAWavesEndIsBookedToTheWaveFlown) {
    startGame(NetHost::GAME_LOCAL, 37);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_END));
    ASSERT_EQ(serverGame()->wave, 38) << "the counter has moved on";
    onServer([&](GC*) { rootOf(*server)->players().at(0)->addScore(555555); });
    loseTheGame();
    ASSERT_EQ(countRowsWithScore(555555), 1);
    EXPECT_EQ(rowWithScore(555555)->wave, 38);
    EXPECT_EQ(profile->waveStats[1][37].missionsFlown, 1);
    EXPECT_EQ(profile->waveStats[1][38].missionsFlown, 0);
}

TEST_F(EndOfGameTest, CheatsEarnNoMedalsNorStatisticsAndMarkTheScore) {
    // The boss of the planet's last wave is shot down by the test autopilot.
    autopilot = true;
    autopilotDamage = 20000;
    startGame(NetHost::GAME_LOCAL, 9);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    onServer([&](GC* g) { g->cheatsUsed = 1; });
    // The planet's last wave ends: a clean planet would earn medals.
    ASSERT_TRUE(runUntilState(GC::STATE_HYPERSPACE_FLIGHT, 4000));
    // A score of its own, whatever the boss paid (on both sides: the audit compares them).
    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
        rootOf(*side)->players().at(0)->score = 424242;
    for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(profile->medals[1][i], 0) << i;
    EXPECT_EQ(serverGame()->medals.counts[5], 0);
    EXPECT_EQ(profile->waveStats[1][9].wavesFlown, 0);
    loseTheGame();
    ASSERT_EQ(countRowsWithScore(424242), 1);
    EXPECT_TRUE(rowWithScore(424242)->bCheated);
    EXPECT_EQ(profile->totalStats.missionsFlown, 0);
}

TEST_F(EndOfGameTest, AWonGameIsBookedOnceAndLeavesNoSave) {
    autopilot = true; // the last boss is shot down
    autopilotDamage = 20000;
    startGame(NetHost::GAME_LOCAL, 119);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    // Until the boss has been shot down (its wreck still keeps the wave going).
    auto bossAlive = [&]() {
        for (BasicLink* c = serverGame()->waveLayerB->firstChild; c; c = c->next)
            if (dynamic_cast<BossHenterpriseC*>(static_cast<QovBase*>(c)) && !c->bDeleted) return true;
        return false;
    };
    for (int i = 0; i < 6000 && (bossAlive() || serverGame()->state != GC::STATE_WAVE_RUNNING); ++i) frame();
    ASSERT_EQ(serverGame()->state, GC::STATE_WAVE_RUNNING);
    // A score of its own, whatever the boss and the pickups it left pay until the wave ends.
    int32_t lives = 0;
    for (int i = 0; i < 4000 && serverGame()->state == GC::STATE_WAVE_RUNNING; ++i) {
        for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
            rootOf(*side)->players().at(0)->score = 313131;
        lives = rootOf(*server)->players().at(0)->lives;
        frame();
    }
    ASSERT_TRUE(runUntilState(GC::STATE_FINISHED, 4000));
    frames(3);
    ASSERT_EQ(countRowsWithScore(313131 + lives * 25000), 1) << "lives are paid out before the entry";
    EXPECT_EQ(rowWithScore(313131 + lives * 25000)->wave, 121);
    EXPECT_EQ(profile->totalStats.missionsCompleted, 1);
    EXPECT_EQ(profile->waveStats[1][119].wavesFlown, 1);
    EXPECT_EQ(profile->waveStats[1][120].missionsCompleted, 1);
    EXPECT_EQ(profile->medals[1][12], 1) << "the win, counted once";
    EXPECT_FALSE(profile->bWaveSaveExists);
    EXPECT_FALSE(profile->bPlanetSaveExists);
}

TEST_F(EndOfGameTest, AWaveSaveAt37ResumesAt37) {
    startGame(NetHost::GAME_LOCAL, 36);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    onServer([&](GC*) { rootOf(*server)->players().at(0)->addScore(12345); });
    ASSERT_TRUE(runUntilState(GC::STATE_PROGRESS_SAVE));
    // The 12345 and whatever else the wave scored before the save.
    const int32_t saved = rootOf(*server)->players().at(0)->score;
    EXPECT_GE(saved, 12345);
    frames(2);
    ASSERT_TRUE(profile->bWaveSaveExists);
    EXPECT_FALSE(profile->bPlanetSaveExists);
    EXPECT_TRUE(session->finish());
    session.reset();
    serverStates.clear();
    clientStates.clear();

    startGame();
    GC* game = serverGame();
    EXPECT_EQ(game->wave, 37);
    EXPECT_EQ(game->planet, 3);
    EXPECT_EQ(game->waveInPlanet, 7);
    EXPECT_TRUE(game->bResumed);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_START));
    EXPECT_EQ(std::vector<int32_t>(serverStates.begin(), serverStates.end()),
              (std::vector<int32_t>{GC::STATE_STARTING, 0, GC::STATE_PLANET_INTRO, GC::STATE_WAVE_START}))
        << "the planet's story and arrival are skipped";
    EXPECT_EQ(clientGame()->wave, 37);
    EXPECT_EQ(rootOf(*server)->players().at(0)->score, saved) << "the player's part comes back too";
    EXPECT_EQ(rootOf(*client)->players().at(0)->score, saved);
}

TEST_F(EndOfGameTest, SavesThatCannotDescribeAGameAreDiscardedWhole) {
    struct Row {
        const char* what;
        std::function<void(Save&)> spoil;
    };
    const std::vector<Row> rows = {
        {"wave 120", [](Save& s) { s.wave = 120; s.planet = 12; s.waveInPlanet = 0; }},
        {"wave -1", [](Save& s) { s.wave = -1; s.planet = 0; s.waveInPlanet = -1; }},
        {"difficulty 3", [](Save& s) { s.difficulty = 3; }},
        {"difficulty -1", [](Save& s) { s.difficulty = -1; }},
        {"planet of another wave", [](Save& s) { s.planet = 4; }},
        {"place in the planet", [](Save& s) { s.waveInPlanet = 2; }},
        {"negative cheat count", [](Save& s) { s.cheats = -1; }},
        {"negative medal", [](Save& s) { s.medals.counts[40] = -5; }},
        {"negative statistics", [](Save& s) { s.gameStats.livesLost = -1; }},
        {"bytes left over", [](Save& s) { s.trailingByte = true; }},
        {"negative score", [](Save& s) { s.score = -3; }},
        {"no life left", [](Save& s) { s.lives = 0; }},
        {"weapon power out of range", [](Save& s) { s.powerLevel = 10001; }},
        {"negative weapon power", [](Save& s) { s.powerLevel = -1; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        profile->setDefaults();
        consoleLines.clear();
        Save bad = saveAt(55);
        row.spoil(bad);
        write(0, bad);
        startGame();
        GC* game = serverGame();
        EXPECT_FALSE(game->bResumed);
        EXPECT_EQ(game->wave, 0) << "a new game from the profile's first planet";
        EXPECT_EQ(game->difficulty, 0);
        EXPECT_EQ(game->gameStats.wavesFlown, 0) << "nothing of the damaged save stays";
        PlayerInfo* player = rootOf(*server)->players().at(0);
        EXPECT_EQ(player->score, 0);
        EXPECT_EQ(player->lives, 5);
        // The damaged file is kept aside, no longer offered, and the player is told.
        EXPECT_FALSE(profile->bWaveSaveExists);
        const std::string path = testUtf8(profile->getSavegameFile(0));
        EXPECT_EQ(access(path.c_str(), F_OK), -1);
        EXPECT_EQ(access((path + ".corrupt").c_str(), F_OK), 0);
        for (int i = 0; i < 400 && game->state != GC::STATE_WAVE_RUNNING; ++i) frame();
        frames(2);
        auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->line(9)->text, keptNotice(path + ".corrupt", kNewMission));
        EXPECT_TRUE(session->finish());
        session.reset();
        std::remove((path + ".corrupt").c_str());
    }
}

// The notice of a damaged saved game waits while the planet's story covers the screen and comes
// with the first wave (shown at once, its six seconds were over behind the story).
TEST_F(EndOfGameTest, TheDamagedSaveNoticeComesAfterThePlanetsStory) {
    Save bad = saveAt(55);
    bad.lives = 0;
    write(0, bad);
    stories = true;
    startGame();
    EXPECT_FALSE(serverGame()->bResumed);
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    auto* clientRoot = rootOf(*client);
    bool storySeen = false;
    for (int i = 0; i < 100 && !clientRoot->contextOverlay; ++i) frame();
    for (int i = 0; i < 60 && clientRoot->contextOverlay; ++i) {
        storySeen = true;
        EXPECT_EQ(hud->line(9)->text.find(u"could not be read"), WString::npos) << "shown under the story, frame " << i;
        frame();
    }
    ASSERT_TRUE(storySeen);
    skipPlanetStory(*session);
    for (int i = 0; i < 400 && serverGame()->state != GC::STATE_WAVE_RUNNING; ++i) frame();
    frames(2);
    EXPECT_EQ(hud->line(9)->text, keptNotice(testUtf8(profile->getSavegameFile(0)) + ".corrupt", kNewMission));
    std::remove((testUtf8(profile->getSavegameFile(0)) + ".corrupt").c_str());
}

TEST_F(EndOfGameTest, ADamagedWaveSaveFallsBackToThePlanetSave) {
    Save wave = saveAt(55);
    wave.trailingByte = true; // the controller's part reads well; the file has more
    wave.score = 900;
    write(0, wave);
    write(1, saveAt(50));
    startGame();
    GC* game = serverGame();
    EXPECT_TRUE(game->bResumed);
    EXPECT_EQ(game->wave, 50);
    EXPECT_EQ(game->difficulty, 2);
    EXPECT_EQ(game->gameStats.wavesFlown, 0) << "the planet save carries no game statistics";
    EXPECT_EQ(rootOf(*server)->players().at(0)->score, 0) << "nor the player's score";
    EXPECT_EQ(rootOf(*server)->players().at(0)->missiles, 2);
    // The player is told that the wave's save was set aside, and where, though a game continues.
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 400 && hud->line(9)->text.empty(); ++i) frame();
    const std::string kept = testUtf8(profile->getSavegameFile(0)) + ".corrupt";
    EXPECT_EQ(hud->line(9)->text, keptNotice(kept, kFromStarSystem));
    std::remove(kept.c_str());
}

// Both saved games damaged, at the start of a new game with the tutorial's tips: each is told
// whole on the tip line after the planet's introduction and its tips, one after the other, for
// its six seconds (the two in one message were cut at the message's length, the second path
// lost).
TEST_F(EndOfGameTest, TwoDamagedSavesAreToldOneAfterTheOther) {
    Save bad = saveAt(55);
    bad.trailingByte = true;
    write(0, bad);
    write(1, bad);
    config->bTutorial = true;
    startGame();
    EXPECT_FALSE(serverGame()->bResumed);
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    std::vector<std::string> kept;
    for (int32_t type : {0, 1}) kept.push_back(testUtf8(profile->getSavegameFile(type)) + ".corrupt");
    int i = 0;
    for (; i < 600 && hud->line(9)->text != keptNotice(kept[0]); ++i) frame();
    ASSERT_LT(i, 600) << "the wave's saved game was never told";
    for (const std::string& path : kept) {
        const WString notice = keptNotice(path, path == kept.back() ? kNewMission : "");
        // (The line may be clear for a frame between the two.)
        for (int k = 0; k < 3 && hud->line(9)->text.empty(); ++k) frame();
        EXPECT_EQ(hud->line(9)->text, notice);
        for (i = 0; i < 2000 && hud->line(9)->text == notice; ++i) frame();
        EXPECT_NEAR(i * frameTime, 6.0, 0.2) << path;
    }
    for (const std::string& path : kept) std::remove(path.c_str());
}

TEST_F(EndOfGameTest, AWaveEndWithASecondPlayerInTheLocalGameSavesNothingAndPlaysOn) {
    emptyWaves = true;
    startGame(NetHost::GAME_LOCAL, 1);
    late = join();
    for (int i = 0; i < 200 && rootOf(*server)->countPlayers() < 2; ++i) frame();
    ASSERT_EQ(rootOf(*server)->countPlayers(), 2) << "the late peer joined as a second player";
    ASSERT_TRUE(runUntilState(GC::STATE_PROGRESS_SAVE, 2000));
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_START, 200)) << "the game goes on to the next wave";
    EXPECT_FALSE(profile->bWaveSaveExists);
    EXPECT_TRUE(std::any_of(consoleLines.begin(), consoleLines.end(), [](const std::string& line) {
        return line.find("Not saving progress: 2 players in a local game") != std::string::npos;
    }));
}

} // namespace
