// The weapons' rules without a running game: the volley of every power level from 0 to 25 for
// each weapon type built here (kinds, offsets, angles, interval and heat, written out as the
// weapons' tables give them), the factory's types, and the firing decision's timing at a
// fixed step of 1/64 s with a real ship's heat reserve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "math/Angles.h"
#include "FatalTrap.h"
#include "controller/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponHyperGun.h"
#include "weapons/WeaponIon.h"
#include "weapons/WeaponMachineGun.h"

namespace {


// A volley as text: "kind:forward,side" per bullet, with ",aN" for an angle of N x pi/32.
std::string describeVolley(const Weapon& weapon) {
    Weapon::VolleyShot shots[Weapon::kMaxVolley];
    const int32_t n = weapon.volley(shots, Weapon::kMaxVolley);
    std::string out;
    for (int32_t i = 0; i < n; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%d:%g,%g", i ? " " : "", shots[i].kind, double(shots[i].forward) + 0.0,
                      double(shots[i].side) + 0.0); // + 0.0: no "-0"
        out += buf;
        const long units = std::lround(double(shots[i].angle) / (double(kAnglePi) / 32.0));
        if (units != 0) out += ",a" + std::to_string(units);
    }
    return out;
}

// Replaces each barrel name of the row (upper-case words) with its offset.
std::string expand(const std::string& row, const std::map<std::string, std::string>& barrels) {
    std::string out, word;
    auto flush = [&]() {
        if (word.empty()) return;
        auto it = barrels.find(word);
        out += it == barrels.end() ? word : it->second;
        word.clear();
    };
    for (char c : row) {
        if (c >= 'A' && c <= 'Z') {
            word += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

struct Row {
    int32_t from, to; // power levels
    const char* volley;
};

// Checks every level 0..25 against the rows (and that a negative level fires nothing).
void checkTable(Weapon& weapon, int32_t shotCounter, const std::vector<Row>& rows,
                const std::map<std::string, std::string>& barrels) {
    weapon.shotCounter = shotCounter;
    for (const Row& row : rows)
        for (int32_t level = row.from; level <= row.to; ++level) {
            weapon.powerLevel = level;
            EXPECT_EQ(describeVolley(weapon), expand(row.volley, barrels)) << "level " << level << ", n " << shotCounter;
        }
    weapon.powerLevel = -1;
    EXPECT_EQ(describeVolley(weapon), "") << "a negative level fires nothing";
}

TEST(WeaponTablesTest, IonBlasterFansOutAndTurnsHeavy) {
    WeaponIon ion;
    const std::map<std::string, std::string> b = {{"C", "0,0"},         {"IM", "-5,-10,a-1"}, {"IP", "-5,10,a1"},
                                                  {"OM", "-10,-20,a-2"}, {"OP", "-10,20,a2"},  {"WM", "-10,-20,a-3"},
                                                  {"WP", "-10,20,a3"}};
    checkTable(ion, 0,
               {{0, 0, "0:C"},
                {1, 1, "0:0,-7 0:0,7"},
                {2, 2, "0:C 0:-5,-10 0:-5,10"},
                {3, 3, "0:C 0:IM 0:IP"},
                {4, 4, "1:C 0:IM 0:IP"},
                {5, 5, "0:C 0:IM 0:IP 0:OM 0:OP"},
                {6, 6, "1:C 0:IM 0:IP 0:OM 0:OP"},
                {7, 7, "0:C 1:IM 1:IP 0:OM 0:OP"},
                {8, 8, "1:C 1:IM 1:IP 0:OM 0:OP"},
                {9, 9, "0:C 1:IM 1:IP 1:OM 1:OP"},
                {10, 19, "1:C 1:IM 1:IP 1:OM 1:OP"},
                {20, 25, "1:C 1:IM 1:IP 1:OM 1:OP 1:WM 1:WP"}},
               b);
    EXPECT_EQ(ion.autoFireInterval, 0.25);
    EXPECT_EQ(ion.heatPerShot, 0.125f);
    EXPECT_EQ(ion.refireDelay, 0.15);
}

TEST(WeaponTablesTest, VulcanAlternatesItsBarrelsAndUpgradesThemInTurn) {
    WeaponGatling gun;
    const std::vector<Row> rows = {{0, 0, "0:S"},
                                   {1, 1, "0:FP 0:FM"},
                                   {2, 2, "0:C 0:FP 0:FM"},
                                   {3, 3, "0:FP 0:FM 0:RP 0:RM"},
                                   {4, 4, "1:FP 0:FM 0:RP 0:RM"},
                                   {5, 5, "1:FP 1:FM 0:RP 0:RM"},
                                   {6, 6, "1:FP 1:FM 1:RP 0:RM"},
                                   {7, 7, "1:FP 1:FM 1:RP 1:RM"},
                                   {8, 8, "2:FP 1:FM 1:RP 1:RM"},
                                   {9, 9, "2:FP 2:FM 1:RP 1:RM"},
                                   {10, 19, "2:FP 2:FM 2:RP 2:RM"},
                                   {20, 25, "2:FP 2:FM 2:RP 2:RM 2:C"}};
    // Even volleys sit inward with the centre barrel at +2 (n mod 4 = 0) or -2 (n mod 4 = 2).
    checkTable(gun, 0, rows, {{"S", "10,10"}, {"C", "10,2"}, {"FP", "10,8"}, {"FM", "10,-8"}, {"RP", "-15,16"},
                              {"RM", "-15,-16"}});
    checkTable(gun, 2, rows, {{"S", "10,10"}, {"C", "10,-2"}, {"FP", "10,8"}, {"FM", "10,-8"}, {"RP", "-15,16"},
                              {"RM", "-15,-16"}});
    checkTable(gun, 1, rows, {{"S", "10,-10"}, {"C", "10,0"}, {"FP", "10,12"}, {"FM", "10,-12"}, {"RP", "-15,20"},
                              {"RM", "-15,-20"}});
    EXPECT_EQ(gun.autoFireInterval, 0.095);
    EXPECT_EQ(gun.heatPerShot, 0.05f);
}

TEST(WeaponTablesTest, RailgunUpgradesBarrelByBarrelAndSpeedsUpToLevelTen) {
    WeaponMachineGun gun;
    const std::vector<Row> rows = {{0, 0, "0:C"},
                                   {1, 1, "0:FP 0:FM"},
                                   {2, 2, "0:C 0:RP 0:RM"},
                                   {3, 3, "0:FP 0:FM 0:RP 0:RM"},
                                   {4, 4, "1:FP 0:FM 0:RP 0:RM"},
                                   {5, 5, "1:FP 1:FM 0:RP 0:RM"},
                                   {6, 6, "1:FP 1:FM 1:RP 0:RM"},
                                   {7, 7, "1:FP 1:FM 1:RP 1:RM"},
                                   {8, 8, "2:FP 1:FM 1:RP 1:RM"},
                                   {9, 9, "2:FP 2:FM 1:RP 1:RM"},
                                   {10, 10, "2:FP 2:FM 2:RP 1:RM"},
                                   {11, 19, "2:FP 2:FM 2:RP 2:RM"},
                                   {20, 25, "2:C 2:FP 2:FM 2:RP 2:RM"}};
    checkTable(gun, 0, rows, {{"C", "15,0"}, {"FP", "10,8"}, {"FM", "10,-8"}, {"RP", "-15,16"}, {"RM", "-15,-16"}});
    checkTable(gun, 1, rows,
               {{"C", "15,0"}, {"FP", "10,12"}, {"FM", "10,-12"}, {"RP", "-15,20"}, {"RM", "-15,-20"}});
    for (int32_t level = -1; level <= 25; ++level) {
        gun.setPowerLevel(level);
        const int32_t l = std::min(std::max(level, 0), 10);
        EXPECT_NEAR(gun.autoFireInterval, 0.145 - 0.005 * l, 1e-6) << level;
        EXPECT_NEAR(gun.heatPerShot, 0.07 - 0.002 * l, 1e-6) << level;
    }
}

TEST(WeaponTablesTest, HypergunAddsBarrelsAndJumpsInRateAtTwenty) {
    WeaponHyperGun gun;
    checkTable(gun, 0,
               {{0, 0, "1:C"},
                {1, 1, "0:IP 0:IM"},
                {2, 2, "1:C 0:IP 0:IM"},
                {3, 3, "1:C 1:IP 1:IM"},
                {4, 4, "1:IP 1:IM 0:MP 0:MM"},
                {5, 5, "1:IP 1:IM 1:MP 1:MM"},
                {6, 6, "1:C 1:IP 1:IM 1:MP 1:MM"},
                {7, 7, "1:IP 1:IM 1:MP 1:MM 0:OP 0:OM"},
                {8, 8, "1:IP 1:IM 1:MP 1:MM 1:OP 1:OM"},
                {9, 9, "1:C 1:IP 1:IM 1:MP 1:MM 0:OP 0:OM"},
                {10, 25, "1:C 1:IP 1:IM 1:MP 1:MM 1:OP 1:OM"}},
               {{"C", "15,0"},
                {"IP", "10,10"},
                {"IM", "10,-10"},
                {"MP", "-15,18"},
                {"MM", "-15,-18"},
                {"OP", "-21,26"},
                {"OM", "-21,-26"}});
    for (int32_t level = -1; level <= 25; ++level) {
        gun.setPowerLevel(level);
        const int32_t l = std::min(std::max(level, 0), 10);
        const double interval = level >= 20 ? 0.095 : 0.195 - 0.005 * l;
        const double heat = level >= 20 ? 0.06 : 0.095 - 0.002 * l;
        EXPECT_NEAR(gun.autoFireInterval, interval, 1e-6) << level;
        EXPECT_NEAR(gun.heatPerShot, heat, 1e-6) << level;
    }
}

TEST(WeaponTablesTest, HypergunPairsSwayOnASineOfTheShotCounter) {
    const struct {
        int32_t n;
        float a, b, c;
    } cases[] = {{0, 0, 0, 0},
                 {1, 0.03536f, 0.01913f, 0.00975f},
                 {2, 0.05f, 0.03536f, 0.01913f},
                 {8, 0, 0, 0.05f},
                 {16, 0, 0, 0},
                 {24, 0, 0, -0.05f},
                 {31, -0.03536f, -0.01913f, -0.00975f},
                 {32, 0, 0, 0}};
    for (const auto& c : cases) {
        float a = 1, b = 1, cc = 1;
        WeaponHyperGun::sways(c.n, a, b, cc);
        EXPECT_NEAR(a, c.a, 1e-4) << c.n;
        EXPECT_NEAR(b, c.b, 1e-4) << c.n;
        EXPECT_NEAR(cc, c.c, 1e-4) << c.n;
    }
    // The sway turns the pairs' directions, not their starts: + side by +a, - side by -a.
    WeaponHyperGun gun;
    gun.powerLevel = 1;
    gun.shotCounter = 2;
    Weapon::VolleyShot shots[Weapon::kMaxVolley];
    ASSERT_EQ(gun.volley(shots, Weapon::kMaxVolley), 2);
    EXPECT_NEAR(shots[0].angle, 0.05f, 1e-6);
    EXPECT_NEAR(shots[1].angle, -0.05f, 1e-6);
    EXPECT_EQ(shots[0].side, 10.0f);
}

TEST(WeaponTablesTest, VolleyPointsTurnWithTheShip) {
    const struct {
        float x, y, angle, forward, side, wantX, wantY;
    } cases[] = {
        {0, 0, kAnglePi / 2, 0, 0, 0, 0},        {0, 0, kAnglePi / 2, -5, -10, 10, -5},   {0, 0, kAnglePi / 2, -10, 20, -20, -10},
        {100, 50, kAnglePi / 2, 10, 12, 88, 60}, {100, 50, kAnglePi / 2, -15, -20, 120, 35}, {0, 0, 0, -15, -16, -15, -16},
    };
    for (const auto& c : cases) {
        const V3 p = Weapon::volleyPoint(c.x, c.y, 0.0f, c.angle, c.forward, c.side);
        EXPECT_NEAR(p.x, c.wantX, 1e-4) << c.forward << "," << c.side;
        EXPECT_NEAR(p.y, c.wantY, 1e-4) << c.forward << "," << c.side;
    }
}

TEST(WeaponTablesTest, PitchGrowsWithTheLevelUpToTen) {
    EXPECT_FLOAT_EQ(Weapon::standardPitch(0), -0.25f);
    EXPECT_FLOAT_EQ(Weapon::standardPitch(3), -0.10f);
    EXPECT_FLOAT_EQ(Weapon::standardPitch(10), 0.25f);
    EXPECT_FLOAT_EQ(Weapon::standardPitch(25), 0.25f);
    EXPECT_FLOAT_EQ(Weapon::standardPitch(-4), -0.25f);
}

TEST(WeaponFactoryTest, MakesTheTypesBuiltAndTypeThirteenIsFatal) {
    for (int32_t type : {0, 3, 7, 10}) {
        std::unique_ptr<Weapon> w(Weapon::createByType(type));
        ASSERT_NE(w, nullptr) << type;
        EXPECT_EQ(w->weaponType, type);
        EXPECT_EQ(w->powerLevel, -1) << "no level before the first set";
    }
    EXPECT_FATAL(Weapon::createByType(13), u"Unknown weapon type.");
    EXPECT_FATAL(Weapon::createByType(-1), u"Unknown weapon type.");
    EXPECT_TRUE(Weapon::isValidType(12));
    EXPECT_FALSE(Weapon::isValidType(13));
}

// --- The firing decision at a fixed step ---

// An Ion Blaster that records when it fires; without a running role its bullets go nowhere.
class RecordingIon : public WeaponIon {
public:
    void local_fire(float x, float y, float z, float angle) override {
        shots.push_back(now);
        reserves.push_back(-1.0f);
        WeaponIon::local_fire(x, y, z, angle);
    }
    std::vector<double> shots;
    std::vector<float> reserves;
    double now = 0.0;
};

class WeaponTimingTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64.0;

    void SetUp() override {
        ship.local_setup(&player);
        ship.state = PlayerObject::STATE_FLYING;
        player.ship.setTarget(&ship);
    }
    void TearDown() override { player.ship.setTarget(nullptr); }

    // Frames of the weapon and the ship's heat, with the button as `held` says (frame index).
    template <class Held> void run(Weapon& weapon, int frames, Held held) {
        for (int i = 0; i < frames; ++i) {
            player.bFireHeld = held(frame);
            if (r_) r_->now = time;
            const size_t before = r_ ? r_->shots.size() : 0;
            weapon.tick(time, kStep);
            if (r_ && r_->shots.size() > before) r_->reserves.back() = ship.getHeatReserve();
            ship.tickHeat(kStep);
            time += kStep;
            ++frame;
        }
    }
    void attach(RecordingIon& weapon) {
        r_ = &weapon;
        weapon.rpcSetPlayerOwner(&player);
        weapon.powerLevel = 0;
    }

    PlayerInfo player;
    PlayerObject ship;
    double time = 0.0;
    int64_t frame = 0;
    RecordingIon* r_ = nullptr;
};

// The reserve a step of the fixed step refills (the counter keeps whole units).
constexpr float kRefillPerStep =
    float(int64_t(double(PlayerObject::kHeatRefillPerSecond) * (1.0 / 64.0) * double(PlayerObject::kHeatFull))) /
    float(PlayerObject::kHeatFull);

// A held burst, a pause and taps, the gauge watched all along: each shot of a held button
// costs the weapon's heat, the reserve refilling between shots at the ship's rate, so a held
// button still overheats, later than without the refill; an overheated gun waits for the full
// reserve; a pause cools the gun; taps cost half a shot each and do not overheat.
TEST_F(WeaponTimingTest, HeldIonFiresEveryQuarterSecondUntilItOverheats) {
    RecordingIon ion;
    attach(ion);
    // Not before the refire delay after the weapon's start (its last shot counts as at 0).
    run(ion, 64, [](int64_t f) { return f >= 5; });
    ASSERT_FALSE(ion.shots.empty());
    EXPECT_NEAR(ion.shots[0], 0.15625, 1e-9) << "a press before 0.15 s waits until then";
    ASSERT_GE(ion.shots.size(), 4u);
    for (size_t i = 1; i < ion.shots.size(); ++i) EXPECT_NEAR(ion.shots[i] - ion.shots[i - 1], 0.25, 1e-9) << i;
    run(ion, 64 * 8, [](int64_t) { return true; });
    // Each later shot costs 0.125 of what the quarter second since the last (16 steps) gave
    // back, the reserve never above full: the first shot's half cost is back before the
    // second, which leaves 0.875, and each one after takes about 0.042: the 23rd empties it.
    // (The reserve travels as a half-precision number, within 0.0005.)
    const float between = 16.0f * kRefillPerStep;
    size_t overheatedAt = 0;
    for (size_t i = 0; i < ion.shots.size() && !overheatedAt; ++i) {
        const float before = i ? std::min(1.0f, ion.reserves[i - 1] + between) : 1.0f;
        const float want = std::max(0.0f, before - (i ? 0.125f : 0.0625f));
        EXPECT_NEAR(ion.reserves[i], want, 1e-3) << "after shot " << i + 1;
        if (ion.reserves[i] <= 0.0f) overheatedAt = i;
    }
    EXPECT_NEAR(double(overheatedAt + 1), 23.0, 1.0) << "the shot that empties the reserve";
    EXPECT_GT(ion.shots[overheatedAt] - ion.shots[0], 5.0) << "a held button overheats, in over five seconds";
    // Overheated: the next shot comes only once the reserve is full again, three seconds on.
    ASSERT_GT(ion.shots.size(), overheatedAt + 1);
    EXPECT_GE(ion.shots[overheatedAt + 1] - ion.shots[overheatedAt], 3.0);
    EXPECT_NEAR(ion.reserves[overheatedAt + 1], 0.9375f, 1e-3) << "a new series after overheating starts at half cost";

    // A pause: the gauge cools at the ship's rate, whether or not the gun had overheated.
    run(ion, 64, [](int64_t) { return true; });
    const float hot = ship.getHeatReserve();
    ASSERT_LT(hot, 0.9f);
    EXPECT_FALSE(ship.isOverheated());
    run(ion, 32, [](int64_t) { return false; });
    EXPECT_NEAR(ship.getHeatReserve(), hot + 32.0f * kRefillPerStep, 1e-4) << "half a second of rest";
    run(ion, 64 * 3, [](int64_t) { return false; });
    EXPECT_EQ(ship.heatReserve, PlayerObject::kHeatFull) << "cold again";

    // Taps, one press every 0.3 s: each costs half a shot and the rest between them gives
    // more back, so they never overheat.
    const size_t before = ion.shots.size();
    run(ion, 64 * 10, [](int64_t f) { return f % 19 < 2; });
    EXPECT_GE(ion.shots.size() - before, 30u);
    for (size_t i = before; i < ion.shots.size(); ++i) EXPECT_GT(ion.reserves[i], 0.9f) << "tap " << i - before;
    EXPECT_FALSE(ship.isOverheated());
}

TEST_F(WeaponTimingTest, TappingFiresNoFasterThanTheRefireDelayAtHalfCost) {
    RecordingIon ion;
    attach(ion);
    run(ion, 20, [](int64_t) { return false; });
    // Press 1 frame, release 1 frame: a press every 2 frames (1/32 s).
    run(ion, 64, [](int64_t f) { return f % 2 == 0; });
    ASSERT_GE(ion.shots.size(), 3u);
    for (size_t i = 1; i < ion.shots.size(); ++i)
        EXPECT_GE(ion.shots[i] - ion.shots[i - 1], 0.15 - 1e-9) << "refire delay between presses";
    EXPECT_NEAR(ion.reserves[0], 1.0f - 0.0625f, 1e-3);
    for (size_t i = 1; i < ion.shots.size(); ++i) {
        const float steps = float(std::lround((ion.shots[i] - ion.shots[i - 1]) * 64.0));
        EXPECT_NEAR(ion.reserves[i], ion.reserves[i - 1] - 0.0625f + steps * kRefillPerStep, 1e-3)
            << "each press costs half a shot, the reserve refilling meanwhile";
    }
}

// 7 steps between shots of 0.05 each, which give back 0.036: after the first two the reserve
// drops by about 0.0135 a shot, and the 73rd (eight seconds on) empties it.
TEST_F(WeaponTimingTest, AHeldVulcanOverheatsAfterEightSeconds) {
    WeaponGatling gun;
    gun.rpcSetPlayerOwner(&player);
    gun.powerLevel = 0;
    std::vector<double> shotTimes;
    int32_t last = 0, overheatedOn = 0;
    for (int i = 0; i < 64 * 9; ++i) {
        player.bFireHeld = true;
        gun.tick(time, kStep);
        if (gun.shotCounter != last) {
            last = gun.shotCounter;
            shotTimes.push_back(time);
            if (ship.isOverheated() && !overheatedOn) overheatedOn = last;
        }
        ship.tickHeat(kStep);
        time += kStep;
    }
    EXPECT_NEAR(double(overheatedOn), 73.0, 1.0);
    ASSERT_GE(shotTimes.size(), size_t(overheatedOn));
    // The interval is a whole number of frames: the held time restarts at each shot.
    EXPECT_NEAR(shotTimes[1] - shotTimes[0], 7.0 / 64.0, 1e-9);
    EXPECT_NEAR(shotTimes[size_t(overheatedOn) - 1] - shotTimes[0], (overheatedOn - 1) * 7.0 / 64.0, 1e-9);
}

TEST_F(WeaponTimingTest, AShipThatCannotFireStopsTheSeries) {
    RecordingIon ion;
    attach(ion);
    run(ion, 20, [](int64_t) { return true; });
    const size_t fired = ion.shots.size();
    EXPECT_TRUE(ion.bFiring);
    ship.state = PlayerObject::STATE_DESTROYED;
    run(ion, 64, [](int64_t) { return true; });
    EXPECT_FALSE(ion.bFiring);
    EXPECT_EQ(ion.shots.size(), fired) << "a ship out of flight does not fire";
}

} // namespace
