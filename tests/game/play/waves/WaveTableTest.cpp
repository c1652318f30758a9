// The wave frame: every wave index makes the class and variant of the game's wave table (120
// is the designed fatal text), each class carries its title and Clean sweep flag, and the
// shared starts set the view, scroll, starfield and music the series give them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FatalTrap.h"
#include "PlayFixture.h"
#include "controller/Wave.h"
#include "controller/WaveTable.h"
#include "language/TextIds.h"
#include "waves/WaveKinds.h"
#include "waves/WaveScript.h"
#include "world/ClassIds.h"

namespace {

namespace ids = class_ids;

// The table as the game's design lists it, planet by planet (variants below).
const uint32_t kExpectedClass[12][10] = {
    {ids::WaveFirst, ids::WaveClassic2x2D, ids::WaveBarrierIntroduction5, ids::WaveAmphitheatre, ids::WaveSafeboxFlyby,
     ids::WaveSurfing, ids::WaveEnemyCages, ids::WaveBlackHoles, ids::Wave2GridSpin, ids::WaveBossHenterpriseA},
    {ids::Wave2SquareSwap, ids::WaveSpawnerIntroduction, ids::WaveSplitCurtains, ids::Wave4CyclicGroups,
     ids::WaveSafeboxFlyby, ids::WaveBowknot, ids::WaveFenceRows, ids::WaveCornSun, ids::Wave360GridRipple,
     ids::WaveBossSpecialForces},
    {ids::WaveFlag, ids::WaveChaingunIntroduction, ids::WaveSwimming5, ids::WaveSpawnerRandom, ids::WaveSafeboxFlyby,
     ids::WaveInfinity8, ids::Wave4LaneCrossing, ids::WaveFootballKick, ids::WaveMarchingColumns,
     ids::WaveBossSpecialNeeds},
    {ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel,
     ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel},
    {ids::WavePilotIntroduction, ids::Wave4Astronauts, ids::WaveCentipede, ids::Wave5Saucers4Vendors,
     ids::WaveSafeboxFlyby, ids::Wave4CardinalDirections, ids::Wave2Chainguns, ids::WaveCornFireworks,
     ids::WaveSpawnerRow, ids::WaveBossHenperor},
    {ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel,
     ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel},
    {ids::WaveMarchingU, ids::Wave360Crossing, ids::Wave3ChaingunWeave, ids::WaveUShape, ids::WaveSafeboxFlyby,
     ids::Wave4LaneHighway, ids::WaveSpawnerCrossing, ids::WaveBubbleChain, ids::WaveWormhole,
     ids::WaveBossHenterpriseB},
    {ids::WavePlanetLevel, ids::WavePlanetMusic, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel,
     ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel, ids::WavePlanetLevel},
    {ids::WaveQuadrantReinforcements, ids::WaveSphereShips, ids::WaveBowknot2Sided, ids::WaveVerticalFences,
     ids::WaveSafeboxFlyby, ids::WaveEnemyCages, ids::WaveFlowers, ids::WaveFromCoverToCover, ids::Wave4CyclicGroups,
     ids::WaveBossSpecialBoth},
    {ids::Wave3DescendingGroups, ids::WaveBowknot, ids::Wave3x3Squares, ids::WaveClassic2x2E, ids::WaveSafeboxFlyby,
     ids::Wave360GridRipple, ids::WaveSplitCurtains, ids::WaveTribute, ids::WaveBlackHoles, ids::WaveBossCrabV2},
    {ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed,
     ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed,
     ids::WavePlanetLevelMixed, ids::WavePlanetLevelMixed},
    {ids::WaveClassic2Squares, ids::WaveFootballKick, ids::WaveHighwayFromQuillet4, ids::WaveClassic2x2D,
     ids::WaveSafeboxFlyby, ids::WaveConcentricTriangles, ids::Wave2GridSpin, ids::Wave4Chainguns,
     ids::WaveSafeboxFinal, ids::WaveBossHenterpriseC},
};

int32_t expectedVariant(int32_t index) {
    switch (index) {
    case 14: return 1;
    case 24: return 2;
    case 44: return 3;
    case 64: return 4;
    case 84: return 5;
    case 94: return 6;
    case 114: return 7;
    case 85: case 88: case 91: case 111: case 95: case 96: case 98: case 113: case 116: return 1;
    default: return index >= 100 && index <= 109 ? index - 100 : 0;
    }
}

class WaveTableTest : public PlayFixture {};

TEST_F(WaveTableTest, EveryIndexMakesItsClassAndVariantAndIndex120IsFatal) {
    skipAudit = true; // waves made on the server alone
    startGame();
    frames(2);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    for (int32_t i = 0; i < kWaveCount; ++i) {
        game->local_setWave(i);
        Wave* made = game->createWaveObject();
        ASSERT_NE(made, nullptr) << i;
        EXPECT_EQ(made->getRuntimeClass()->classID, kExpectedClass[i / 10][i % 10]) << "index " << i;
        EXPECT_EQ(made->variant, expectedVariant(i)) << "index " << i;
        // A wave class is a wave; the storm planet's music wave and the home planet's waves are
        // rail-level waves, so that the level wave's calls reach them.
        const bool railLevel = i == 71 || (i >= 100 && i < 110);
        EXPECT_EQ(made->getRuntimeClass()->pParent,
                  railLevel ? RuntimeClassManager::getInstance()->findByID(ids::WavePlanetLevel) : &Wave::classRecord)
            << i;
        made->destroy();
    }
    game->local_setWave(120);
    EXPECT_FATAL(game->createWaveObject(), u"Unknown wave.");
    const RuntimeClass* planetLevel = RuntimeClassManager::getInstance()->findByID(0x8ab4f843u);
    ASSERT_NE(planetLevel, nullptr) << "the rail-level wave keeps the ID its series gives it";
    EXPECT_EQ(planetLevel->getName(), u"_8ab4f843");
}

// One row per wave: its title, Clean sweep flag and what its start leaves for the controller.
struct StartRow {
    int32_t index;
    int32_t title;
    int32_t subtitle;
    bool cleanSweep;
    float viewScale;
    float scrollAngle;
    float starfield;
    int32_t music;
    bool boss;
};

TEST_F(WaveTableTest, TitlesFlagsAndStartsOfTheSeries) {
    skipAudit = true; // waves made and started on the server alone
    startGame();
    frames(2);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    constexpr float kPi = 3.14159265358979323846f;
    constexpr float kUp = 1.5707963705062866f;
    const StartRow rows[] = {
        {0, TXT_WAVEFIRST, 0, false, 1.0f, kUp, 25.0f, 0, false},
        {2, 1456, 0, false, 1.0f, kUp, 75.0f, 0, false},
        {5, TXT_WAVESURFING, 0, true, 1.0f, kUp, 150.0f, 0, false},
        {7, 1457, 0, false, 1.0f, kUp, 200.0f, 0, false},
        {8, 1441, 0, false, 1.0f, 0.0f, 225.0f, 0, false},
        {9, 1461, 0, false, 2.0f, kUp, 0.0f, 5, true},
        {19, 1467, 0, false, 1.0f, kUp, 0.0f, 4, true},
        {42, TXT_WAVECENTIPEDE, 0, true, 1.0f, -kPi / 2.0f, 75.0f, 0, false},
        {47, TXT_WAVECORNFIREWORKS, 0, false, 1.0f, -kPi / 2.0f, 200.0f, 0, false},
        {61, 1443, 0, true, 1.0f, kUp, 50.0f, 0, false},
        {69, 1462, 0, false, 2.0f, kPi, 0.0f, 5, true},
        {85, 1485, 0, false, 1.25f, kUp, 150.0f, 0, false},
        {88, 1451, 0, false, 1.25f, kUp, 225.0f, 0, false},
        {90, 1446, 0, false, 1.25f, kUp, 25.0f, 0, false},
        {98, 1457, 0, false, 1.25f, kUp, 225.0f, 0, false},
        {99, 1458, 1459, false, 1.25f, kUp, 0.0f, 4, true},
        {113, 1479, 0, false, 1.25f, kUp, 100.0f, 0, false},
        {116, 1441, 0, false, 1.25f, kPi, 175.0f, 0, false},
        {119, 1463, 0, false, 2.0f, kUp, 0.0f, 5, true},
    };
    for (const StartRow& row : rows) {
        game->local_setWave(row.index);
        Wave* made = game->createWaveObject();
        EXPECT_EQ(made->titleTextId, row.title) << row.index;
        EXPECT_EQ(made->subtitleTextId, row.subtitle) << row.index;
        EXPECT_EQ(made->bAllKilledBonus, row.cleanSweep) << row.index;
        made->local_startWave();
        EXPECT_FLOAT_EQ(made->viewScale, row.viewScale) << row.index;
        EXPECT_FLOAT_EQ(made->scrollAngle, row.scrollAngle) << row.index;
        EXPECT_FLOAT_EQ(made->starfieldSpeed, row.starfield) << row.index;
        EXPECT_EQ(made->musicTrack, row.music) << row.index;
        EXPECT_EQ(made->bBossWave, row.boss) << row.index;
        made->destroy();
    }
}

// Each class of the wave table has one row of the wave kinds, which its waves are built from;
// a boss wave's row is played only as a planet's last wave, and only its row spares enemies
// from the test autopilot.
TEST_F(WaveTableTest, EveryClassOfTheTableHasOneRowAndIsBuiltFromIt) {
    skipAudit = true; // waves made on the server alone
    std::set<uint32_t> rowClasses;
    for (const WaveKind& kind : waveKinds()) {
        EXPECT_TRUE(rowClasses.insert(kind.classID).second) << std::hex << kind.classID << ": one row per class";
        EXPECT_NE(RuntimeClassManager::getInstance()->findByID(kind.classID), nullptr) << std::hex << kind.classID;
        EXPECT_EQ(kind.sparedForNow != nullptr, kind.boss) << std::hex << kind.classID;
    }
    startGame();
    frames(2);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    std::set<uint32_t> played;
    for (int32_t i = 0; i < kWaveCount; ++i) {
        const WaveKind* kind = waveKindOf(kWaveTable[i].classID);
        ASSERT_NE(kind, nullptr) << "index " << i;
        played.insert(kind->classID);
        if (kind->boss) {
            EXPECT_EQ(i % 10, 9) << "index " << i;
        }
        game->local_setWave(i);
        Wave* made = game->createWaveObject();
        EXPECT_EQ(made->titleTextId, kind->title) << "index " << i;
        EXPECT_EQ(made->subtitleTextId, kind->subtitle) << "index " << i;
        EXPECT_EQ(made->bAllKilledBonus, kind->cleanSweep) << "index " << i;
        made->destroy();
    }
    EXPECT_EQ(played, rowClasses) << "every row is a class the table plays";
    EXPECT_EQ(waveKindOf(class_ids::Wave), nullptr);
}

TEST(WaveScriptArea, VisibleAreaUsesTheScreensWholeHalves) {
    struct Row {
        int32_t w, h;
        float s;
        float left, top, right, bottom;
    };
    const Row rows[] = {
        {1280, 768, 1.25f, -800.0f, 480.0f, 800.0f, -480.0f},
        {1281, 769, 1.0f, -640.0f, 384.0f, 640.0f, -384.0f},
        {1279, 767, 1.25f, -798.75f, 478.75f, 798.75f, -478.75f},
        {800, 600, 1.25f, -500.0f, 375.0f, 500.0f, -375.0f},
        {801, 600, 1.0f, -400.0f, 300.0f, 400.0f, -300.0f},
    };
    for (const Row& r : rows) {
        const wave_script::Area a = wave_script::visibleAreaFor(r.w, r.h, r.s);
        EXPECT_FLOAT_EQ(a.left, r.left) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(a.top, r.top) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(a.right, r.right) << r.w << "x" << r.h;
        EXPECT_FLOAT_EQ(a.bottom, r.bottom) << r.w << "x" << r.h;
    }
}

} // namespace
