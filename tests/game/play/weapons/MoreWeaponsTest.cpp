// The Neutron Gun, the Utensil Poker, the Corn Shotgun and the Photon Swarm in a solo game:
// each volley by power level (kinds, starts in the ship's frame, angles) as the server makes
// it and the client copies it under the same numbers; interval and heat by level; the swarm's
// random paths alike on both sides; and a ship with each weapon hurting a target for its
// player. The audit of both roles is compared in the fixture's teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShipFixture.h"
#include "math/Angles.h"
#include "net/RoleRunningScope.h"
#include "projectiles/BulletCorn.h"
#include "projectiles/BulletFork.h"
#include "projectiles/BulletNeutron.h"
#include "projectiles/BulletSwarm.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponCorn.h"
#include "weapons/WeaponFork.h"
#include "weapons/WeaponNeutron.h"
#include "weapons/WeaponSwarm.h"

namespace {

using GC = GameController;

// A shot as the tests see it: its kind's name, start and direction.
struct Seen {
    std::string kind;
    float x, y, angle;
    int32_t uid;
};

std::string shotKindOf(const QovBase* o) {
    if (dynamic_cast<const BulletNeutron2*>(o)) return "N2";
    if (dynamic_cast<const BulletNeutron1*>(o)) return "N1";
    if (dynamic_cast<const BulletNeutron*>(o)) return "N0";
    if (dynamic_cast<const BulletFork1*>(o)) return "F1";
    if (dynamic_cast<const BulletFork*>(o)) return "F";
    if (dynamic_cast<const BulletCorn0*>(o)) return "C0";
    if (dynamic_cast<const BulletSwarm1*>(o)) return "S1";
    if (dynamic_cast<const BulletSwarm0*>(o)) return "S0";
    return "?";
}

class MoreWeaponsTest : public ShipFixture {
protected:
    void arm(int32_t type, int32_t level) {
        startGame();
        ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
        setWeapon(type, level);
    }
    void setWeapon(int32_t type, int32_t level) {
        {
            const RoleRunningScope serverCode(server);
            shipOf(*server)->setWeapon(type, level);
        }
        frames(2);
    }
    Weapon* weaponOf(NetRole& role) { return shipOf(role)->currentWeapon(); }
    // The shots in the player-shot layer with numbers above `after`, in creation order.
    std::vector<Seen> shots(NetRole& role, int32_t after) {
        std::vector<Seen> v;
        for (BasicLink* c = rootOf(role)->gameController->playerShotLayer->firstChild; c; c = c->next) {
            auto* o = dynamic_cast<GameObject*>(static_cast<QovBase*>(c));
            if (!o || o->objectUID <= after) continue;
            v.push_back({shotKindOf(o), o->position.x, o->position.y, o->direction, o->objectUID});
        }
        return v;
    }
    // One volley fired on every side from (x, y) along the angle; the server's shots.
    std::vector<Seen> volley(float x, float y, float angle) {
        const int32_t after = server->nextObjectUID;
        {
            const RoleRunningScope serverCode(server);
            const RoleClientScope serverOnly;
            weaponOf(*server)->fireAt(x, y, 0.0f, angle);
        }
        return shots(*server, after - 1);
    }
};

// --- Neutron Gun ----------------------------------------------------------------------------

TEST_F(MoreWeaponsTest, NeutronVolleysByLevel) {
    arm(1, 0);
    const struct Row {
        int32_t level;
        std::vector<Seen> want; // starts at (100, 50) along pi/2
    } rows[] = {
        {0, {{"N0", 100, 50, 0, 0}}},
        {1, {{"N1", 100, 50, 0, 0}}},
        {2, {{"N0", 110, 45, 0, 0}, {"N0", 90, 45, 0, 0}}},
        {3, {{"N1", 100, 50, 0, 0}, {"N0", 114, 45, 0, 0}, {"N0", 86, 45, 0, 0}}},
        {7, {{"N1", 100, 50, 0, 0}, {"N2", 114, 45, 0, 0}, {"N2", 86, 45, 0, 0}}},
        {8, {{"N2", 100, 55, 0, 0}, {"N1", 114, 45, 0, 0}, {"N1", 86, 45, 0, 0}, {"N0", 124, 40, 0, 0}, {"N0", 76, 40, 0, 0}}},
        {19, {{"N2", 100, 55, 0, 0}, {"N2", 114, 45, 0, 0}, {"N2", 86, 45, 0, 0}, {"N1", 124, 40, 0, 0}, {"N1", 76, 40, 0, 0}}},
        {20, {{"N2", 100, 55, 0, 0}, {"N2", 114, 45, 0, 0}, {"N2", 86, 45, 0, 0}, {"N2", 126, 40, 0, 0}, {"N2", 74, 40, 0, 0}}},
        {25, {{"N2", 100, 55, 0, 0}, {"N2", 114, 45, 0, 0}, {"N2", 86, 45, 0, 0}, {"N2", 126, 40, 0, 0}, {"N2", 74, 40, 0, 0}}},
    };
    for (const Row& row : rows) {
        setWeapon(1, row.level);
        const std::vector<Seen> got = volley(100.0f, 50.0f, kAnglePi / 2);
        ASSERT_EQ(got.size(), row.want.size()) << row.level;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, row.want[i].kind) << row.level << " #" << i;
            EXPECT_NEAR(got[i].x, row.want[i].x, 0.07f) << row.level << " #" << i;
            EXPECT_NEAR(got[i].y, row.want[i].y, 0.07f) << row.level << " #" << i;
            EXPECT_NEAR(got[i].angle, kAnglePi / 2, 1e-3f) << "parallel";
        }
        frames(1);
        const std::vector<Seen> copied = shots(*client, got.front().uid - 1);
        ASSERT_GE(copied.size(), got.size()) << row.level;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(copied[i].uid, got[i].uid);
            EXPECT_EQ(copied[i].kind, got[i].kind);
        }
    }
}
} // namespace

namespace {

// --- Utensil Poker --------------------------------------------------------------------------

// The worked examples: relative angles at level 20 with the sway at its widest (c = 2), and
// level 7 with c = 1; level 0 over four volleys; level 1 parallel on the first volley.
TEST_F(MoreWeaponsTest, ForkVolleysFollowTheSwayCycle) {
    arm(6, 20);
    auto relative = [](const std::vector<Seen>& v) {
        std::vector<float> a;
        for (const Seen& s : v) a.push_back(s.angle);
        return a;
    };
    volley(0, 0, 0); // c = 0
    volley(0, 0, 0); // c = 1
    std::vector<Seen> wide = volley(0, 0, 0); // c = 2
    const float want20[] = {0.0f, -0.196350f, 0.196350f, -0.392699f, 0.392699f, -0.589049f, 0.589049f};
    const char* kinds20[] = {"F1", "F1", "F1", "F1", "F1", "F", "F"};
    ASSERT_EQ(wide.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(relative(wide)[i], want20[i], 1e-3f) << i;
        EXPECT_EQ(wide[i].kind, kinds20[i]) << i;
    }
    EXPECT_NEAR(wide[5].x, -15.0f, 0.01f);
    EXPECT_NEAR(wide[5].y, -30.0f, 0.01f);

    setWeapon(6, 7); // a new weapon: its counter starts again
    volley(0, 0, 0);
    std::vector<Seen> seven = volley(0, 0, 0); // c = 1, m = 1
    const float want7[] = {0.0f, -0.098175f, 0.098175f, -0.196350f, 0.196350f};
    const char* kinds7[] = {"F", "F1", "F1", "F", "F"};
    ASSERT_EQ(seven.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(seven[i].angle, want7[i], 1e-3f) << i;
        EXPECT_EQ(seven[i].kind, kinds7[i]) << i;
    }

    setWeapon(6, 0);
    const float u = float(WeaponFork::kAngleUnit);
    const float want0[] = {-u, 0.0f, u, 0.0f, -u};
    for (float w : want0) {
        std::vector<Seen> one = volley(0, 0, 1.0f);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_NEAR(one[0].angle, 1.0f + w, 2e-3f);
    }

    setWeapon(6, 1);
    std::vector<Seen> pair = volley(10, 20, kAnglePi / 2);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0].x, 17.0f, 0.02f) << "across -7 at pi/2 is +7 in x";
    EXPECT_NEAR(pair[1].x, 3.0f, 0.02f);
    EXPECT_NEAR(pair[0].angle, pair[1].angle, 1e-4f) << "parallel at c = 0";
    frames(1);
    EXPECT_EQ(weaponOf(*client)->shotCounter, weaponOf(*server)->shotCounter);
    EXPECT_EQ(weaponOf(*server)->shotCounter, 1);
}

// --- Corn Shotgun ---------------------------------------------------------------------------

TEST(CornShotgunRules, PelletsSpreadAndTimingByLevel) {
    const int32_t pellets[][2] = {{0, 4}, {2, 4}, {3, 5}, {5, 5}, {6, 6}, {19, 6}, {20, 7}, {25, 7}};
    for (const auto& p : pellets) EXPECT_EQ(WeaponCorn::pelletCount(p[0]), p[1]) << p[0];
    EXPECT_NEAR(WeaponCorn::spreadOf(0.5f), 0.049087f, 1e-6f);
    EXPECT_NEAR(WeaponCorn::spreadOf(0.9f), 0.28628f, 1e-5f);
}

TEST_F(MoreWeaponsTest, CornFansAreDrawnAlikeOnBothSides) {
    arm(12, 7);
    Weapon* w = weaponOf(*server);
    EXPECT_NEAR(w->autoFireInterval, 0.51, 1e-6);
    EXPECT_NEAR(w->refireDelay, 0.3825, 1e-6);
    EXPECT_NEAR(w->heatPerShot, 0.2075f, 1e-6f);
    for (int32_t level : {0, 5, 10, 25}) {
        setWeapon(12, level);
        const double p = std::min(level / 10.0, 1.0);
        EXPECT_NEAR(weaponOf(*client)->autoFireInterval, 1.0 - 0.7 * p, 1e-6) << level;
        EXPECT_NEAR(weaponOf(*client)->heatPerShot, 0.4 - 0.275 * p, 1e-6) << level;
        const std::vector<Seen> fan = volley(0, 0, kAnglePi / 2);
        ASSERT_EQ(int32_t(fan.size()), WeaponCorn::pelletCount(level));
        for (const Seen& s : fan) {
            EXPECT_EQ(s.kind, "C0");
            EXPECT_LE(std::fabs(s.angle - kAnglePi / 2), 0.3927f + 1e-3f);
            EXPECT_NEAR(s.x, 0.0f, 0.01f) << "along the barrel only";
            EXPECT_LE(std::fabs(s.y), 15.01f);
        }
        frames(1);
        const std::vector<Seen> copied = shots(*client, fan.front().uid - 1);
        ASSERT_GE(copied.size(), fan.size());
        for (size_t i = 0; i < fan.size(); ++i) {
            EXPECT_EQ(copied[i].uid, fan[i].uid);
            EXPECT_NEAR(copied[i].angle, fan[i].angle, 1e-3f) << "the same draw on both sides";
        }
    }
}

// --- Photon Swarm ---------------------------------------------------------------------------

TEST_F(MoreWeaponsTest, SwarmMissilesTakeTheSamePathsOnBothSides) {
    arm(8, 3);
    EXPECT_NEAR(weaponOf(*server)->autoFireInterval, 0.1897, 1e-4);
    EXPECT_NEAR(weaponOf(*server)->heatPerShot, 0.079f, 1e-5f);
    const std::vector<Seen> four = volley(0, 0, kAnglePi / 2);
    ASSERT_EQ(four.size(), 4u);
    frames(1);
    const float sides[] = {-20.0f, -6.667f, 6.667f, 20.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(four[i].kind, "S0");
        auto* s = byUid<BulletSwarm>(*server, four[i].uid);
        auto* c = byUid<BulletSwarm>(*client, four[i].uid);
        ASSERT_TRUE(s && c);
        // Launched 20 behind at its side: (-side, -20) at pi/2.
        EXPECT_NEAR(s->origin.x, -sides[i], 0.02f) << "a half of the start";
        EXPECT_NEAR(s->origin.y, -20.0f, 0.02f);
        ASSERT_EQ(s->path.segments.size(), 3u);
        ASSERT_EQ(c->path.segments.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(s->path.segments[k].p1.x, c->path.segments[k].p1.x) << i << " " << k;
            EXPECT_EQ(s->path.segments[k].p1.y, c->path.segments[k].p1.y) << i << " " << k;
            // 200, 400, 600 ahead; the side swing within 100.
            EXPECT_NEAR(s->path.segments[k].p1.y - s->origin.y, 200.0f * float(k + 1), 0.1f);
            EXPECT_LE(std::fabs(s->path.segments[k].p1.x - s->origin.x), 100.5f);
        }
    }
    EXPECT_NE(byUid<BulletSwarm>(*server, four[0].uid)->path.segments[0].p1.x - four[0].x,
              byUid<BulletSwarm>(*server, four[1].uid)->path.segments[0].p1.x - four[1].x)
        << "each missile draws its own swings";
    setWeapon(8, 20);
    EXPECT_EQ(volley(0, 0, 0).front().kind, "S1");
    for (int32_t level : {0, 5, 10, 25}) {
        setWeapon(8, level);
        const float p = std::min(float(level) / 10.0f, 1.0f);
        EXPECT_NEAR(weaponOf(*client)->autoFireInterval, 0.25 - 0.201 * p, 1e-6) << level;
        EXPECT_NEAR(weaponOf(*client)->heatPerShot, 0.1f - 0.07f * p, 1e-6f) << level;
    }
}

// --- Every weapon of this file against a target ---------------------------------------------

class WeaponHitsTest : public MoreWeaponsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(WeaponHitsTest, AShipWithTheWeaponHurtsATargetForItsPlayer) {
    arm(GetParam(), 10);
    const V3 at = shipOf(*server)->position;
    const int32_t uid = placeTarget(at.x, at.y + 220.0f, 40.0f, 1000000);
    frames(2);
    hold({plat::DIK_SPACE});
    frames(40);
    hold({});
    frames(20);
    auto* s = byUid<ShipTestTarget>(*server, uid);
    auto* c = byUid<ShipTestTarget>(*client, uid);
    ASSERT_TRUE(s && c);
    EXPECT_GT(s->hits, 0);
    EXPECT_LT(s->health, 1000000);
    EXPECT_EQ(c->health, s->health) << "the same damage on both sides";
    EXPECT_EQ(s->lastShooter, playerOf(*server));
    EXPECT_GT(serverGame()->waveStats.shotsFired, 0);
    EXPECT_GT(serverGame()->waveStats.shotsImpacted, 0);
    EXPECT_EQ(clientGame()->waveStats.shotsImpacted, serverGame()->waveStats.shotsImpacted);
}

INSTANTIATE_TEST_SUITE_P(NeutronForkSwarmCorn, WeaponHitsTest, ::testing::Values(1, 6, 8, 12));

} // namespace
