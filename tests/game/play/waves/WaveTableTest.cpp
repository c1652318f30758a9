// The wave frame: every wave index makes the class and variant of the game's wave table (120
// is the designed fatal text), each class carries its title and Clean sweep flag, and the
// shared starts set the view, scroll, starfield and music the series give them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FatalTrap.h"
#include "PlayFixture.h"
#include "WaveRows.h"
#include "controller/Wave.h"
#include "controller/WaveTable.h"
#include "language/TextIds.h"
#include "waves/WaveKinds.h"
#include "waves/WaveScript.h"
#include "world/ClassIds.h"

namespace {

namespace ids = class_ids;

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
        EXPECT_EQ(made->getRuntimeClass()->classID, kWaveTable[i].classID) << "index " << i;
        EXPECT_EQ(made->variant, kWaveTable[i].variant) << "index " << i;
        // A wave class is a wave; the storm planet's music wave and the home planet's waves are
        // rail-level waves, so that the level wave's calls reach them.
        const uint32_t id = kWaveTable[i].classID;
        const bool railLevel = id == ids::WavePlanetMusic || id == ids::WavePlanetLevelMixed;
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
    uint32_t classID;
    int32_t variant;
    int32_t title;
    int32_t subtitle;
    bool cleanSweep;
    float viewScale;
    float scrollAngle;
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
        {ids::WaveFirst, 0, TXT_WAVEFIRST, 0, false, 1.0f, kUp, 0, false},
        {ids::WaveBarrierIntroduction5, 0, 1456, 0, false, 1.0f, kUp, 0, false},
        {ids::WaveSurfing, 0, TXT_WAVESURFING, 0, true, 1.0f, kUp, 0, false},
        {ids::WaveBlackHoles, 0, 1457, 0, false, 1.0f, kUp, 0, false},
        {ids::Wave2GridSpin, 0, 1441, 0, false, 1.0f, 0.0f, 0, false},
        {ids::WaveBossHenterpriseA, 0, 1461, 0, false, 2.0f, kUp, 5, true},
        {ids::WaveBossSpecialForces, 0, 1467, 0, false, 1.0f, kUp, 4, true},
        {ids::WaveCentipede, 0, TXT_WAVECENTIPEDE, 0, true, 1.0f, -kPi / 2.0f, 0, false},
        {ids::WaveCornFireworks, 0, TXT_WAVECORNFIREWORKS, 0, false, 1.0f, -kPi / 2.0f, 0, false},
        {ids::Wave360Crossing, 0, 1443, 0, true, 1.0f, kUp, 0, false},
        {ids::WaveBossHenterpriseB, 0, 1462, 0, false, 2.0f, kPi, 5, true},
        {ids::WaveEnemyCages, 1, 1485, 0, false, 1.25f, kUp, 0, false},
        {ids::Wave4CyclicGroups, 1, 1451, 0, false, 1.25f, kUp, 0, false},
        {ids::Wave3DescendingGroups, 0, 1446, 0, false, 1.25f, kUp, 0, false},
        {ids::WaveBlackHoles, 1, 1457, 0, false, 1.25f, kUp, 0, false},
        {ids::WaveBossCrabV2, 0, 1458, 1459, false, 1.25f, kUp, 4, true},
        {ids::WaveClassic2x2D, 1, 1479, 0, false, 1.25f, kUp, 0, false},
        {ids::Wave2GridSpin, 1, 1441, 0, false, 1.25f, kPi, 0, false},
        {ids::WaveBossHenterpriseC, 0, 1463, 0, false, 2.0f, kUp, 5, true},
    };
    for (const StartRow& row : rows) {
        const int32_t index = waveIndexOf(row.classID, row.variant);
        if (index < 0) continue; // a wave the table no longer plays
        game->local_setWave(index);
        Wave* made = game->createWaveObject();
        EXPECT_EQ(made->titleTextId, row.title) << index;
        EXPECT_EQ(made->subtitleTextId, row.subtitle) << index;
        EXPECT_EQ(made->bAllKilledBonus, row.cleanSweep) << index;
        made->local_startWave();
        EXPECT_FLOAT_EQ(made->viewScale, row.viewScale) << index;
        EXPECT_FLOAT_EQ(made->scrollAngle, row.scrollAngle) << index;
        // The starfield speeds up through a planet's waves and stands still for its boss.
        EXPECT_FLOAT_EQ(made->starfieldSpeed, row.boss ? 0.0f : 25.0f * float(index % 10 + 1)) << index;
        EXPECT_EQ(made->musicTrack, row.music) << index;
        EXPECT_EQ(made->bBossWave, row.boss) << index;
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
    // A row whose class a new wave replaced in the table goes with it: each is named.
    for (uint32_t id : rowClasses)
        if (!played.count(id)) {
            ADD_FAILURE() << "the table no longer plays the wave class 0x" << std::hex << id
                          << ": remove its row from game/play/waves/WaveKinds.cpp";
        }
    EXPECT_EQ(waveKindOf(class_ids::Wave), nullptr);
}

TEST(WaveScriptArea, VisibleAreaUsesTheScreensWholeHalves) {
    struct Row {
        int32_t w, h;
        float s;
        float left, top, right, bottom;
    };
    const Row rows[] = {
        {1280, 768, 1.25f, -800.0f, 480.0f, 800.0f, -480.0f},     {1281, 769, 1.0f, -640.0f, 384.0f, 640.0f, -384.0f},
        {1279, 767, 1.25f, -798.75f, 478.75f, 798.75f, -478.75f}, {800, 600, 1.25f, -500.0f, 375.0f, 500.0f, -375.0f},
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
