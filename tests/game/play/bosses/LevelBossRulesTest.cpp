// The rules of the level planets' bosses against their worked examples, and the calls a peer
// can send them: numbers that are no finite value and kinds out of range are refused before
// anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bosses/cave/BossCaveArmed.h"
#include "bosses/coop/BossCoopArmed.h"
#include "bosses/ice/BossIceArmed.h"
#include "bosses/ice/BossIceCube.h"
#include "bosses/jellyfish/BossJellyfishArmed.h"
#include "bosses/jellyfish/BossJellyfishTentacle.h"
#include "math/Angles.h"

TEST(LevelBossRules, PulsesAndSwellingsRunAlongTheBodies) {
    // The cave boss's bulge enters at -0.25 and leaves at 1.25; a reversed one runs the other way.
    EXPECT_FLOAT_EQ(BossCave::pulseCentre(0.0f, false), -0.25f);
    EXPECT_FLOAT_EQ(BossCave::pulseCentre(1.0f, false), 1.25f);
    EXPECT_FLOAT_EQ(BossCave::pulseCentre(0.0f, true), 1.25f);
    // The jellyfish's two swellings, half a period apart.
    float c[2];
    BossJellyfish::swellingCentres(0.0f, c);
    EXPECT_FLOAT_EQ(c[0], 1.5f);
    EXPECT_FLOAT_EQ(c[1], 0.5f);
    BossJellyfish::swellingCentres(0.25f, c);
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[1], 0.0f);
}

TEST(LevelBossRules, TheCoopsWobbleStaysWithinFivePercentAndEndsAtRest) {
    EXPECT_FLOAT_EQ(BossCoop::wobbleStretch(0.0f), 1.0f);
    EXPECT_NEAR(BossCoop::wobbleStretch(1.0f), 1.0f, 1e-6f);
    for (int i = 0; i <= 100; ++i) {
        const float s = BossCoop::wobbleStretch(static_cast<float>(i) / 100.0f);
        EXPECT_GE(s, 0.95f);
        EXPECT_LE(s, 1.05f);
    }
}

TEST(LevelBossRules, TheCoopsCycleRepeatsEachAttackItsNumberOfTimes) {
    // 1 -> 3 -> 2 -> 4 -> 1: 6 chick bursts, 4 corn pairs, 8 chicken swarms, one force field;
    // 8 + 6 x 0.25 ... the cycle of 27 s.
    const auto& r = BossCoopArmed::kRounds;
    EXPECT_EQ(r[1].kind, 0);
    EXPECT_EQ(r[1].limit, 6);
    EXPECT_EQ(r[1].next, 3);
    EXPECT_EQ(r[3].kind, 2);
    EXPECT_EQ(r[3].limit, 4);
    EXPECT_EQ(r[3].next, 2);
    EXPECT_EQ(r[2].kind, 1);
    EXPECT_EQ(r[2].limit, 8);
    EXPECT_EQ(r[2].next, 4);
    EXPECT_EQ(r[4].kind, 3);
    EXPECT_EQ(r[4].limit, 1);
    EXPECT_EQ(r[4].next, 1);
    double cycle = 0.0;
    for (int32_t s : {1, 3, 2, 4}) cycle += (r[s].limit - 1) * r[s].repeatDelay + r[s].nextDelay;
    EXPECT_DOUBLE_EQ(cycle, 27.0);
}

TEST(LevelBossRules, TheJellyfishsTentaclesHangFromTheirRootsInTheFightsOrder) {
    const auto& roots = BossJellyfishArmed::kRoots;
    EXPECT_FLOAT_EQ(roots[0].angle, 0.875f * kAnglePi);
    EXPECT_FLOAT_EQ(roots[1].y, -50.0f);
    const int32_t order[4] = {0, 2, 3, 1}; // T1, T3, T4, T2
    for (int i = 0; i < 4; ++i) EXPECT_EQ(BossJellyfishArmed::kFightOrder[i], order[i]);
    // Right after construction the tip sits one sheet width behind the root, pointing back.
    BossJellyfishTentacle tentacle;
    const float w = tentacle.sheetWidth;
    const V3 tip = tentacle.getTipPoint();
    EXPECT_NEAR(tip.x, -w + 20.0f * std::cos(tentacle.swayPhase), 1e-3f);
    EXPECT_FLOAT_EQ(tentacle.tipAngle->value, kAnglePi);
    EXPECT_FLOAT_EQ(tentacle.tipLength->value, w / 3);
}

TEST(LevelBossPeerCalls, BadNumbersFromAPeerAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    {
        const struct {
            float x, y;
            int32_t kind;
            bool cave, coop;
        } rows[] = {{0.0f, 0.0f, 0, true, true},   {5.0f, -5.0f, 3, true, true}, {0.0f, 0.0f, 4, false, false},
                    {0.0f, 0.0f, -1, false, false}, {nan, 0.0f, 1, false, false}, {0.0f, -inf, 1, false, false}};
        for (const auto& row : rows) {
            BossCaveArmedRpcAttack cave;
            cave.args = {row.x, row.y, row.kind};
            EXPECT_EQ(cave.isAcceptable(), row.cave) << row.x << "," << row.y << " kind " << row.kind;
            BossCoopArmedRpcAttack coop;
            coop.args = {row.x, row.y, row.kind};
            EXPECT_EQ(coop.isAcceptable(), row.coop) << row.x << "," << row.y << " kind " << row.kind;
            BossIceArmedRpcAttack ice; // four kinds, as the cave boss
            ice.args = {row.x, row.y, row.kind};
            EXPECT_EQ(ice.isAcceptable(), row.cave) << row.x << "," << row.y << " kind " << row.kind;
        }
    }
    {
        // An ice cube's part, place and size.
        const struct {
            int32_t part;
            float x, y, size;
            bool accepted;
        } rows[] = {{0, 1.0f, 2.0f, 0.35f, true}, {4, -3.0f, 0.0f, 1.0f, true}, {5, 0.0f, 0.0f, 1.0f, false},
                    {-1, 0.0f, 0.0f, 1.0f, false}, {1, nan, 0.0f, 1.0f, false}, {1, 0.0f, inf, 1.0f, false},
                    {1, 0.0f, 0.0f, 0.0f, false}, {1, 0.0f, 0.0f, nan, false}};
        for (const auto& row : rows) {
            BossIceCubeRpcConstruct call;
            call.args = {row.part, row.x, row.y, row.size};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << "part " << row.part << " size " << row.size;
        }
    }
    const V3 at(10.0f, 20.0f, 0.0f);
    const V3 lost(nan, 0.0f, 0.0f);
    {
        BossJellyfishTentacleRpcConstruct good, badPoint, badAngle;
        good.args = {RpcPosition(at), kAnglePi};
        badPoint.args = {RpcPosition(lost), kAnglePi};
        badAngle.args = {RpcPosition(at), inf};
        EXPECT_TRUE(good.isAcceptable());
        EXPECT_FALSE(badPoint.isAcceptable());
        EXPECT_FALSE(badAngle.isAcceptable());
    }
    {
        const struct {
            V3 tip;
            float angle, length, duration;
            bool accepted;
        } rows[] = {{at, kAnglePi, 80.0f, 0.5f, true},  {at, 0.0f, 80.0f, 0.0f, true},  {lost, 0.0f, 80.0f, 0.5f, false},
                    {at, nan, 80.0f, 0.5f, false},      {at, 0.0f, inf, 0.5f, false},   {at, 0.0f, 80.0f, -1.0f, false},
                    {at, 0.0f, 80.0f, nan, false}};
        for (const auto& row : rows) {
            BossJellyfishTentacleRpcMoveTip call;
            call.args = {RpcPosition(row.tip), row.angle, row.length, row.duration};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.angle << " " << row.length << " " << row.duration;
        }
    }
    {
        const struct {
            V3 at;
            float angle;
            int32_t kind;
            bool accepted;
        } rows[] = {{at, kAnglePi, 0, true},  {at, kAnglePi, 1, true},  {at, kAnglePi, 2, false},
                    {at, kAnglePi, -1, false}, {lost, kAnglePi, 0, false}, {at, nan, 1, false}};
        for (const auto& row : rows) {
            BossJellyfishTentacleRpcZap call;
            call.args = {RpcPosition(row.at), row.angle, row.kind};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.angle << " kind " << row.kind;
        }
    }
}

namespace {

TEST(IceBossRules, BreathFlightFadeAndFanFollowTheirNumbers) {
    // The breath at phase 0 and one half: 16 below or above, the scale's k, the arm bend.
    const BossIce::Breath low = BossIce::breathAt(0.0f), high = BossIce::breathAt(0.5f);
    EXPECT_FLOAT_EQ(low.drop, -16.0f);
    EXPECT_FLOAT_EQ(BossIce::kBaseScale * low.k, 1.546875f);
    EXPECT_FLOAT_EQ(BossIce::kBaseScale / low.k, 1.4545455f);
    EXPECT_NEAR(low.bend, 5 * kAnglePi / 16, 1e-6f);
    EXPECT_FLOAT_EQ(high.drop, 16.0f);
    EXPECT_FLOAT_EQ(BossIce::kBaseScale * high.k, 1.453125f);
    EXPECT_FLOAT_EQ(BossIce::kBaseScale / high.k, 1.5483871f);
    EXPECT_NEAR(high.bend, -kAnglePi / 4, 1e-6f);
    // A cube's flight: 500 out, 125 halfway, in place at the end; the fade-in over 2 s.
    const struct {
        float p, distance;
    } flight[] = {{0.0f, 500.0f}, {0.5f, 125.0f}, {1.0f, 0.0f}};
    for (const auto& row : flight) {
        // With both phases 0 the spiral's first point lies on the x axis.
        const V3 off = BossIceCube::spiralOffset(row.p, 0.0f, 0.0);
        const float r = std::max(std::fabs(off.x), std::fabs(off.y));
        EXPECT_LE(r, row.distance + 1e-3f) << row.p;
        if (row.p == 0.0f) {
            EXPECT_FLOAT_EQ(off.x, 500.0f);
        }
    }
    EXPECT_EQ(BossIceCube::fadeAlpha(0.0), 0u);
    EXPECT_EQ(BossIceCube::fadeAlpha(1.0), 128u);
    EXPECT_EQ(BossIceCube::fadeAlpha(2.0), 255u);
    EXPECT_EQ(BossIceCube::fadeAlpha(7.0), 255u);
    EXPECT_DOUBLE_EQ(fmodOne(2.25f), 0.25);
    EXPECT_DOUBLE_EQ(fmodOne(-0.25f), -0.25);
    // The fan on a 1280 x 768 view: the outermost strikes start 50 outside the sides, below H/8.
    const float area[4] = {-640.0f, 384.0f, 640.0f, -384.0f};
    float a = 0.0f;
    const V3 first = BossIceArmed::fanStart(area, 0, a);
    EXPECT_NEAR(first.x, 690.0f, 1e-3f);
    EXPECT_NEAR(first.y, -189.8f, 0.1f);
    const V3 last = BossIceArmed::fanStart(area, 7, a);
    EXPECT_NEAR(last.x, -690.0f, 1e-3f);
    EXPECT_NEAR(last.y, -189.8f, 0.1f);
}

} // namespace
