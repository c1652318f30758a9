// The game controller in a solo game (server and client roles in one process): construction on
// every side and for a late joiner, the wave counter and table, the visible area, messengers,
// debug keys, and whole games to the win and to the loss, with the audit of both roles compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "WaveRows.h"
#include "StandinDataFolder.h"
#include "controller/Wave.h"
#include "enemies/Chaingun.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavBezierFromCurrent.h"
#include "enemies/nav/NavBezierWobble.h"
#include "enemies/nav/NavCommand.h"
#include "enemies/nav/NavCommandEased.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/Navigator.h"
#include "formations/BezierPathObject.h"
#include "formations/Grid.h"
#include "formations/NavFollowPathObject.h"
#include "formations/NavGotoBezier.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "hazards/IceRock.h"
#include "controller/WaveTable.h"
#include "hud/ContextHud.h"
#include "object/RoleClientScope.h"
#include "screen/ContextBlender.h"
#include "world/ClassIdsWaves.h"
#include "object/QovBaseRpc.h"

namespace {

using GC = GameController;

class GameControllerTest : public PlayFixture {
protected:
    ContextHud* hudOf(GameController* game) { return static_cast<ContextHud*>(game->contextHud); }
    // The controller's objects (screens, pending container, layers) by UID on one side.
    static std::vector<int32_t> builtUids(GameController* game) {
        std::vector<int32_t> uids{game->objectUID, game->contextBackground->objectUID, game->contextGame->objectUID,
                                  game->contextScenery->objectUID, game->contextHud->objectUID,
                                  game->pendingObjects->objectUID};
        for (BasicLink* c = game->contextGame->firstChild; c; c = c->next) uids.push_back(static_cast<QovBase*>(c)->objectUID);
        return uids;
    }
};

TEST_F(GameControllerTest, EverySideBuildsTheSameGameAlsoALateJoiner) {
    profile->difficulty = 2;
    profile->extrasEnabled[3] = 7;
    startGame();
    frames(10);
    ASSERT_NE(serverGame(), nullptr);
    ASSERT_NE(clientGame(), nullptr);
    const std::vector<int32_t> uids = builtUids(serverGame());
    EXPECT_EQ(uids.size(), 22u) << "the controller and the 21 objects it builds";
    EXPECT_EQ(builtUids(clientGame()), uids);
    EXPECT_EQ(clientGame()->difficulty, 2);
    EXPECT_TRUE(clientGame()->unlockables[3]);
    EXPECT_TRUE(clientGame()->unlockablesAtStart[3]);
    EXPECT_EQ(serverGame()->contextGame->firstChild, serverGame()->rearParallaxLayer);
    EXPECT_EQ(serverGame()->contextGame->lastChild, serverGame()->frontParallaxLayer);
    EXPECT_EQ(serverGame()->collectibleLayer->next, serverGame()->enemyShotLayer) << "drawn in that order";
    EXPECT_EQ(serverGame()->pendingObjects->parent, nullptr);

    frames(200); // into the planet's first wave
    late = join();
    frames(10);
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(builtUids(joined), uids);
    EXPECT_EQ(joined->wave, serverGame()->wave);
    EXPECT_EQ(joined->state, serverGame()->state);
    EXPECT_EQ(joined->difficulty, 2);
    EXPECT_EQ(joined->playFieldWidth, serverGame()->playFieldWidth);
    EXPECT_EQ(joined->viewScale, serverGame()->viewScale);
    ASSERT_NE(joined->currentWave, nullptr);
    EXPECT_EQ(joined->currentWave->objectUID, serverGame()->currentWave->objectUID);
    for (QovBase* GameController::* slot : GameController::kLayerSlots)
        EXPECT_EQ((joined->*slot)->objectUID, (serverGame()->*slot)->objectUID) << "each layer in its slot";
    // Every object as the server has it (the controller's clock aside, which each side runs).
    auto withoutClock = [](std::vector<std::string> dump) {
        for (std::string& line : dump)
            if (line.rfind("_ff6c9f1e ", 0) == 0) line = line.substr(0, line.find(" bytes="));
        return dump;
    };
    EXPECT_EQ(withoutClock(dumpRole(*late)), withoutClock(dumpRole(*server)));
}

TEST_F(GameControllerTest, VisibleAreaUsesTheFieldsIntegerHalves) {
    startGame();
    frames(2);
    GameController* game = serverGame();
    struct Row {
        int32_t w, h;
        float scale;
        float expected[4];
    };
    const Row rows[] = {
        {801, 600, 2.0f, {-800, 600, 800, -600}},
        {800, 480, 1.0f, {-400, 240, 400, -240}},
        {800, 481, 3.0f, {-1200, 720, 1200, -720}},
    };
    for (const Row& row : rows) {
        game->playFieldWidth = row.w;
        game->playFieldHeight = row.h;
        game->viewScale = row.scale;
        float area[4];
        game->getVisibleArea(area);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(area[i], row.expected[i]) << row.w << " " << i;
    }
}

// A view scale the camera cannot show the field at is refused from a peer as a bad message,
// and never sent.
TEST_F(GameControllerTest, AViewScaleOfNoSizeIsRefused) {
    const struct {
        float scale;
        bool accepted;
    } rows[] = {{1.0f, true},   {0.25f, true}, {3.0f, true}, {0.0f, false}, {-0.0f, false}, {-1.0f, false},
                {std::nanf(""), false}, {INFINITY, false}};
    for (const auto& row : rows) {
        GameControllerRpcSetViewScale call;
        call.args = {row.scale, 1.0f};
        EXPECT_EQ(call.isAcceptable(), row.accepted) << row.scale;
    }
    startGame();
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        serverGame()->setViewScale(2.0f, 0.0f);
        serverGame()->setViewScale(0.0f, 1.0f);
    }
    frames(2);
    EXPECT_EQ(serverGame()->viewScale, 2.0f);
    EXPECT_EQ(clientGame()->viewScale, 2.0f);
    EXPECT_TRUE(client->countNodes() > 0) << "the client kept its server";
}

// A call's declared range refuses a value outside it from a peer before the body runs (the
// body would take any wave): the message is dropped, the client keeps its wave.
TEST_F(GameControllerTest, AWaveOutsideTheTableIsRefusedByTheCallsRange) {
    startGame();
    frames(2);
    const int32_t wave = clientGame()->wave;
    const struct {
        int32_t wave;
        bool taken;
    } rows[] = {{-1, false}, {kWaveCount + 1, false}, {INT32_MIN, false}, {INT32_MAX, false}, {kWaveCount, true},
                {wave, true}};
    for (const auto& row : rows) {
        GameControllerRpcSetWave call;
        call.args = {row.wave};
        EXPECT_EQ(call.argumentsInRange(), row.taken) << row.wave;
    }
    EXPECT_TRUE(deliverCall<GameControllerRpcSetWave>(*client, clientGame(), wave));
    EXPECT_FALSE(deliverCall<GameControllerRpcSetWave>(*client, clientGame(), kWaveCount + 1));
    EXPECT_EQ(clientGame()->wave, wave);
    skipAudit = true; // the client ran calls its server never sent
}

// Each declared range takes its ends and refuses the values just outside them (a receiver
// that indexes a table or an enum with the argument never sees them from a peer).
TEST(CallRanges, DeclaredRangesTakeTheirEndsAndRefuseWhatLiesOutside) {
    const auto check = [](auto call, int32_t argument, int32_t low, int32_t high) {
        SCOPED_TRACE(testUtf8(call.getRuntimeClass()->getName()));
        const auto set = [&](int32_t value) {
            int32_t position = 0;
            // Only numbers are set (a range names one); an object argument stays null.
            const auto assign = [value](auto& a) {
                using T = std::decay_t<decltype(a)>;
                if constexpr (std::is_arithmetic_v<T>) a = static_cast<T>(value);
            };
            std::apply([&](auto&... a) { ((position++ == argument ? assign(a) : void()), ...); }, call.args);
        };
        for (int32_t value : {low, high}) {
            set(value);
            EXPECT_TRUE(call.argumentsInRange()) << value;
        }
        for (int32_t value : {low - 1, high + 1}) {
            set(value);
            EXPECT_FALSE(call.argumentsInRange()) << value;
        }
    };
    check(ChaingunRpcStep(), 0, Chaingun::STEP_AIM, Chaingun::STEP_RELOAD);
    check(NavigatorRpcSetTiltMode(), 0, 0, Navigator::kLastTiltMode);
    check(NavBezierBaseRpcSetPathStyle(), 0, BezierPath::STYLE_BEZIER, BezierPath::STYLE_MIXED);
    check(BezierPathObjectRpcSetup(), 0, BezierPath::STYLE_BEZIER, BezierPath::STYLE_MIXED);
    check(NavCommandRpcSetInfluenceInterpolation(), 0, 0, NavCommand::kLastCurve);
    check(GridRpcSetSize(), 0, 0, Grid::kMaxKnots);
    check(GridRpcSetSize(), 1, 0, Grid::kMaxKnots);
    check(NavOnPathObjectSpacedRpcSetPlace(), 0, 0, NavOnPathObjectSpaced::kMaxPlace);
    check(IceRockRpcConstruct(), 0, IceRock::SIZE_SMALL, IceRock::SIZE_LARGE);
    check(GameControllerRpcSetWave(), 0, 0, kWaveCount);
    constexpr auto kFraction = static_cast<int32_t>(NavBezierBase::kLargestFraction);
    check(VevezevRpcSetBrightness(), 0, 0, 1);
    check(NavBezierBaseRpcSetCurveRange(), 0, -kFraction, kFraction);
    check(NavBezierBaseRpcSetCurveRange(), 1, -kFraction, kFraction);
    check(NavGotoBezierRpcSetOffCenter(), 0, -kFraction, kFraction);
    check(NavGotoBezierRpcSetOffCenter(), 1, -kFraction, kFraction);
    check(NavGotoBezierRpcSetSqueeze(), 0, -kFraction, kFraction);
    check(NavGotoBezierRpcSetSqueeze(), 1, -kFraction, kFraction);
    constexpr auto kFastest = static_cast<int32_t>(NavCommandEased::kFastest);
    check(NavCommandEasedRpcSetSpeed(), 0, 0, kFastest);
    check(NavGotoPointRpcSetup(), 0, 0, kFastest);
    check(NavBezierAutoRpcSetup(), 0, 0, kFastest);
    check(NavBezierFromCurrentRpcSetup(), 0, 0, kFastest);
    check(NavBezierWobbleRpcSetup(), 0, 0, kFastest);
    check(NavFollowPathObjectRpcSetup(), 4, 0, kFastest);
    // A speed's extremes: the largest floats and a negative denormal are refused (the progress
    // would run backwards for ever), 0 and the smallest denormal taken.
    for (const auto& [speed, taken] : {std::pair{3e38f, false}, std::pair{-3e38f, false}, std::pair{-1e-45f, false},
                                       std::pair{0.0f, true}, std::pair{1e-45f, true}}) {
        NavCommandEasedRpcSetSpeed call;
        call.args = {speed, true};
        EXPECT_EQ(call.argumentsInRange(), taken) << speed;
    }
    // A float with a range refuses what is not a number and the infinities; a grid ramp's curve
    // has no range (an unknown one is read as linear).
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf}) {
        VevezevRpcSetBrightness brightness;
        brightness.args = {bad};
        EXPECT_FALSE(brightness.argumentsInRange()) << bad;
        NavBezierBaseRpcSetCurveRange range;
        range.args = {0.0f, bad};
        EXPECT_FALSE(range.argumentsInRange()) << bad;
        NavGotoBezierRpcSetOffCenter ramp;
        ramp.args = {bad, 0.5f, 1};
        EXPECT_FALSE(ramp.argumentsInRange()) << bad;
    }
    NavGotoBezierRpcSetSqueeze squeeze;
    squeeze.args = {0.5f, 1.0f, INT32_MIN};
    EXPECT_TRUE(squeeze.argumentsInRange()) << "the curve has no range";
    // An argument without a range takes any value of its type.
    NavCommandRpcSetInfluenceInterpolation curve;
    curve.args = {3, std::nanf("")};
    EXPECT_TRUE(curve.argumentsInRange()) << "the rate has no range";
}

TEST_F(GameControllerTest, WaveCounterTable) {
    startGame();
    frames(2);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    struct Row {
        int32_t set;
        int32_t gameType;
        int32_t highestBefore;
        int32_t wave, planet, waveInPlanet;
        float waveProgress, planetProgress;
        int32_t highestAfter;
    };
    const Row rows[] = {
        {-5, NetHost::GAME_LOCAL, 0, 0, 0, 0, 0.0f, 0.0f, 0},
        {125, NetHost::GAME_LOCAL, 4, 120, 12, 0, 1.0f, 1.0f, 4},
        {37, NetHost::GAME_LOCAL, 1, 37, 3, 7, float(37 / 119.0), float(3 / 11.0), 3},
        {37, NetHost::GAME_LAN, 1, 37, 3, 7, float(37 / 119.0), float(3 / 11.0), 1},
        {99, NetHost::GAME_LOCAL2, 9, 99, 9, 9, float(99 / 119.0), float(9 / 11.0), 9},
    };
    for (const Row& row : rows) {
        server->gameType = row.gameType;
        profile->highestPlanet = row.highestBefore;
        game->local_setWave(row.set);
        EXPECT_EQ(game->wave, row.wave) << row.set;
        EXPECT_EQ(game->planet, row.planet) << row.set;
        EXPECT_EQ(game->waveInPlanet, row.waveInPlanet) << row.set;
        EXPECT_FLOAT_EQ(game->waveProgress, row.waveProgress) << row.set;
        EXPECT_FLOAT_EQ(game->planetProgress, row.planetProgress) << row.set;
        EXPECT_EQ(profile->highestPlanet, row.highestAfter) << row.set << " type " << row.gameType;
    }
    server->gameType = NetHost::GAME_LOCAL;
}

TEST_F(GameControllerTest, WaveTableNamesEveryWaveClassAndVariant) {
    skipAudit = true; // waves made on the server alone
    startGame();
    frames(2);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    // Classes and variants of every kind, wherever the table plays them.
    struct Spot {
        uint32_t classID;
        int32_t variant;
    };
    const Spot spots[] = {{class_ids::WaveFirst, 0},       {class_ids::WaveSafeboxFlyby, 1},
                          {class_ids::WavePlanetMusic, 0}, {class_ids::WavePlanetLevelMixed, 5},
                          {class_ids::Wave2GridSpin, 1},   {class_ids::WaveBossHenterpriseC, 0}};
    for (const Spot& spot : spots) EXPECT_GE(waveIndexOf(spot.classID, spot.variant), 0) << std::hex << spot.classID;
    int32_t safeboxes = 0;
    for (int32_t i = 0; i < kWaveCount; ++i) {
        game->local_setWave(i);
        Wave* made = game->createWaveObject();
        ASSERT_NE(made, nullptr) << i;
        EXPECT_EQ(made->getRuntimeClass()->classID, kWaveTable[i].classID) << i;
        EXPECT_EQ(made->variant, kWaveTable[i].variant) << i;
        EXPECT_GT(made->objectUID, 0) << i;
        if (kWaveTable[i].classID == class_ids::WaveSafeboxFlyby) {
            EXPECT_EQ(made->variant, safeboxes++) << i;
        }
        made->destroy();
    }
    EXPECT_EQ(safeboxes, 8);
    game->local_setWave(120);
    EXPECT_FATAL(game->createWaveObject(), u"Unknown wave.");
    game->wave = -1;
    EXPECT_FATAL(game->createWaveObject(), u"Unknown wave.");
}

TEST_F(GameControllerTest, MessengersShowOnClientsOnly) {
    startGame();
    frames(5);
    {
        const RoleRunningScope serverCode(server);
        serverGame()->setMessage(2, 0, 3.0f, u"X");
        serverGame()->setPlayerMessage(client->hostUID, 9, 0, u"only you", 10.0f);
        serverGame()->setPlayerMessage(client->hostUID + 1, 3, 0, u"someone else", 10.0f);
    }
    EXPECT_TRUE(hudOf(serverGame())->messenger2.text.empty()) << "the server shows nothing";
    frames(3);
    EXPECT_EQ(hudOf(clientGame())->messenger2.text, u"X");
    EXPECT_EQ(hudOf(clientGame())->messenger9.text, u"only you");
    EXPECT_TRUE(hudOf(clientGame())->messenger3.text.empty());
    frames(70); // over 3 seconds
    EXPECT_TRUE(hudOf(clientGame())->messenger2.text.empty());

    const RoleRunningScope clientCode(client);
    for (int32_t bad : {0, 4, 5, 6, 7, 8, 10})
        EXPECT_FATAL(clientGame()->local_setMessage(bad, 0, 1.0f, u"?"), u"Unknown messenger.");
}

TEST_F(GameControllerTest, DebugKeysCountAsCheats) {
    config->bCheats = true;
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_ARRIVAL)); // a state of three seconds
    PlayerInfo* player = rootOf(*server)->players().at(0);
    const int32_t lives = player->lives;
    keysHit = {63}; // F5: a life for everyone
    frame();
    EXPECT_EQ(serverGame()->cheatsUsed, 1);
    EXPECT_EQ(player->lives, lives + 1);
    keysHit = {66}; // F8 outside a running wave skips nothing but counts
    frame();
    EXPECT_EQ(serverGame()->cheatsUsed, 2);
    EXPECT_EQ(serverGame()->state, GC::STATE_ARRIVAL);
    frames(5);
    EXPECT_EQ(rootOf(*client)->players().at(0)->lives, lives + 1);

    config->bCheats = false;
    keysHit = {63, 64, 65, 66};
    frame();
    EXPECT_EQ(serverGame()->cheatsUsed, 2) << "without the cheat setting the keys do nothing";
}

// The states of a planet after its arrival (2, 3, 4), then its ten waves.
std::vector<int32_t> planetStates(bool last) {
    std::vector<int32_t> s{GC::STATE_PLANET_SETUP, GC::STATE_ARRIVAL, GC::STATE_PLANET_INTRO};
    for (int i = 0; i < 9; ++i)
        s.insert(s.end(), {GC::STATE_WAVE_START, GC::STATE_WAVE_CREATE, GC::STATE_WAVE_RUNNING, GC::STATE_WAVE_END,
                           GC::STATE_PROGRESS_SAVE});
    s.insert(s.end(), {GC::STATE_WAVE_START, GC::STATE_WAVE_CREATE, GC::STATE_WAVE_RUNNING, GC::STATE_WAVE_END});
    if (last)
        s.insert(s.end(), {GC::STATE_PROGRESS_SAVE, GC::STATE_VICTORY, GC::STATE_ENDING_STORY, GC::STATE_FINISHED});
    else
        s.insert(s.end(),
                 {GC::STATE_PLANET_CLEARED, GC::STATE_PROGRESS_SAVE, GC::STATE_HYPERSPACE_FLIGHT, GC::STATE_PLANET_FADE_OUT});
    return s;
}

TEST_F(GameControllerTest, AWholeGamePlaysToTheWin) {
    // The level planets play on their levels (read from "./levels/" as the program reads them),
    // whatever folder the tests run in.
    const StandinDataFolder data;
    autopilot = true; // the scripted waves end only when their enemies are shot down
    autopilotDamage = 20000; // the Henterprise is within reach only at its edge
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_FINISHED, 100000));
    frames(5);
    std::vector<int32_t> expected{GC::STATE_STARTING};
    for (int32_t p = 0; p < 12; ++p) {
        const std::vector<int32_t> s = planetStates(p == 11);
        expected.insert(expected.end(), s.begin(), s.end());
    }
    EXPECT_EQ(serverStates, expected);
    // The client joined once the game had begun: it has entered every state from then on.
    ASSERT_GE(clientStates.size() + 3, expected.size());
    EXPECT_EQ(clientStates, std::vector<int32_t>(expected.end() - long(clientStates.size()), expected.end()));
    EXPECT_EQ(server->quitReason, NetRole::QUIT_GAMEOVER);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_GAMEOVER);
    EXPECT_EQ(serverGame()->wave, 120);
    EXPECT_EQ(clientGame()->planet, 12);
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(),
                        "S       GameController::local_onStateChange |   Wave is now 120"),
              consoleLines.end());
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(),
                        "     C  GameController::local_onStateChange |   Wave is now 120"),
              consoleLines.end());
    EXPECT_FALSE(profile->bWaveSaveExists) << "a won game leaves no saved game";
    EXPECT_FALSE(profile->bPlanetSaveExists);
    EXPECT_EQ(serverGame()->medals.counts[12], 1) << "the medal of the win";
}

TEST_F(GameControllerTest, AGameWithoutLivesIsLost) {
    autopilot = true;
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_END));
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        rootOf(*server)->players().at(0)->setLives(0);
    }
    ASSERT_TRUE(runUntilState(GC::STATE_FINISHED, 2000));
    frames(5);
    const std::vector<int32_t> tail{GC::STATE_WAVE_END, GC::STATE_GAME_OVER_START, GC::STATE_GAME_OVER,
                                    GC::STATE_GAME_OVER_FADE_OUT, GC::STATE_FINISHED};
    ASSERT_GE(clientStates.size(), tail.size());
    EXPECT_EQ(std::vector<int32_t>(clientStates.end() - 5, clientStates.end()), tail);
    EXPECT_EQ(std::vector<int32_t>(serverStates.end() - 5, serverStates.end()), tail);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_GAMEOVER);
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(),
                        "S       GameController::finalizeGame |   Finalizing game."),
              consoleLines.end());
}

TEST_F(GameControllerTest, TheDummyRecordNeverLosesTheGame) {
    startGame();
    frames(2);
    // Before anyone joins the solo player's record is the dummy one; it has no lives to lose.
    auto records = rootOf(*server)->players(true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0]->isDummy()) << "the joining player took the dummy record over";
    EXPECT_EQ(records[0]->playerId, client->hostUID);
    EXPECT_EQ(rootOf(*server)->countPlayers(), 1);
    PlayerInfo* extra = new PlayerInfo();
    {
        const RoleRunningScope serverCode(server);
        server->registerObject(extra, 0);
        extra->construct(PlayerInfo::DUMMY_PLAYER_ID, rootOf(*server)->getAvailablePlayerID(), u"");
        rootOf(*server)->rpcAddChild(extra);
        extra->addScore(1000);
    }
    EXPECT_EQ(extra->score, 0) << "a dummy earns nothing";
    EXPECT_EQ(rootOf(*server)->countPlayers(), 1);
    EXPECT_EQ(extra->playerNumber, 1);
    frames(5); // the client learns of the record too
    EXPECT_EQ(rootOf(*client)->players(true).size(), 2u);
}

} // namespace

namespace {

// The reads of the level hook while a test runs: the side, the frame and the server's state.
struct LevelRead {
    bool server = false;
    int64_t frame = 0;
    int32_t serverState = 0;
    LevelView* level = nullptr;
};
std::vector<LevelRead> levelReads;
LevelView* (*installedLoadLevel)(int32_t) = nullptr;

} // namespace

// A flight to a level planet: each side reads the planet's level while the game flies there,
// on a frame of its own, and the planet's set-up takes those copies without reading again.
TEST_F(GameControllerTest, EachSideReadsTheNextPlanetsLevelAheadOnAFrameOfItsOwn) {
    const StandinDataFolder data;
    emptyWaves = true;
    installedLoadLevel = gameHooks().loadLevel;
    ASSERT_NE(installedLoadLevel, nullptr);
    levelReads.clear();
    static std::remove_pointer_t<decltype(this)>* test = nullptr;
    test = this;
    gameHooks().loadLevel = [](int32_t planet) {
        LevelView* level = installedLoadLevel(planet);
        NetRole* role = NetRole::running();
        GameController* serverController = test->serverGame();
        levelReads.push_back(LevelRead{role && role->isServer, test->session->frames(),
                                       serverController ? serverController->state : 0, level});
        return level;
    };
    startGame(NetHost::GAME_LOCAL, 29); // the last wave of a planet without a level
    ASSERT_TRUE(runUntilState(GC::STATE_PLANET_SETUP));
    frames(5);
    ASSERT_EQ(serverGame()->planet, 3);
    ASSERT_EQ(levelReads.size(), 2u);
    EXPECT_TRUE(levelReads[0].server);
    EXPECT_FALSE(levelReads[1].server);
    EXPECT_LT(levelReads[0].frame, levelReads[1].frame) << "the sides read on frames of their own";
    for (const LevelRead& read : levelReads) {
        EXPECT_TRUE(read.serverState == GC::STATE_HYPERSPACE_FLIGHT || read.serverState == GC::STATE_PLANET_FADE_OUT)
            << read.serverState;
        EXPECT_NE(read.level, nullptr);
    }
    EXPECT_EQ(serverGame()->level.get(), levelReads[0].level);
    EXPECT_EQ(clientGame()->level.get(), levelReads[1].level);
    EXPECT_EQ(serverGame()->levelPlanet, 3);
    EXPECT_EQ(clientGame()->levelPlanet, 3);
}

// The wave counter of a won game (120) names no wave of the table: a server that sends it and
// then a state whose entry builds a wave is refused by its client instead of ending it; every
// other state's entry runs at that counter without a fatal error.
TEST_F(GameControllerTest, AStateThatBuildsAWaveIsRefusedPastTheLastWave) {
    for (int32_t s = GC::STATE_STARTING; s <= GC::STATE_FINISHED; ++s) {
        SCOPED_TRACE(testing::Message() << "state " << s);
        startGame();
        frames(3);
        ASSERT_TRUE(deliverCall<GameControllerRpcSetWave>(*client, clientGame(), 120));
        ASSERT_TRUE(deliverCall<QovBaseRpcSyncState>(*client, clientGame(), s));
        const bool buildsAWave = s == GC::STATE_WAVE_START || s == GC::STATE_WAVE_CREATE;
        try {
            EXPECT_EQ(deliverCall<GameControllerRpcOnStateChange>(*client, clientGame()), !buildsAWave);
            frames(3);
        } catch (const FatalThrown& fatal) {
            ADD_FAILURE() << testUtf8(fatal.report.message) << " " << testUtf8(fatal.report.statement);
        }
        skipAudit = true; // the server never sent what the client ran
        session.reset();
    }
}
