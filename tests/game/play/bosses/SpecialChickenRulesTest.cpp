// The special chickens' rules that need no game: the bob, breathing and arm swing, the head's
// pain frames and the face loop, the feather bursts' gap, the knives' starting points, the
// droppings' edge rule, the forms' numbers, and the attack calls a peer sends, refused when
// their numbers or kinds are bad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bosses/SpecialChickenLooks.h"
#include "bosses/specialforces/BossSpecialForcesArmed.h"
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"
#include "math/Angles.h"
#include "world/ClassIdsBosses.h"

namespace {

TEST(SpecialChickenRules, TheBodyBobsBreathesAndSwingsItsArms) {
    // Bob phase 0 (c = 1): 16 below, scale 1.03125, bend 5 pi/16; phase 0.5 (c = -1): 16 above,
    // 0.96875, -pi/4.
    EXPECT_FLOAT_EQ(special_chicken::breath(1.0f, 0.0f), 1.03125f);
    EXPECT_FLOAT_EQ(special_chicken::breath(-1.0f, 0.0f), 0.96875f);
    EXPECT_NEAR(special_chicken::armBend(1.0f), 5.0f * kAnglePi / 16.0f, 1e-6f);
    EXPECT_NEAR(special_chicken::armBend(-1.0f), -kAnglePi / 4.0f, 1e-6f);
    EXPECT_NEAR(special_chicken::nextBobPhase(0.9f, 0.4), 0.1f, 1e-6f) << "a 2 s period, wrapped";
    EXPECT_FLOAT_EQ(special_chicken::tremble(0.0f, 1.234), 0.0f);
}

TEST(SpecialChickenRules, HeadFramesFollowPainAndTheFaceLoop) {
    const struct {
        float pain;
        int32_t frame;
    } pains[] = {{1.0f, 4}, {0.6f, 3}, {0.0f, 0}};
    for (const auto& row : pains) EXPECT_EQ(BossSpecialForces::headFrame(5, row.pain), row.frame) << row.pain;
    EXPECT_EQ(BossSpecialForces::headFrame(1, 1.0f), 0) << "a single frame always shows";

    const struct {
        float phase;
        int32_t frame;
    } faces[] = {{0.0f, 0}, {0.25f, 3}, {0.45f, 5}, {0.5f, 5}, {0.55f, 5}, {0.9f, 1}};
    for (const auto& row : faces) EXPECT_EQ(BossSpecialNeeds::faceFrame(6, row.phase), row.frame) << row.phase;
    EXPECT_FLOAT_EQ(BossSpecialNeeds::nextFacePhase(0.2f, 0.3f, 0.05), 0.5f) << "held in the middle while in pain";
    EXPECT_NEAR(BossSpecialNeeds::nextFacePhase(0.98f, 0.0f, 0.05), 0.03f, 1e-6f) << "a 1 s loop";
}

TEST(SpecialChickenRules, HitsWithinATenthOfASecondShedOneBurst) {
    double last = -1.0;
    const V3 at(0.0f, 0.0f, 0.0f), hit(10.0f, 0.0f, 0.0f);
    const struct {
        double now;
        double lastAfter;
    } hits[] = {{1.0, 1.0}, {1.05, 1.0}, {1.1, 1.0}, {1.11, 1.11}};
    for (const auto& row : hits) {
        special_chicken::shedFeathers(row.now, last, hit, at);
        EXPECT_DOUBLE_EQ(last, row.lastAfter) << row.now;
    }
}

TEST(SpecialChickenRules, KnivesFlyBesideTheLineToThePlayer) {
    float points[2][2];
    // A player straight below: 25 to each side.
    BossSpecialForcesArmed::knifePoints(0.0f, 192.0f, -kAnglePi / 2, points);
    EXPECT_NEAR(points[0][0], -25.0f, 1e-4f);
    EXPECT_NEAR(points[1][0], 25.0f, 1e-4f);
    EXPECT_NEAR(points[0][1], 192.0f, 1e-4f);
    EXPECT_NEAR(points[1][1], 192.0f, 1e-4f);
    // A player to the right: 25 above and below.
    BossSpecialForcesArmed::knifePoints(10.0f, 0.0f, 0.0f, points);
    EXPECT_NEAR(points[0][1], -25.0f, 1e-4f);
    EXPECT_NEAR(points[1][1], 25.0f, 1e-4f);
}

TEST(SpecialChickenRules, DroppingsFallInsideTheVisibleAreaOnly) {
    const float area[4] = {-640.0f, 384.0f, 640.0f, -384.0f};
    const struct {
        float x, y;
        bool drops;
    } rows[] = {{-640.0f, 0.0f, true}, {640.0f, 0.0f, false}, {0.0f, -384.0f, false},
                {0.0f, 384.0f, true},  {0.0f, 0.0f, true},    {-700.0f, 100.0f, false}};
    for (const auto& row : rows)
        EXPECT_EQ(BossSpecialNeedsArmed::dropsAt(area, row.x, row.y), row.drops) << row.x << "," << row.y;
}

TEST(SpecialChickenRules, TheFormsDifferOnlyInTheirNumbers) {
    const BossSpecialForcesArmed armed;
    const BossSpecialForcesPaired paired;
    EXPECT_EQ(armed.initialHealth, 80000);
    EXPECT_EQ(armed.points, 50000);
    EXPECT_FLOAT_EQ(armed.knifeSpeed, 150.0f);
    EXPECT_EQ(paired.initialHealth, 125000);
    EXPECT_EQ(paired.points, 125000);
    EXPECT_FLOAT_EQ(paired.knifeSpeed, 300.0f);
    const BossSpecialNeedsArmed needs;
    const BossSpecialNeedsPaired needsPaired;
    EXPECT_EQ(needs.initialHealth, 100000);
    EXPECT_EQ(needs.points, 75000);
    EXPECT_EQ(needsPaired.initialHealth, 125000);
    EXPECT_EQ(needsPaired.points, 125000);
    for (const Enemy* e : {static_cast<const Enemy*>(&armed), static_cast<const Enemy*>(&needs)}) {
        EXPECT_TRUE(e->bPrimary);
        EXPECT_TRUE(e->isCounted());
        EXPECT_FLOAT_EQ(e->dropTable[1].chance, 1.0f) << "a gift";
        EXPECT_EQ(e->dropTable[16].count, 10) << "ten of food 0";
    }
    EXPECT_EQ(armed.resistedDamageTypes, 0x10u);
    EXPECT_EQ(armed.vulnerableDamageTypes, 0x04u);
    EXPECT_EQ(needs.resistedDamageTypes, 0x08u);
    EXPECT_EQ(needs.vulnerableDamageTypes, 0x80u);
}

// An attack order arrives from the server (or a recording) and runs on the receiver as it
// stands: a position that is no finite number or an unknown kind is refused before it runs.
TEST(SpecialChickenPeerCalls, BadNumbersFromAPeerAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float x, y;
        int32_t kind;
        bool forces, needs;
    } rows[] = {
        {0.0f, 192.0f, 0, true, true},    {-300.0f, 50.0f, 2, true, true}, {0.0f, 0.0f, 3, true, false},
        {0.0f, 0.0f, 4, false, false},    {0.0f, 0.0f, -1, false, false},  {nan, 0.0f, 0, false, false},
        {0.0f, inf, 1, false, false},     {-inf, 0.0f, 2, false, false},
    };
    for (const auto& row : rows) {
        BossSpecialForcesArmedRpcAttack forces;
        forces.args = {row.x, row.y, row.kind};
        EXPECT_EQ(forces.isAcceptable(), row.forces) << row.x << "," << row.y << " kind " << row.kind;
        BossSpecialNeedsArmedRpcAttack needs;
        needs.args = {row.x, row.y, row.kind};
        EXPECT_EQ(needs.isAcceptable(), row.needs) << row.x << "," << row.y << " kind " << row.kind;
    }
}

// The special chickens' IDs are frozen: each is its class name's hash, and resolves to its class.
TEST(ClassIdsTest, TheSpecialChickensKeepTheirIds) {
    const struct {
        uint32_t id, frozen;
        const RuntimeClass* record;
    } rows[] = {
        {class_ids::BossSpecialForces, 0xE30A095Au, &BossSpecialForces::classRecord},
        {class_ids::BossSpecialForcesArmed, 0x2E808AA3u, &BossSpecialForcesArmed::classRecord},
        {class_ids::BossSpecialForcesPaired, 0x2059A62Fu, &BossSpecialForcesPaired::classRecord},
        {class_ids::BossSpecialForcesArmedRpcCreateNavigator, 0xDB744E27u,
         &BossSpecialForcesArmedRpcCreateNavigator::classRecord},
        {class_ids::BossSpecialForcesArmedRpcAttack, 0xD4F8B680u, &BossSpecialForcesArmedRpcAttack::classRecord},
        {class_ids::BossSpecialNeeds, 0x26741927u, &BossSpecialNeeds::classRecord},
        {class_ids::BossSpecialNeedsArmed, 0xFFBD8290u, &BossSpecialNeedsArmed::classRecord},
        {class_ids::BossSpecialNeedsPaired, 0x19359BBCu, &BossSpecialNeedsPaired::classRecord},
        {class_ids::BossSpecialNeedsArmedRpcCreateNavigator, 0x5689AF54u,
         &BossSpecialNeedsArmedRpcCreateNavigator::classRecord},
        {class_ids::BossSpecialNeedsArmedRpcAttack, 0xB983E90Du, &BossSpecialNeedsArmedRpcAttack::classRecord},
    };
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    for (const auto& row : rows) {
        EXPECT_EQ(row.id, row.frozen) << std::hex << row.frozen;
        EXPECT_EQ(m->findByID(row.id), row.record) << std::hex << row.id;
    }
    EXPECT_EQ(hashClassName(u"BossSpecialForces"), class_ids::BossSpecialForces);
}

} // namespace
