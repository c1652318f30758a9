// The level hazards' formulas from their worked numbers: the tentacle's circles, recoil and
// body taper, the strike's sampling, the jellyfish's bulges and phase, the submarine's rocking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FatalTrap.h"
#include "hazards/Jellyfish.h"
#include "hazards/Thunder.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/placements/EditorThunder.h"
#include "levels/file/LevelFile.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"

TEST(LevelHazardTablesTest, TentacleCirclesGrowSwellAndEndAtTheFarEnd) {
    const std::vector<Tentacle::Circle> circles = Tentacle::circleLayout(512.0f, 512.0f, 1.0f);
    const Tentacle::Circle expected[] = {{220.73f, 10.27f}, {192.59f, 17.88f},  {143.22f, 31.48f},  {60.64f, 51.11f},
                                         {-46.81f, 56.34f}, {-152.08f, 48.93f}, {-234.24f, 33.24f}, {-256.0f, 22.5f}};
    ASSERT_EQ(circles.size(), std::size(expected));
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_NEAR(circles[i].x, expected[i].x, 0.02f) << i;
        EXPECT_NEAR(circles[i].radius, expected[i].radius, 0.02f) << i;
    }
    // Values from a file that would never end the row: a bounded row all the same.
    const float kInf = std::numeric_limits<float>::infinity();
    for (const auto& [qw, length, s] : {std::tuple{512.0f, 512.0f, 0.0f}, std::tuple{0.0f, 512.0f, 1.0f},
                                        std::tuple{512.0f, kInf, 1.0f}, std::tuple{512.0f, 512.0f, -2.0f},
                                        std::tuple{std::nanf(""), 512.0f, 1.0f}, std::tuple{512.0f, 1e-6f, 1.0f}}) {
        const std::vector<Tentacle::Circle> row = Tentacle::circleLayout(qw, length, s);
        EXPECT_FALSE(row.empty());
        EXPECT_LE(row.size(), size_t(Tentacle::kMaxCircles));
        for (const Tentacle::Circle& c : row) EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.radius));
    }
}

TEST(LevelHazardTablesTest, TentacleRecoilRetractsFurtherAfterAHeavyBlowButNotBelowTheMinimum) {
    struct Case {
        int32_t lost;
        float extension, retraction, minimum, target;
    };
    const Case cases[] = {
        {5000, 1000.0f, 50.0f, 0.0f, 500.0f},   {3000, 1000.0f, 50.0f, 0.0f, 950.0f},
        {4000, 1000.0f, 50.0f, 0.0f, 950.0f}, // only above 4000 counts as heavy
        {5000, 1000.0f, 50.0f, 700.0f, 700.0f}, {10, 20.0f, 50.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Tentacle::recoilTarget(c.lost, c.extension, c.retraction, c.minimum), c.target) << c.lost;
}

TEST(LevelHazardTablesTest, TentacleBodyTapersOverItsLast256Units) {
    std::vector<float> factors;
    EditorTentacle::setupTentacleSkin(nullptr, nullptr, 1000.0f, 1.0f, false, false, false, 1, &factors);
    ASSERT_EQ(factors.size(), 41u);
    EXPECT_FLOAT_EQ(factors[0], 1.0f);
    EXPECT_FLOAT_EQ(factors[29], 1.0f);
    EXPECT_NEAR(factors[30], 0.9961f, 1e-4f);
    EXPECT_FLOAT_EQ(factors[40], 0.0f);
    EditorTentacle::setupTentacleSkin(nullptr, nullptr, 1000.0f, 1.0f, false, false, false, 0, &factors);
    ASSERT_EQ(factors.size(), 31u);
    EXPECT_FLOAT_EQ(factors[22], 1.0f); // the taper starts at 30 - 8 = 22
    EXPECT_LT(factors[23], 1.0f);
    EditorTentacle::setupTentacleSkin(nullptr, nullptr, 30.0f, 1.0f, false, false, false, 1, &factors);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_NEAR(factors[0], 0.179f, 1e-3f);
    EXPECT_FLOAT_EQ(factors[1], 0.0f);
    // A length that is no finite number, or a huge one, keeps the mesh bounded.
    EXPECT_EQ(EditorTentacle::columnsFor(std::numeric_limits<float>::infinity(), 1), 2);
    EXPECT_EQ(EditorTentacle::columnsFor(1e30f, 1), EditorTentacle::kMaxColumns);
    EXPECT_EQ(EditorTentacle::columnsFor(std::nanf(""), 0), 2);
}

TEST(LevelHazardTablesTest, StrikeSamplesItsPathEvery36UnitsAndHitsACircleOnce) {
    EXPECT_EQ(Thunder::sampleDistances(100.0f), (std::vector<float>{0.0f, 36.0f, 72.0f}));
    EXPECT_EQ(Thunder::sampleDistances(30.0f), (std::vector<float>{0.0f}));
    EXPECT_EQ(Thunder::sampleDistances(std::numeric_limits<float>::infinity()), (std::vector<float>{0.0f}));
    BezierPath stroke;
    stroke.addVertex(0.0f, 0.0f, 0.0f, 33.3f, 0.0f, 0.0f);
    stroke.addVertex(100.0f, 0.0f, 0.0f, 33.3f, 0.0f, 0.0f);
    struct Case {
        float x, y, r;
        bool hit;
    };
    const Case cases[] = {
        {50.0f, 20.0f, 10.0f, true},  // between two samples, within the margin of both
        {100.0f, 0.0f, 10.0f, false}, // the end point itself is never sampled (d < length)
        {72.0f, 25.9f, 10.0f, true},  // just within 16 + 10
        {72.0f, 26.1f, 10.0f, false}, {-30.0f, 0.0f, 10.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thunder::strikes(stroke, V3(c.x, c.y, 0.0f), c.r), c.hit) << c.x << "," << c.y;
}

TEST(LevelHazardTablesTest, JellyfishBulgesRunHalfACycleApart) {
    struct Case {
        float phase, a, b;
    };
    const Case cases[] = {{0.0f, 1.5f, 1.0f}, {0.25f, 1.375f, 0.375f}, {0.5f, 1.0f, 1.5f}};
    for (const Case& c : cases) {
        float a = 0.0f, b = 0.0f;
        Jellyfish::bulgeCentres(c.phase, &a, &b);
        EXPECT_FLOAT_EQ(a, c.a) << c.phase;
        EXPECT_FLOAT_EQ(b, c.b) << c.phase;
    }
    EXPECT_NEAR(Jellyfish::advancePhase(0.99f, 0.1), 0.015f, 1e-6f);
    EXPECT_NEAR(Jellyfish::advancePhase(0.0f, 4.0), 0.0f, 1e-6f);
}

TEST(LevelHazardTablesTest, SubmarineRocksTwiceAfterALaunchAndTheMirroredOneTheOtherWay) {
    EXPECT_NEAR(Submarine::recoilTilt(0.77f, 1.0f), 0.189f, 1e-3f);
    EXPECT_NEAR(Submarine::recoilTilt(0.29f, 1.0f), 0.068f, 1e-3f);
    EXPECT_NEAR(Submarine::recoilTilt(0.77f, -1.0f), -0.189f, 1e-3f);
    EXPECT_FLOAT_EQ(Submarine::recoilTilt(0.0f, 1.0f), 0.0f);
    EXPECT_NEAR(Submarine::recoilTilt(0.5f, 1.0f), 0.0f, 1e-6f); // between the two tips
}

TEST(LevelHazardTablesTest, CavePlantLeavesFollowTheSeedDownTheStem) {
    const std::vector<EditorCavePlant::Leaf> leaves = EditorCavePlant::leafLayout(500.0f, 1.0f, 1234);
    ASSERT_GE(leaves.size(), 2u);
    EXPECT_LE(leaves.size(), 16u);
    EXPECT_FLOAT_EQ(leaves[0].distance, 400.0f); // 100 below the tip
    EXPECT_GE(leaves[0].size, 0.52f);            // (1 + 0.25 r) x 0.52 at t = 0.8
    EXPECT_LE(leaves[0].size, 0.65f);
    for (size_t i = 1; i < leaves.size(); ++i) {
        const float gap = leaves[i - 1].distance - leaves[i].distance;
        EXPECT_GE(gap, 25.0f);
        EXPECT_LE(gap, 200.0f);
    }
    for (const auto& leaf : leaves) {
        EXPECT_TRUE(leaf.skin == 2 || leaf.skin == 3);
        EXPECT_LE(std::fabs(leaf.turn), 0.3927f);
    }
    // The same seed, the same plant; another seed, another.
    const std::vector<EditorCavePlant::Leaf> again = EditorCavePlant::leafLayout(500.0f, 1.0f, 1234);
    ASSERT_EQ(again.size(), leaves.size());
    for (size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(again[i].distance, leaves[i].distance);
        EXPECT_EQ(again[i].mirrored, leaves[i].mirrored);
        EXPECT_EQ(again[i].skin, leaves[i].skin);
    }
    // No leaves on a short stem, and none where the walk down the stem would never end.
    const float kInf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(EditorCavePlant::leafLayout(100.0f, 1.0f, 7).empty());
    EXPECT_TRUE(EditorCavePlant::leafLayout(500.0f, 0.0f, 7).empty());
    EXPECT_TRUE(EditorCavePlant::leafLayout(500.0f, -1.0f, 7).empty());
    EXPECT_TRUE(EditorCavePlant::leafLayout(kInf, 1.0f, 7).empty());
    EXPECT_LE(EditorCavePlant::leafLayout(1e9f, 1.0f, 7).size(), size_t(EditorCavePlant::kMaxLeaves));
}

// The stem is a mesh bent along the plant's path from the plant's place to the tip where the bud
// sits, as thick as its picture at the plant's scale; without a path it stands straight, as long
// as its picture is wide.
TEST(LevelHazardTablesTest, CavePlantStemIsBentAlongItsPathUpToTheBud) {
    Quad stemPicture;
    stemPicture.width = 256.0f;
    stemPicture.height = 32.0f;
    EditorBezierPath path;
    path.addVertex(0.0f, 0.0f, 0.0f);
    path.addVertex(30.0f, 150.0f, 0.0f);
    EditorCavePlant plant;
    plant.pRefQuad = &stemPicture;
    plant.position = V3(1000.0f, -200.0f, 0.0f);
    for (EditorBezierPath* stem : {&path, static_cast<EditorBezierPath*>(nullptr)}) {
        SCOPED_TRACE(stem ? "along the path" : "without a path");
        plant.pBezier = stem;
        settleAsRead(&plant);
        auto* mesh = dynamic_cast<MeshSkin*>(plant.pSkin);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GE(mesh->knotsX, 2);
        const int32_t last = mesh->knotsX - 1, bottom = mesh->knotsY - 1;
        const auto middle = [&](int32_t c) {
            return V3((mesh->at(0, c).x + mesh->at(bottom, c).x) / 2.0f, (mesh->at(0, c).y + mesh->at(bottom, c).y) / 2.0f,
                      0.0f);
        };
        const V3 base = middle(0), tip = middle(last);
        const V3 reach = stem ? V3(30.0f, 150.0f, 0.0f) : V3(256.0f, 0.0f, 0.0f);
        EXPECT_NEAR(tip.x - base.x, reach.x, 1.0f);
        EXPECT_NEAR(tip.y - base.y, reach.y, 1.0f);
        const float thick = std::hypot(mesh->at(0, last).x - mesh->at(bottom, last).x,
                                       mesh->at(0, last).y - mesh->at(bottom, last).y);
        EXPECT_GT(thick, 8.0f);
        EXPECT_LE(thick, 32.0f);
        if (stem) {
            const V3 bud = plant.getEndPoint();
            EXPECT_NEAR(bud.x - plant.position.x, reach.x, 1.0f);
            EXPECT_NEAR(bud.y - plant.position.y, reach.y, 1.0f);
        }
    }
}

// What a level file may carry that the game cannot run with: tuning taken into range when the
// level is read, placements without a path that make nothing, a tentacle whose placement the
// level does not hold (a level that differs between the sides) stops the program, a submarine
// without its placement stays unmirrored.
TEST(LevelHazardTablesTest, FileValuesThatWouldHangOrCrashAreRefusedOrTakenIntoRange) {
    EditorTentacle tentacle;
    tentacle.movementSpeed = 0.0f;
    tentacle.movementAcceleration = -5.0f;
    tentacle.overallScaling = std::nanf("");
    tentacle.minimumExtension = 2000.0f;
    EditorBezierPath path;
    path.addVertex(0.0f, 0.0f, 0.0f);
    path.addVertex(300.0f, 0.0f, 0.0f);
    tentacle.pBezier = &path;
    settleAsRead(&tentacle);
    EXPECT_FLOAT_EQ(tentacle.movementSpeed, EditorTentacle::kDefaultSpeed);
    EXPECT_FLOAT_EQ(tentacle.movementAcceleration, EditorTentacle::kDefaultSpeed);
    EXPECT_FLOAT_EQ(tentacle.overallScaling, 1.0f);
    EXPECT_NEAR(tentacle.minimumExtension, 300.0f, 1.0f) << "kept within the path";
    EXPECT_FLOAT_EQ(tentacle.minimumExtension, path.totalLength);
    tentacle.pBezier = nullptr;
    EXPECT_FLOAT_EQ(tentacle.bodyLength(), EditorTentacle::kStandInWidth) << "the texture's width without a path";

    int32_t sequence = 0;
    EXPECT_EQ(tentacle.spawnInGameObject(&sequence), nullptr);
    EditorThunder thunder;
    EXPECT_EQ(thunder.spawnInGameObject(&sequence), nullptr);
    EditorCavePlant plant;
    EXPECT_EQ(plant.spawnInGameObject(&sequence), nullptr);
    EXPECT_EQ(plant.getEndPoint().x, 0.0f);

    Tentacle orphan;
    EXPECT_FATAL(orphan.local_construct(4711), u"Cannot find editor UID 4711");
    Submarine submarine;
    EXPECT_FLOAT_EQ(submarine.mirror(), 1.0f);
}
