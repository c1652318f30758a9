// The Henterprise's rules that need no game: the small ship's push and its way out, the tube
// pairs and bolt fan of the attack routine, the hull angle of each side, the face-sign tables
// of forms B and C with their designed fatal report, the wreck's explosion gaps, and the
// calls a peer sends the small ship and the wreck, refused when their numbers are bad.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "FatalTrap.h"
#include "bosses/henterprise/BossHenterpriseB.h"
#include "bosses/henterprise/BossHenterpriseC.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "enemies/HenterpriseCutscene.h"
#include "math/Angles.h"

namespace {


struct PushRow {
    V3 v;
    float spin;
    V3 n, u;
    V3 wantV;
    float wantSpin;
};

TEST(HenterpriseCutsceneRules, APushFollowsTheHitAndNeverStopsTheShip) {
    const PushRow rows[] = {
        // Hit on its left by a shot going +x: pushed along the shot, no spin.
        {{0.0f, -150.0f, 0.0f}, 0.0f, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {150.0f, -150.0f, 0.0f}, 0.0f},
        // Hit at its top by a shot going +x: spins by -1, no push.
        {{0.0f, -150.0f, 0.0f}, 0.5f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -150.0f, 0.0f}, -0.5f},
        // Slowed below 75: raised to exactly 75 in the new direction.
        {{-100.0f, 0.0f, 0.0f}, 0.0f, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {75.0f, 0.0f, 0.0f}, 0.0f},
        // Pushed to a standstill: on along its old heading at 75.
        {{-150.0f, 0.0f, 0.0f}, 0.0f, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-75.0f, 0.0f, 0.0f}, 0.0f},
        // The spin stops at 2 pi.
        {{0.0f, -150.0f, 0.0f}, 6.0f, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -150.0f, 0.0f}, kAngleTwoPi},
    };
    int row = 0;
    for (const PushRow& r : rows) {
        V3 v = r.v;
        float spin = r.spin;
        HenterpriseCutscene::push(v, spin, r.n, r.u);
        const V3 want = r.wantV;
        EXPECT_NEAR(v.x, want.x, 1e-3f) << "row " << row;
        EXPECT_NEAR(v.y, want.y, 1e-3f) << "row " << row;
        EXPECT_NEAR(spin, r.wantSpin, 1e-5f) << "row " << row;
        if (row == 2) {
            EXPECT_NEAR(v.length(), 75.0f, 1e-3f);
        }
        ++row;
    }
}

TEST(HenterpriseCutsceneRules, OnlyAShipMovingAwayPastAnEdgeLeaves) {
    const float area[4] = {-800.0f, 480.0f, 800.0f, -480.0f};
    EXPECT_FALSE(HenterpriseCutscene::isLeaving({0.0f, 560.0f, 0.0f}, {0.0f, -100.0f, 0.0f}, area))
        << "made above the screen and flying in";
    EXPECT_TRUE(HenterpriseCutscene::isLeaving({0.0f, -560.0f, 0.0f}, {0.0f, -100.0f, 0.0f}, area));
    EXPECT_TRUE(HenterpriseCutscene::isLeaving({900.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, area))
        << "no speed along the axis counts as moving away";
    EXPECT_FALSE(HenterpriseCutscene::isLeaving({0.0f, 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f}, area));
}

TEST(HenterpriseCutsceneRules, TheDroneIsWorthOnePointAndNotCounted) {
    HenterpriseCutscene ship;
    HenterpriseDrone drone;
    EXPECT_EQ(ship.points, 999);
    EXPECT_TRUE(ship.isCounted());
    EXPECT_EQ(drone.points, 1);
    EXPECT_FALSE(drone.isCounted());
    EXPECT_EQ(drone.immuneDamageTypes, static_cast<uint32_t>(-33));
    EXPECT_TRUE(drone.bPrimary);
}

TEST(HenterpriseAttackRules, TubePairsBoltFanAndHullAngles) {
    // Kinds 3 and 8: counter 1 to 4 fire (T0, T4) to (T3, T7), the fifth pair again.
    const int32_t pairs[][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {0, 3}, {-1, 2}, {INT32_MIN, 3}, {INT32_MAX, 2}};
    for (const auto& p : pairs) EXPECT_EQ(BossHenterprise::pairIndex(p[0]), p[1]) << "counter " << p[0];

    const float fan[8] = {-0.6244f, -0.5889f, -0.5533f, -0.5178f, -0.4822f, -0.4467f, -0.4111f, -0.3756f};
    for (int32_t i = 0; i < 8; ++i) EXPECT_NEAR(BossHenterprise::boltFanAngle(i) / kAnglePi, fan[i], 1e-4f) << i;

    const struct {
        int32_t sx, sy;
        float angle;
    } sides[] = {{0, 1, 0.0f}, {-1, 0, kAnglePi / 2}, {0, -1, kAnglePi}, {1, 0, -kAnglePi / 2}};
    for (const auto& s : sides) EXPECT_FLOAT_EQ(BossHenterprise::hullAngle(s.sx, s.sy), s.angle);

    EXPECT_EQ(BossHenterprise::tubeOffset(0).x, -165.0f);
    EXPECT_EQ(BossHenterprise::tubeOffset(7).x, 312.0f);
    EXPECT_EQ(BossHenterprise::tubeOffset(7).y, -160.0f);
}

TEST(HenterpriseFormRules, EachStageHasItsSide) {
    BossHenterpriseB b;
    BossHenterpriseC c;
    EXPECT_EQ(b.classprop_numDamageStages, 4);
    EXPECT_EQ(b.points, 180000);
    EXPECT_EQ(c.classprop_numDamageStages, 5);
    EXPECT_EQ(c.points, 1000000);
    const int32_t bSides[4][2] = {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}};
    const int32_t cSides[5][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int32_t stage = 0; stage < 5; ++stage) {
        c.damageStage = stage;
        c.updateFaceSigns();
        EXPECT_EQ(c.faceSignX, cSides[stage][0]) << stage;
        EXPECT_EQ(c.faceSignY, cSides[stage][1]) << stage;
        EXPECT_FLOAT_EQ(c.headingOffset, BossHenterprise::hullAngle(c.faceSignX, c.faceSignY));
        if (stage == 4) continue;
        b.damageStage = stage;
        b.updateFaceSigns();
        EXPECT_EQ(b.faceSignX, bSides[stage][0]) << stage;
        EXPECT_EQ(b.faceSignY, bSides[stage][1]) << stage;
    }
    EXPECT_FLOAT_EQ(b.headingOffset, -kAnglePi / 2);
}

TEST(HenterpriseFormRules, MoreStagesThanTheTableIsFatal) {
    BossHenterpriseB b;
    b.classprop_numDamageStages = 6;
    EXPECT_FATAL(b.updateFaceSigns(), u"Assertion failed.");
    BossHenterpriseC c;
    c.classprop_numDamageStages = 6;
    try {
        c.updateFaceSigns();
        ADD_FAILURE() << "no fatal report";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "numStages>=classprop_numDamageStages");
        EXPECT_NE(fatal.report.function.find("BossHenterpriseC::updateFaceSigns"), std::string::npos)
            << fatal.report.function;
    }
}

TEST(HenterpriseWreckRules, ExplosionGapsShrinkForTheFinalWreck) {
    EXPECT_DOUBLE_EQ(BossHenterpriseDying::explosionGap(true, 0.0, 0.0f), 0.1);
    EXPECT_NEAR(BossHenterpriseDying::explosionGap(true, 0.0, 0.999f), 0.1 + 0.999 * 1.9, 1e-6);
    EXPECT_NEAR(BossHenterpriseDying::explosionGap(true, 5.0, 1.0f), 0.1 + 1.0 * (2.0 - 0.95 - 0.1), 1e-6);
    for (float u : {0.0f, 0.5f, 0.999f}) {
        EXPECT_NEAR(BossHenterpriseDying::explosionGap(true, 10.0, u), 0.1, 1e-9) << u;
        EXPECT_NEAR(BossHenterpriseDying::explosionGap(true, 30.0, u), 0.1, 1e-9) << u;
        EXPECT_NEAR(BossHenterpriseDying::explosionGap(false, 3.0, u), 0.1 + 0.4 * u, 1e-6) << u;
    }
    BossHenterpriseDying wreck;
    EXPECT_FALSE(wreck.isCounted());
    EXPECT_TRUE(wreck.bPrimary);
}

// A construct or motion update of the small ship, and the wreck's construct, arrive from the
// server (or a recording) and run on the receiver as they stand: numbers that are no finite
// value, a scale of no size or an unknown coin value are refused before anything runs.
TEST(HenterprisePeerCalls, BadNumbersFromAPeerAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const V3 at(100.0f, 300.0f, 0.0f);
    const struct {
        V3 at;
        float speed, angle, scale;
        int32_t coin;
        bool accepted;
    } constructs[] = {
        {at, 150.0f, -kAnglePi / 2, 0.7f, 0, true},
        {at, 0.0f, 0.0f, 1.99f, 3, true},
        {at, 150.0f, -kAnglePi / 2, 0.7f, 1, true},
        {{nan, 300.0f, 0.0f}, 150.0f, 0.0f, 0.7f, 0, false},
        {{100.0f, -inf, 0.0f}, 150.0f, 0.0f, 0.7f, 0, false},
        {at, inf, 0.0f, 0.7f, 0, false},
        {at, 150.0f, nan, 0.7f, 0, false},
        {at, 150.0f, 0.0f, nan, 0, false},
        {at, 150.0f, 0.0f, 0.0f, 0, false},
        {at, 150.0f, 0.0f, -0.7f, 0, false},
        {at, 150.0f, 0.0f, 0.7f, 4, false},
        {at, 150.0f, 0.0f, 0.7f, -1, false},
    };
    for (const auto& row : constructs) {
        HenterpriseCutsceneRpcConstruct call;
        call.args = {RpcPosition(row.at), row.speed, row.angle, row.scale, row.coin};
        EXPECT_EQ(call.isAcceptable(), row.accepted)
            << row.at.x << "," << row.at.y << " speed " << row.speed << " angle " << row.angle << " scale "
            << row.scale << " coin " << row.coin;
    }

    const struct {
        V3 at, v;
        float rotation, spin;
        bool accepted;
    } motions[] = {
        {at, {150.0f, -150.0f, 0.0f}, 1.0f, -kAnglePi, true},
        {{inf, 0.0f, 0.0f}, {150.0f, -150.0f, 0.0f}, 1.0f, 0.0f, false},
        {at, {150.0f, nan, 0.0f}, 1.0f, 0.0f, false},
        {at, {150.0f, -150.0f, 0.0f}, -inf, 0.0f, false},
        {at, {150.0f, -150.0f, 0.0f}, 1.0f, nan, false},
    };
    for (const auto& row : motions) {
        HenterpriseCutsceneRpcSyncMotion call;
        call.args = {RpcPosition(row.at), RpcPosition(row.v), row.rotation, row.spin};
        EXPECT_EQ(call.isAcceptable(), row.accepted)
            << row.at.x << " " << row.v.y << " rotation " << row.rotation << " spin " << row.spin;
    }

    const struct {
        float angle;
        bool accepted;
    } wrecks[] = {{0.0f, true}, {-kAnglePi / 2, true}, {nan, false}, {inf, false}, {-inf, false}};
    for (const auto& row : wrecks)
        for (bool finalWreck : {false, true}) {
            BossHenterpriseDyingRpcConstruct call;
            call.args = {row.angle, finalWreck};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.angle << " final " << finalWreck;
        }
}

} // namespace
