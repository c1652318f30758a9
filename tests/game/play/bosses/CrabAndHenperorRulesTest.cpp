// The emperor chicken's and the crab's rules that need no game: the emperor's breathing scale
// and star, the crab's stage pickups and shatter points, the tentacles' curl steps and wrapped
// angles, the tips' sizes, sides and swish, and the calls a peer sends them, refused when
// their numbers, counts or kinds are bad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FatalTrap.h"
#include "bosses/SpecialChickenLooks.h"
#include "bosses/crab/BossCrabV2.h"
#include "bosses/crab/CrabSegment5.h"
#include "bosses/crab/CrabSegment5Launch.h"
#include "bosses/crab/CrabTentacle5Launch.h"
#include "bosses/henperor/BossHenperorArmed.h"
#include "math/Angles.h"
#include "object/RPC.h"
#include "world/ClassIdsBosses.h"

namespace {

TEST(HenperorRules, TheEmperorBreathesLargeAndDrawsItsStar) {
    const float k = special_chicken::breath(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(BossHenperor::kBodySize * k, 1.2890625f);
    EXPECT_NEAR(BossHenperor::kBodySize / k, 1.2121212f, 1e-6f);
    BossHenperorArmed boss;
    EXPECT_EQ(boss.initialHealth, 140000);
    EXPECT_EQ(boss.points, 140000);
    EXPECT_FLOAT_EQ(boss.dropTable[0].chance, 1.0f) << "an atom";
    EXPECT_EQ(boss.dropTable[16].count, 10);
    boss.starAngle = 0.3f;
    for (int32_t i = 0; i < BossHenperorArmed::kStarPoints; ++i)
        EXPECT_NEAR(boss.starPoint(i), 0.3f + kAngleTwoPi * static_cast<float>(i) / 5.0f, 1e-6f) << i;
}

TEST(CrabRules, StagesDropAndShatterAsTabulated) {
    const struct {
        int32_t stage;
        V3 offset;
        bool gift;
    } rows[] = {{1, {-90.0f, 65.0f, 0.0f}, false},
                {2, {70.0f, 80.0f, 0.0f}, true},
                {3, {-70.0f, 80.0f, 0.0f}, false},
                {4, {90.0f, 65.0f, 0.0f}, true}};
    for (const auto& row : rows) {
        const V3 o = BossCrab5::shatterOffset(row.stage);
        EXPECT_FLOAT_EQ(o.x, row.offset.x) << row.stage;
        EXPECT_FLOAT_EQ(o.y, row.offset.y) << row.stage;
        EXPECT_EQ(BossCrab5::stageDropsGift(row.stage), row.gift) << row.stage;
    }
    // A stage past the last: fatal in the program's own call, a refusal in a peer's message.
    EXPECT_FATAL(BossCrab5::shatterOffset(5), u"Assertion failed.");
    {
        const RPC::PeerInputScope peerInput;
        EXPECT_FLOAT_EQ(BossCrab5::shatterOffset(5).x, 0.0f);
        EXPECT_TRUE(peerInput.refused());
    }
    BossCrabV2 crab;
    EXPECT_EQ(crab.points, 275000);
    EXPECT_EQ(crab.classprop_numDamageStages, 5);
    EXPECT_FALSE(crab.bPrimary) << "its segments keep the wave open";
    EXPECT_TRUE(crab.isCounted());
    EXPECT_EQ(crab.dropTable[7].count, 40) << "forty coins";
}

TEST(CrabRules, ACurlRollsFromTheTipToTheBase) {
    const float angles[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // Speed 1 on three segments: tip (a2, 0, 1), middle (a1, 0.125, 4/3), base (a0, 0.21875, 16/9).
    const std::vector<CrabTentacle5::CurlStep> steps = CrabTentacle5::curlSteps({2, 1, 0}, angles, 1.0f);
    ASSERT_EQ(steps.size(), 3u);
    const float want[3][3] = {{0.3f, 0.0f, 1.0f}, {0.2f, 0.125f, 4.0f / 3.0f}, {0.1f, 0.21875f, 16.0f / 9.0f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(steps[i].angle, want[i][0]) << i;
        EXPECT_NEAR(steps[i].delay, want[i][1], 1e-6f) << i;
        EXPECT_NEAR(steps[i].rate, want[i][2], 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(CrabTentacle5::curlSteps({4}, angles, 1.0f).front().angle, 0.4f) << "a3 beyond the third";
    EXPECT_TRUE(CrabTentacle5::curlSteps({}, angles, 1.0f).empty());

    EXPECT_NEAR(CrabSegment5::wrapCurl(3.0f * kAnglePi / 2), -kAnglePi / 2, 1e-5f);
    EXPECT_FLOAT_EQ(CrabSegment5::wrapCurl(kAnglePi), -kAnglePi);
    CrabSegment5 mirrored;
    mirrored.bMirrored = 1;
    mirrored.local_curlTo(kAnglePi / 4, 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(mirrored.curlTarget, -kAnglePi / 4) << "a left tentacle curls the other way";
    EXPECT_FLOAT_EQ(mirrored.curlAngle.rate, 2.0f);
    EXPECT_DOUBLE_EQ(mirrored.curlDelay, 0.5);
}

TEST(CrabRules, TipsAreSizedByTheirTentacleAndFireToTheirSide) {
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::tipSize(2), 0.75f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::tipSize(1), 0.5625f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::tipSize(3), 0.5625f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::swishPitch(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::swishPitch(1.0f / 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::swishPitch(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CrabTentacle5Launch::swishPitch(2.0f), 1.0f);
    CrabSegment5Launch right, left;
    left.bMirrored = 1;
    EXPECT_NEAR(right.fireAngle(0.0f), -kAnglePi / 2, 1e-6f);
    EXPECT_NEAR(left.fireAngle(0.0f), kAnglePi / 2, 1e-6f);
}

// Calls that arrive from the server (or a recording) and run on the receiver as they stand:
// numbers that are no finite value, a segment count, cargo type or attack kind out of range, a
// pace or rate of no speed are refused before anything runs.
TEST(CrabAndHenperorPeerCalls, BadNumbersFromAPeerAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const V3 at(10.0f, 20.0f, 0.0f);
    {
        const struct {
            float x, y;
            int32_t kind;
            bool accepted;
        } rows[] = {{0.0f, 0.0f, 0, true}, {5.0f, -5.0f, 2, true}, {0.0f, 0.0f, 3, false},
                    {0.0f, 0.0f, -1, false}, {nan, 0.0f, 1, false}, {0.0f, -inf, 1, false}};
        for (const auto& row : rows) {
            BossHenperorArmedRpcAttack call;
            call.args = {row.x, row.y, row.kind};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.x << "," << row.y << " kind " << row.kind;
        }
    }
    {
        const struct {
            V3 at;
            float scale, size;
            bool accepted;
        } rows[] = {{at, 1.0f, 0.75f, true}, {{nan, 0.0f, 0.0f}, 1.0f, 1.0f, false}, {at, inf, 1.0f, false},
                    {at, 1.0f, 0.0f, false}, {at, -1.0f, 1.0f, false}};
        for (const auto& row : rows) {
            CrabSegment5RpcConstruct call;
            call.args = {RpcPosition(row.at), row.scale, row.size, false};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.at.x << " scale " << row.scale << " size " << row.size;
        }
    }
    {
        const struct {
            float angle, delay, rate;
            bool accepted;
        } rows[] = {{1.0f, 0.0f, 1.0f, true}, {nan, 0.0f, 1.0f, false}, {1.0f, inf, 1.0f, false},
                    {1.0f, 0.0f, 0.0f, false}, {1.0f, 0.0f, -2.0f, false}};
        for (const auto& row : rows) {
            CrabSegment5RpcCurlTo call;
            call.args = {row.angle, row.delay, row.rate};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.angle << " " << row.delay << " " << row.rate;
        }
    }
    {
        const struct {
            V3 at;
            float heading;
            int32_t count;
            bool accepted;
        } rows[] = {{at, 0.0f, 2, true}, {at, kAnglePi, 0, true}, {at, 0.0f, 4, false}, {at, 0.0f, -1, false},
                    {at, nan, 2, false}, {{inf, 0.0f, 0.0f}, 0.0f, 2, false}};
        for (const auto& row : rows) {
            CrabTentacle5RpcConstruct call;
            call.args = {RpcPosition(row.at), row.heading, row.count};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.heading << " count " << row.count;
        }
    }
    {
        CrabTentacle5RpcCurl good, badAngle, badSpeed;
        good.args = {0.1f, 0.2f, 0.3f, 0.0f, 1.0f};
        badAngle.args = {0.1f, nan, 0.3f, 0.0f, 1.0f};
        badSpeed.args = {0.1f, 0.2f, 0.3f, 0.0f, 0.0f};
        EXPECT_TRUE(good.isAcceptable());
        EXPECT_FALSE(badAngle.isAcceptable());
        EXPECT_FALSE(badSpeed.isAcceptable());
    }
    for (int32_t type : {-1, 0, 1, 2}) {
        CrabSegment5LaunchRpcSetCargoType call;
        call.args = {type};
        EXPECT_EQ(call.isAcceptable(), type == 0 || type == 1) << type;
    }
    {
        CrabSegment5LaunchRpcLaunch good, bad;
        good.args = {RpcPosition(at), 1.0f};
        bad.args = {RpcPosition(at), inf};
        EXPECT_TRUE(good.isAcceptable());
        EXPECT_FALSE(bad.isAcceptable());
    }
    {
        const struct {
            float pace;
            double delay;
            int32_t shots, cargo;
            bool accepted;
        } rows[] = {{1.0f / 3.0f, 3.0, 3, 1, true}, {0.0f, 0.0, 3, 1, false}, {nan, 0.0, 3, 1, false},
                    {1.0f, 0.0, -1, 1, false},       {1.0f, 0.0, 3, 2, false}};
        for (const auto& row : rows) {
            CrabTentacle5LaunchRpcStartLaunching call;
            call.args = {row.pace, row.delay, row.shots, row.cargo};
            EXPECT_EQ(call.isAcceptable(), row.accepted) << row.pace << " shots " << row.shots << " cargo " << row.cargo;
        }
    }
}

TEST(ClassIdsTest, TheCrabAndTheEmperorKeepTheirIds) {
    const struct {
        uint32_t id;
        const char16_t* name;
        const RuntimeClass* record;
    } rows[] = {
        {class_ids::BossHenperor, u"BossHenperor", &BossHenperor::classRecord},
        {class_ids::BossHenperorArmed, u"BossHenperorArmed", &BossHenperorArmed::classRecord},
        {class_ids::BossCrab5, u"BossCrab5", &BossCrab5::classRecord},
        {class_ids::BossCrabV2, u"BossCrabV2", &BossCrabV2::classRecord},
        {class_ids::CrabTentacle5, u"CrabTentacle5", &CrabTentacle5::classRecord},
        {class_ids::CrabSegment5, u"CrabSegment5", &CrabSegment5::classRecord},
        {class_ids::CrabSegment5Tentacle, u"CrabSegment5Tentacle", &CrabSegment5Tentacle::classRecord},
        {class_ids::CrabSegment5Launch, u"CrabSegment5Launch", &CrabSegment5Launch::classRecord},
        {class_ids::CrabTentacle5Launch, u"CrabTentacle5Launch", &CrabTentacle5Launch::classRecord},
        {class_ids::CrabTentacle5LaunchUpper, u"CrabTentacle5LaunchUpper", &CrabTentacle5LaunchUpper::classRecord},
        {class_ids::CrabTentacle5LaunchLower, u"CrabTentacle5LaunchLower", &CrabTentacle5LaunchLower::classRecord},
    };
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    for (const auto& row : rows) {
        EXPECT_EQ(row.id, hashClassName(row.name)) << std::hex << row.id;
        EXPECT_EQ(m->findByID(row.id), row.record) << std::hex << row.id;
    }
    EXPECT_EQ(class_ids::BossCrabV2, 0xE739BE37u);
    EXPECT_EQ(class_ids::BossHenperorArmed, 0x6D0A2FC3u);
}

} // namespace
