// The ship's losses and its super weapon in a solo game: the power a lost ship keeps, crashes
// into an enemy (both sides hurt 5000) and into terrain, and the missile and the mine launched
// by the missile button, which hurt every enemy on the screen for the player who fired them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "ShipFixture.h"
#include "controller/Wave.h"
#include "net/RoleRunningScope.h"
#include "persistence/ProfileData.h"
#include "player/SuperWeapon.h"
#include "world/CameraOnlyLevel.h"

namespace {

using GC = GameController;

// What an enemy takes of an amount in a one-player game at the game's difficulty.
int32_t taken(GameController* game, int32_t amount) { return int32_t(float(amount) / float(game->difficulty + 1)); }

TEST(ShipPowerLoss, RuleTable) {
    const struct {
        int32_t p;
        bool boss;
        int32_t kept;
    } rows[] = {
        {0, false, 0},  {1, false, 0},  {2, false, 1},  {4, false, 2},  {5, false, 2},   {8, false, 4},
        {9, false, 5},  {10, false, 6}, {11, false, 6}, {20, false, 15}, {25, false, 20},
        {0, true, 0},   {1, true, 1},   {2, true, 2},   {4, true, 2},   {5, true, 2},    {9, true, 5},
        {25, true, 20},
    };
    for (const auto& r : rows) EXPECT_EQ(PlayerObject::powerAfterLoss(r.p, r.boss), r.kept) << r.p << " " << r.boss;
}

// A level of nothing but a camera whose terrain is solid where the test says.
class ShipLossGround : public CameraOnlyLevel {
public:
    explicit ShipLossGround(std::function<bool(const V3&)> solid) : solid_(std::move(solid)) {}
    bool terrainSolidAt(const GameController&, const V3& viewPoint) const override { return solid_(viewPoint); }

private:
    std::function<bool(const V3&)> solid_;
};

class ShipLossTest : public ShipFixture {
protected:
    // The same ground on every side, so that both play the same level.
    void groundWhere(const std::function<bool(const V3&)>& solid) {
        serverGame()->level = std::make_unique<ShipLossGround>(solid);
        clientGame()->level = std::make_unique<ShipLossGround>(solid);
    }
    void flyIntoWave() {
        startGame();
        ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    }
};

TEST_F(ShipLossTest, ALostShipKeepsPartOfItsPowerOnEverySide) {
    flyIntoWave();
    {
        const RoleRunningScope serverCode(server);
        shipOf(*server)->setWeapon(10, 12);
    }
    frames(2);
    ASSERT_EQ(shipOf(*client)->getPowerLevel(), 12);
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        shipOf(*server)->damage(nullptr, 1, 0, false, 0, 0, 0, nullptr);
    }
    frames(2);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(shipOf(*server)->getPowerLevel(), 7);
    EXPECT_EQ(shipOf(*client)->getPowerLevel(), 7);
}

TEST_F(ShipLossTest, ACrashHurtsTheEnemyAndTheShip5000) {
    flyIntoWave();
    frames(2);
    const V3 at = shipOf(*server)->position;
    const int32_t uid = placeTarget(at.x, at.y, 20.0f, 20000);
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        auto* target = byUid<ShipTestTarget>(*role, uid);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->health, 20000 - taken(serverGame(), PlayerObject::kCrashDamage));
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_DESTROYED);
    }
    EXPECT_EQ(byUid<ShipTestTarget>(*server, uid)->lastShooter, playerOf(*server)) << "the crash is the player's";
}

TEST_F(ShipLossTest, TerrainUnderTheShipDestroysItAndNothingElse) {
    flyIntoWave();
    const int32_t uid = placeTarget(0.0f, 150.0f, 20.0f, 1000);
    frames(2);
    groundWhere([](const V3&) { return true; });
    frames(2);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(byUid<ShipTestTarget>(*server, uid)->health, 1000);
    groundWhere([](const V3& p) { return p.y > 10000.0f; });
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING) << "no terrain where the ship comes back";
}

TEST_F(ShipLossTest, AShipThatComesBackIntoAnEnemyIsSafeInItsRing) {
    flyIntoWave();
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        shipOf(*server)->damage(nullptr, 1, 0, false, 0, 0, 0, nullptr);
    }
    frames(2);
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    const int32_t lives = playerOf(*server)->lives;
    // An enemy wide enough to cover every place the ship may come back at.
    const int32_t uid = placeTarget(0.0f, 0.0f, 2000.0f, 1000000);
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING) << "lost again in its first frame back";
        EXPECT_EQ(playerOf(*role)->lives, lives);
    }
    EXPECT_LT(byUid<ShipTestTarget>(*server, uid)->health, 1000000) << "it came back into the enemy";
}

// The missile button with missiles in stock: one missile (or a mine with the extra), the
// stock and the wave's count on both sides, every enemy on the screen hurt for the player.
class SuperWeaponTest : public ShipLossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SuperWeaponTest, TheMissileButtonLaunchesOneThatHurtsEveryEnemyOnTheScreen) {
    const bool mine = GetParam();
    flyIntoWave();
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
        rootOf(*role)->gameController->unlockablesAtStart[ProfileData::UNLOCKABLEALTERNATIVESUPER] = mine;
    {
        const RoleRunningScope serverCode(server);
        playerOf(*server)->setMissiles(2);
    }
    const int32_t near = placeTarget(-100.0f, 150.0f, 20.0f, 30000);
    const int32_t far = placeTarget(200.0f, -50.0f, 20.0f, 30000);
    frames(2);
    hold({plat::DIK_RETURN});
    frames(3);
    hold({});
    EXPECT_EQ(count<SuperWeapon>(*server), 1);
    EXPECT_EQ(count<SuperWeapon>(*client), 1);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(playerOf(*role)->missiles, 1);
        EXPECT_EQ(rootOf(*role)->gameController->waveStats.missilesUsed, 1);
    }
    for (const auto& entry : server->objectMap)
        if (auto* w = dynamic_cast<SuperWeapon*>(entry.second)) {
            EXPECT_EQ(w->bMine, mine);
        }
    const double fuse = mine ? SuperWeapon::kMineFuse : SuperWeapon::kMissileFuse;
    frames(int(fuse / kFrame) + 3);
    EXPECT_EQ(count<SuperWeapon>(*server), 0);
    EXPECT_EQ(count<SuperWeapon>(*client), 0);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        for (int32_t uid : {near, far}) {
            auto* target = byUid<ShipTestTarget>(*role, uid);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->health, 30000 - taken(serverGame(), SuperWeapon::kDamage));
        }
    }
    EXPECT_EQ(byUid<ShipTestTarget>(*server, near)->lastShooter, playerOf(*server));
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
}

INSTANTIATE_TEST_SUITE_P(MissileAndMine, SuperWeaponTest, ::testing::Values(false, true));

TEST_F(ShipLossTest, NoMissileLeftLaunchesNothing) {
    flyIntoWave();
    ASSERT_EQ(playerOf(*server)->missiles, 0);
    hold({plat::DIK_RETURN});
    frames(4);
    EXPECT_EQ(count<SuperWeapon>(*server), 0);
    EXPECT_EQ(serverGame()->waveStats.missilesUsed, 0);
}

} // namespace
