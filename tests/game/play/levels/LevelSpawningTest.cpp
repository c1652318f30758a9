// The parts of spawning from a level that need no game: the trigger window of a rail-level
// wave, the spawned-object list of a level object, and the chickens' sub-skin batches.
#include <gtest/gtest.h>

#include <limits>

#include "levels/A99Object.h"
#include "levels/EditorEnemyVevezev.h"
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
