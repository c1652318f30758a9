// The parts of spawning from a level that need no game: the trigger window of a rail-level
// wave, the spawned-object list of a level object, the chickens' sub-skin batches, the kind a
// mixer chooses and the instances a spawner makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "levels/A99Object.h"
#include "levels/placements/EditorEnemyChick.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorEnemyVevezev.h"
#include "waves/WavePlanetLevel.h"

TEST(LevelSpawningTest, ATriggerFiresInsideItsSectionOnceTheCameraHasPassedIt) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    struct Case {
        float activation, start, camera, next;
        bool fires;
    };
    const Case cases[] = {
        {1000.0f, 1000.0f, 1200.0f, kNone, true},   // at the section's start
        {1199.9f, 1000.0f, 1200.0f, kNone, true},   // just passed
        {1200.0f, 1000.0f, 1200.0f, kNone, false},  // at the camera: waits a frame
        {999.0f, 1000.0f, 1200.0f, kNone, false},   // an earlier section's: never in this wave
        {1200.0f, 1000.0f, 1200.4f, 1200.0f, false}, // the next section's, passed by an overshoot
        {1199.0f, 1000.0f, 1200.4f, 1200.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WavePlanetLevel::firesAt(c.activation, c.start, c.camera, c.next), c.fires) << c.activation;
}

TEST(LevelSpawningTest, SpawnedObjectsAreKeptByIndexAndForgottenWhenTheyGo) {
    A99Object placement;
    auto* a = new QovBase();
    auto* b = new QovBase();
    auto* c = new QovBase();
    placement.runtime_addSpawnedObject(0, a);
    placement.runtime_addSpawnedObject(2, b);
    EXPECT_EQ(placement.spawnedObjectCount(), 3);
    EXPECT_EQ(placement.runtime_getSpawnedObject(1), nullptr);
    placement.runtime_addSpawnedObject(1, c);
    EXPECT_EQ(placement.runtime_getSpawnedObject(1), c);
    EXPECT_EQ(placement.runtime_getSpawnedObject(2), b);
    EXPECT_EQ(placement.runtime_getSpawnedObject(3), nullptr);
    placement.runtime_addSpawnedObject(-1, a); // not recorded
    EXPECT_EQ(placement.spawnedObjectCount(), 3);
    EXPECT_EQ(placement.runtime_getSpawnedObject(-1), nullptr);
    placement.runtime_addSpawnedObject(0, b); // replaced, the length kept
    EXPECT_EQ(placement.runtime_getSpawnedObject(0), b);
    EXPECT_EQ(placement.spawnedObjectCount(), 3);
    delete b;
    EXPECT_EQ(placement.runtime_getSpawnedObject(0), nullptr);
    EXPECT_EQ(placement.runtime_getSpawnedObject(2), nullptr);
    EXPECT_EQ(placement.runtime_getSpawnedObject(1), c);
    delete a;
    delete c;
}

TEST(LevelSpawningTest, ChickenSubSkinsStepByBatchesOfSpawnIndices) {
    EditorEnemyVevezev chicken;
    chicken.subSkin = 2;
    chicken.subSkinDelta = 5;
    chicken.subSkinBatching = 2;
    EXPECT_EQ(chicken.subSkinFor(7), 17);
    chicken.subSkin = 0;
    chicken.subSkinDelta = 1;
    chicken.subSkinBatching = 3;
    const int32_t expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(chicken.subSkinFor(i), expected[i]) << i;
    chicken.subSkinBatching = 0; // taken as 1
    EXPECT_EQ(chicken.subSkinFor(4), 4);
}

TEST(LevelSpawningTest, AMixerChoosesItsKindsByTheRhythmOfTheIndex) {
    EditorEnemyChick chick;
    EditorEnemyVevezev chicken;
    EditorEnemyChickScuba scuba;
    EditorEnemyMixer mixer;
    mixer.pEnemyType[0] = &chick;
    mixer.pEnemyType[1] = &chicken;
    mixer.spawnFrequency1 = 3;
    struct Case {
        int32_t offset1;
        std::vector<int32_t> chickens;
    };
    for (const Case& c : {Case{0, {0, 3, 6}}, Case{1, {2, 5, 8}}, Case{-1, {1, 4, 7}}}) {
        mixer.spawnOffset1 = c.offset1;
        for (int32_t n = 0; n < 9; ++n) {
            const bool isChicken = std::find(c.chickens.begin(), c.chickens.end(), n) != c.chickens.end();
            EXPECT_EQ(mixer.chosenFor(n), isChicken ? static_cast<EditorEnemy*>(&chicken) : &chick)
                << c.offset1 << " " << n;
        }
    }
    // Type 2 wins where both match; a negative sum with remainder 0 matches.
    mixer.spawnOffset1 = 0;
    mixer.pEnemyType[2] = &scuba;
    mixer.spawnFrequency2 = 2;
    EXPECT_EQ(mixer.chosenFor(6), &scuba);
    EXPECT_EQ(mixer.chosenFor(3), &chicken);
    mixer.spawnOffset2 = -3;
    mixer.spawnFrequency2 = 3;
    EXPECT_EQ(mixer.chosenFor(0), &scuba);
    // A frequency of 0 (a file may carry it) never matches; with no type 0 nothing is chosen.
    mixer.spawnFrequency1 = 0;
    mixer.spawnFrequency2 = 0;
    EXPECT_EQ(mixer.chosenFor(3), &chick);
    mixer.pEnemyType[0] = nullptr;
    EXPECT_EQ(mixer.chosenFor(3), nullptr);
    mixer.spawnOffset2 = std::numeric_limits<int32_t>::min();
    mixer.spawnFrequency2 = -1;
    EXPECT_EQ(mixer.chosenFor(0), &scuba);
}

TEST(LevelSpawningTest, ASpawnerMakesNoInstancesWithoutAnEnemyAndAtMostAThousand) {
    EditorEnemySpawner spawner;
    EditorEnemyChick chick;
    EXPECT_EQ(spawner.instancesFor(nullptr, 9), 0);
    EXPECT_EQ(spawner.instancesFor(&chick, -4), 0);
    EXPECT_EQ(spawner.instancesFor(&chick, 9), 9);
    EXPECT_EQ(spawner.instancesFor(&chick, 2000000000), EditorEnemyContainer::kMaxInstances);
}
