// The ship's looks and small rules: the paint records (presets, the profile's own paint, the
// second local player's exhaust), the body's tilt frames, speech-bubble times, the heat
// reserve's overheating, the recoil rule and cruise-and-brake moves.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/SpeechBubble.h"
#include "persistence/ProfileData.h"
#include "player/PlayerObject.h"
#include "player/Spaceship.h"
#include "player/SpaceshipBody.h"
#include "player/SpaceshipModel.h"
#include "world/BrakingMove.h"

namespace {

ProfileData freshProfile() {
    ProfileData p;
    p.setDefaults();
    return p;
}

TEST(SpaceshipPaintTest, PresetsWinInTheOrderBlackWhiteGold) {
    struct Row {
        bool gold, white, black;
        const Spaceship::PaintRecord* expected;
    };
    const Row rows[] = {
        {true, false, false, &Spaceship::kGoldPaint},  {false, true, false, &Spaceship::kWhitePaint},
        {true, true, false, &Spaceship::kWhitePaint},  {false, false, true, &Spaceship::kBlackPaint},
        {true, true, true, &Spaceship::kBlackPaint},
    };
    for (const Row& row : rows) {
        ProfileData p = freshProfile();
        p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = row.gold;
        p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_WHITE] = row.white;
        p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_BLACK] = row.black;
        EXPECT_EQ(Spaceship::buildPaintRecord(p, false), *row.expected) << row.gold << row.white << row.black;
    }
    // Spot checks of the three tables.
    EXPECT_EQ(Spaceship::kGoldPaint[0], 0xFFD58218u);
    EXPECT_EQ(Spaceship::kGoldPaint[11], 0xFFFFE479u);
    EXPECT_EQ(Spaceship::kWhitePaint[5], 0xFF404040u);
    EXPECT_EQ(Spaceship::kWhitePaint[4], 2u);
    EXPECT_EQ(Spaceship::kBlackPaint[10], 0xFFFF0000u);
    EXPECT_EQ(Spaceship::kBlackPaint[8], 0xFF800000u);
}

TEST(SpaceshipPaintTest, TheProfilesOwnPaintTakesItsIntensityAndShine) {
    ProfileData p = freshProfile();
    for (int32_t i = 0; i < 10; ++i) p.paint.words[i] = 0x11223300u + uint32_t(i);
    // Intensity 0 to 4 gives the alpha of words 3, 5 and 7; specular level 0 to 4 the shine.
    const uint32_t alphas[5] = {32, 87, 143, 199, 255};
    const uint32_t shines[5] = {0x00FFFFFF, 0x30FFFFFF, 0x60FFFFFF, 0x90FFFFFF, 0xBFFFFFFF};
    for (uint32_t level = 0; level < 5; ++level) {
        p.paint.words[SpaceshipCustomizationData::INTENSITY] = level;
        p.paint.words[SpaceshipCustomizationData::SPECULAR] = level;
        const Spaceship::PaintRecord r = Spaceship::buildPaintRecord(p, false);
        for (int32_t i : {0, 1, 2, 4, 6, 8, 9}) EXPECT_EQ(r[i], 0x11223300u + uint32_t(i)) << i;
        for (int32_t i : {3, 5, 7}) EXPECT_EQ(r[i], (alphas[level] << 24) | 0x223300u | uint32_t(i)) << level;
        EXPECT_EQ(r[10], shines[level]) << level;
        EXPECT_EQ(r[11], shines[level]) << level;
    }
}

TEST(SpaceshipPaintTest, TheSecondLocalPlayersExhaustHasItsChannelsTurned) {
    EXPECT_EQ(Spaceship::rotateChannels(0x80112233u), 0x80331122u);
    ProfileData p = freshProfile();
    p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1;
    const Spaceship::PaintRecord first = Spaceship::buildPaintRecord(p, false);
    const Spaceship::PaintRecord second = Spaceship::buildPaintRecord(p, true);
    EXPECT_EQ(second[8], 0xFF18D582u); // gold's 0xFFD58218
    EXPECT_EQ(second[9], 0xFF79FFC9u); // gold's 0xFFFFC979
    for (int32_t i = 0; i < 12; ++i) {
        if (i != 8 && i != 9) {
            EXPECT_EQ(second[i], first[i]) << i;
        }
    }
}

TEST(SpaceshipPaintTest, TheModelTakesTheNineColoursInTheirOrder) {
    ProfileData p = freshProfile();
    p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_WHITE] = 1;
    SpaceshipModel model(&p);
    const Spaceship::PaintRecord& w = Spaceship::kWhitePaint;
    const uint32_t layers[7] = {w[0], w[1], w[3], w[5], w[7], w[10], w[11]};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(model.layerColours[i], layers[i]) << i;
    ASSERT_NE(model.exhaust, nullptr);
    EXPECT_EQ(model.exhaust->colour1, w[8]);
    EXPECT_EQ(model.exhaust->colour2, w[9]);
    EXPECT_EQ(model.paintjobs[0], 1);
    EXPECT_EQ(model.paintjobs[1], 2);
    EXPECT_EQ(model.paintjobs[2], 1);
    Spaceship::loadPaintjobTextures(&model, 5, 0, -1);
    EXPECT_EQ(model.paintjobs[0], 0) << "no fifth fuselage";
}

TEST(SpaceshipBodyTest, TiltPicksTheFrameAndIsHeldInRange) {
    SpaceshipBody body;
    const struct {
        float tilt;
        int32_t mode, frame;
        float held;
    } rows[] = {{-1.0f, 1, 0, -1.0f}, {0.0f, 1, 4, 0.0f}, {1.0f, 1, 8, 1.0f}, {0.5f, 1, 6, 0.5f},
                {3.0f, 1, 8, 1.0f},   {-7.0f, 0, 0, -1.0f}, {0.9f, 2, 4, 0.9f}};
    for (const auto& row : rows) {
        body.setTilt(row.tilt, row.mode);
        EXPECT_EQ(body.frame, row.frame) << row.tilt << " mode " << row.mode;
        EXPECT_EQ(body.tilt, row.held);
    }
}

// The bank shows: the body narrows across its heading by the frame's roll, the owner's scale
// untouched; the ship banks into moves across its heading whatever the scroll direction.
TEST(SpaceshipBodyTest, TheBankNarrowsTheBodyAcrossItsHeading) {
    EXPECT_FLOAT_EQ(SpaceshipBody::bankScale(SpaceshipBody::kTiltSteps), 1.0f) << "level flight";
    EXPECT_FLOAT_EQ(SpaceshipBody::bankScale(0), std::cos(SpaceshipBody::kMaxBank));
    EXPECT_FLOAT_EQ(SpaceshipBody::bankScale(SpaceshipBody::kFrameCount - 1), std::cos(SpaceshipBody::kMaxBank));
    EXPECT_FLOAT_EQ(SpaceshipBody::bankScale(6), std::cos(SpaceshipBody::kMaxBank / 2.0f));
    EXPECT_FLOAT_EQ(SpaceshipBody::bankScale(99), SpaceshipBody::bankScale(SpaceshipBody::kFrameCount - 1));

    SpaceshipBody body;
    body.setScaleXY(2.0f);
    body.setTilt(1.0f, 1);
    body.tick(0.0, 0.0);
    EXPECT_EQ(body.scale.y, 2.0f) << "the owner's scale stays";
    V3 side, ahead;
    body.local2world(&side, 0.0f, 10.0f, 0.0f);
    body.local2world(&ahead, 10.0f, 0.0f, 0.0f);
    EXPECT_NEAR(side.y, 20.0f * std::cos(SpaceshipBody::kMaxBank), 1e-4f) << "narrower across";
    EXPECT_NEAR(ahead.x, 20.0f, 1e-4f) << "as long as before";

    const float up = 1.5707963f, right = 0.0f, down = -1.5707963f;
    const struct {
        const char* what;
        float vx, vy, heading, tilt;
    } rows[] = {{"scrolling up, moving right", 1.0f, 0.0f, up, 1.0f},
                {"scrolling up, moving left", -0.5f, 0.0f, up, -0.5f},
                {"scrolling up, moving ahead", 0.0f, 1.0f, up, 0.0f},
                {"scrolling right, moving down", 0.0f, -1.0f, right, 1.0f},
                {"scrolling right, moving right", 1.0f, 0.0f, right, 0.0f},
                {"scrolling down, moving right", 1.0f, 0.0f, down, -1.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(PlayerObject::bankTilt(row.vx, row.vy, row.heading), row.tilt, 1e-6f) << row.what;
}

TEST(SpeechBubbleTest, TimeAndLook) {
    EXPECT_DOUBLE_EQ(SpeechBubble::defaultDuration(u"Hi"), 2.5);
    EXPECT_DOUBLE_EQ(SpeechBubble::defaultDuration(WString(40, u'x')), 4.0);
    SpeechBubble bubble(1, true);
    EXPECT_EQ(bubble.frameIndex, 3);
    EXPECT_EQ(bubble.textColour, SpeechBubble::kAlternateColour);
    bubble.setText(0.0f, WString(30, u'a'), 0.0);
    EXPECT_DOUBLE_EQ(bubble.remaining, 3.0);
    EXPECT_FLOAT_EQ(bubble.width, 800.0f / 3.0f) << "a third of the screen without a running game";
    bubble.tick(0.0, 2.9);
    EXPECT_FALSE(bubble.bDeleted);
    bubble.tick(0.0, 0.2);
    EXPECT_TRUE(bubble.bDeleted);
    SpeechBubble empty(0, false);
    empty.setText(100.0f, WString(), 5.0);
    EXPECT_TRUE(empty.bDeleted) << "an empty text shows nothing";
}

TEST(PlayerObjectRulesTest, HeatOverheatsAtZeroUntilFullAgain) {
    PlayerObject ship;
    EXPECT_FLOAT_EQ(ship.getHeatReserve(), 1.0f);
    EXPECT_FALSE(ship.isOverheated());
    ship.local_setHeatReserve(0.25f);
    EXPECT_FLOAT_EQ(ship.getHeatReserve(), 0.25f);
    EXPECT_FALSE(ship.isOverheated());
    ship.local_setHeatReserve(-3.0f);
    EXPECT_EQ(ship.heatReserve, 0);
    EXPECT_TRUE(ship.isOverheated());
    ship.local_setHeatReserve(0.99f);
    EXPECT_TRUE(ship.isOverheated()) << "overheated until the reserve is back at 1";
    ship.local_setHeatReserve(7.0f);
    EXPECT_EQ(ship.heatReserve, PlayerObject::kHeatFull);
    EXPECT_FALSE(ship.isOverheated());
    // Over time the reserve refills whenever it is below full, overheated or not; the lock-out
    // lasts until it is full.
    ship.local_setHeatReserve(0.5f);
    ship.tickHeat(0.75);
    EXPECT_NEAR(ship.getHeatReserve(), 0.75f, 1e-5f);
    EXPECT_FALSE(ship.isOverheated());
    ship.tickHeat(1.0);
    EXPECT_EQ(ship.heatReserve, PlayerObject::kHeatFull);
    ship.local_setHeatReserve(0.0f);
    ship.tickHeat(2.9);
    EXPECT_TRUE(ship.isOverheated()) << "three seconds from spent to full";
    ship.tickHeat(0.2);
    EXPECT_FALSE(ship.isOverheated());
    EXPECT_EQ(ship.heatReserve, PlayerObject::kHeatFull);
}

TEST(PlayerObjectRulesTest, ARecoilIsReplacedOnlyByOneAsStrong) {
    PlayerObject ship;
    ship.local_addRecoil(-16.0f, 4.0f);
    ship.local_addRecoil(-8.0f, 1.0f);
    EXPECT_EQ(ship.recoil, -16.0f);
    EXPECT_EQ(ship.recoilSecond, 4.0f);
    ship.local_addRecoil(-32.0f, 1.0f);
    EXPECT_EQ(ship.recoil, -32.0f);
    EXPECT_EQ(ship.recoilSecond, 1.0f);
}

TEST(PlayerObjectRulesTest, WithoutAWeaponInstalledTheShipKeepsTypeAndLevelOnly) {
    PlayerObject ship;
    ship.local_setHeatReserve(0.0f);
    ship.local_setWeapon(10, 0);
    EXPECT_EQ(ship.weapon, nullptr);
    EXPECT_EQ(ship.weaponType, 10);
    EXPECT_EQ(ship.getPowerLevel(), -1) << "no weapon, no power to show";
    EXPECT_FALSE(ship.isOverheated()) << "a new weapon starts cold";
}

TEST(BrakingMoveTest, CruisesThenBrakesToTheEnd) {
    bool done = false;
    // 1000 units at 100/s braking at 50/s^2: 100 units of braking after 9 s of cruise.
    const struct {
        float distance;
        double t;
        float expected;
        bool done;
    } rows[] = {{1000.0f, 0.0, 0.0f, false},    {1000.0f, 4.5, 450.0f, false}, {1000.0f, 9.0, 900.0f, false},
                {1000.0f, 10.0, 975.0f, false}, {1000.0f, 11.0, 1000.0f, true}, {1000.0f, 50.0, 1000.0f, true},
                {-1000.0f, 10.0, -975.0f, false},
                // 25 units are too short to reach 100/s: braking from sqrt(2 * 50 * 25) = 50/s.
                {25.0f, 0.5, 18.75f, false},   {25.0f, 1.0, 25.0f, true}};
    for (const auto& row : rows) {
        EXPECT_NEAR(calcBrakingMove(row.distance, 100.0f, 50.0f, row.t, done), row.expected, 1e-3)
            << row.distance << " at " << row.t;
        EXPECT_EQ(done, row.done) << row.distance << " at " << row.t;
    }
    EXPECT_EQ(calcBrakingMove(30.0f, 0.0f, 50.0f, 0.0, done), 30.0f);
    EXPECT_TRUE(done) << "no speed jumps to the end";
}

} // namespace
