// The ship's losses and its super weapon in a solo game: the power a lost ship keeps, crashes
// into an enemy (both sides hurt 5000; a protected ship once a contact) and into terrain, the
// safety of a ship back from a loss, and the missile and the mine launched
// by the missile button, which hurt every enemy on the screen for the player who fired them.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <utility>

#include "ShipFixture.h"
#include "WaveRows.h"
#include "bosses/henperor/BossHenperorArmed.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/Chick.h"
#include "net/RoleRunningScope.h"
#include "persistence/ProfileData.h"
#include "player/RingEffect.h"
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
    // A hit that takes the ship (server).
    void loseTheShip() {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        shipOf(*server)->damage(nullptr, 1, 0, false, 0, 0, 0, nullptr);
    }
    // A still target of placeTarget's taken to another place, at once.
    void moveTarget(int32_t uid, float x, float y) {
        const RoleRunningScope serverCode(server);
        byUid<ShipTestTarget>(*server, uid)->navigator->setFixedTarget(x, y, 0, 0, nullptr);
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

// A ram that destroys its enemy scores it alike on the server and on both clients of a network
// game, whether or not it takes the ship's last life: every side counts the enemy's points
// before the ship's loss (the server used to take the last life first and refuse them).
class LastLifeRamTest : public ShipLossTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(LastLifeRamTest, TheRammedEnemysPointsCountOnEverySide) {
    const int32_t livesBefore = GetParam();
    startGame(NetHost::GAME_LAN);
    late = join();
    for (int i = 0; i < 200 && rootOf(*server)->countPlayers() < 2; ++i) frame();
    ASSERT_EQ(rootOf(*server)->countPlayers(), 2);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    {
        const RoleRunningScope serverCode(server);
        playerOf(*server)->setLives(livesBefore);
    }
    frames(2);
    const V3 at = shipOf(*server)->position;
    const int32_t uid = placeTarget(at.x + 300.0f, at.y + 100.0f, 20.0f, 1);
    frames(3);
    NetRole* sides[3] = {server, client, late.get()};
    for (NetRole* side : sides) {
        ASSERT_NE(byUid<ShipTestTarget>(*side, uid), nullptr);
        byUid<ShipTestTarget>(*side, uid)->points = 100;
    }
    const int32_t before = playerOf(*server)->score;
    moveTarget(uid, at.x, at.y);
    // Each side's copy of the target, hit once by the ram, while the copy is there.
    int32_t hitsSeen[3] = {};
    for (int f = 0; f < 6; ++f) {
        frame();
        for (int i = 0; i < 3; ++i)
            if (const auto* copy = byUid<ShipTestTarget>(*sides[i], uid)) hitsSeen[i] = copy->hits;
    }
    const int32_t gained = playerOf(*server)->score - before;
    EXPECT_GT(gained, 0) << "the ram's enemy scored nothing on the server";
    for (int i = 0; i < 3; ++i) {
        NetRole* side = sides[i];
        SCOPED_TRACE(side == server ? "server" : side == client ? "client" : "second client");
        EXPECT_EQ(playerOf(*side)->score, before + gained);
        EXPECT_EQ(playerOf(*side)->lives, livesBefore - 1);
        EXPECT_EQ(hitsSeen[i], 1) << "the ram hurt this side's copy once";
        EXPECT_EQ(byUid<ShipTestTarget>(*side, uid), nullptr) << "the rammed enemy is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(LivesLeft, LastLifeRamTest, ::testing::Values(2, 1));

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

// A ship back from a loss crashes into the enemy it comes back into once, and takes nothing
// from it while the ring shows; once the ring has gone the contact still lasting is a crash
// like any other, and the ship is lost in it.
TEST_F(ShipLossTest, AShipThatComesBackIntoAnEnemyIsSafeInItsRingAndRamsItOnce) {
    flyIntoWave();
    frames(2);
    loseTheShip();
    frames(2);
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    const int32_t lives = playerOf(*server)->lives;
    // An enemy wide enough to cover every place the ship may come back at.
    const int32_t uid = placeTarget(0.0f, 0.0f, 2000.0f, 1000000);
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    const int32_t once = 1000000 - taken(serverGame(), PlayerObject::kCrashDamage);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING) << "lost again in its first frame back";
        EXPECT_EQ(playerOf(*role)->lives, lives);
    }
    frames(int(PlayerObject::kRespawnRingTime / kFrame) - 10);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING);
        EXPECT_EQ(byUid<ShipTestTarget>(*role, uid)->health, once) << "one contact, one crash";
    }
    frames(15);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_DESTROYED) << "still inside when the ring went";
        EXPECT_EQ(playerOf(*role)->lives, lives - 1);
        EXPECT_EQ(byUid<ShipTestTarget>(*role, uid)->health, once - taken(serverGame(), PlayerObject::kCrashDamage));
    }
}

// Enemy shots and beams tick before the ships: a ship back from a loss is safe from the frame
// it flies again, before its own tick has put up its ring (a beam that took a life used to take
// the next one as the ship came back under it).
TEST_F(ShipLossTest, AShipBackFromALossIsSafeFromEveryHarmFromItsFirstFrame) {
    flyIntoWave();
    frames(2);
    const int32_t lives = playerOf(*server)->lives - 1;
    loseTheShip();
    int n = 0;
    while (shipOf(*server)->state != PlayerObject::STATE_FLYING && n++ < 100) frame();
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    {
        // A shot's hit, a beam's and a crash's, as the next frame's enemy shots would deal them.
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        for (uint32_t types : {0u, 2u, 1u})
            EXPECT_EQ(shipOf(*server)->damage(nullptr, PlayerObject::kCrashDamage, types, false, 0, 0, 0, nullptr), 0);
    }
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING);
        EXPECT_EQ(playerOf(*role)->lives, lives);
        EXPECT_EQ(count<RingEffect>(*role), 1) << "the ring shows";
    }
}

// A ship that comes out of a crash whole (here the tests' invincible one) crashes into what it
// touches once a contact: a tough enemy parked on it takes one crash however long it stays,
// and one more when it comes back after leaving; a chick dies of the one crash.
TEST_F(ShipLossTest, AnInvincibleShipCrashesOncePerContact) {
    invincibleShips = true;
    flyIntoWave();
    frames(2);
    const V3 at = shipOf(*server)->position;
    const int32_t tough = placeTarget(at.x, at.y, 30.0f, 1000000);
    frames(40);
    const int32_t crash = taken(serverGame(), PlayerObject::kCrashDamage);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
        EXPECT_EQ(byUid<ShipTestTarget>(*role, tough)->health, 1000000 - crash) << "two seconds parked on the ship";
    moveTarget(tough, at.x + 300.0f, at.y + 200.0f);
    frames(10);
    moveTarget(tough, at.x, at.y);
    frames(10);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(byUid<ShipTestTarget>(*role, tough)->health, 1000000 - 2 * crash) << "a second contact";
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING);
    }
    moveTarget(tough, at.x + 300.0f, at.y + 200.0f);
    int32_t chick = -1;
    {
        const RoleRunningScope serverCode(server);
        chick = spawnLayered(serverGame()->waveLayerA, new Chick(), [&](Chick* c) {
                    c->rpcCreateNavigator();
                    c->navigator->setFixedTarget(at.x, at.y, 0.0f, 0.0f, nullptr);
                })->objectUID;
    }
    frames(10);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        auto* dead = byUid<Chick>(*role, chick);
        EXPECT_TRUE(!dead || dead->health <= 0) << "the chick dies of the crash";
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_FLYING);
    }
}

// A zombie ship (a network game's player out of lives, playing along) is hurt by nothing, and
// crashes into what it touches once a contact as a protected ship does: a tough enemy parked on
// it takes one crash however long it stays, on both sides.
TEST_F(ShipLossTest, AZombieShipCrashesOncePerContact) {
    flyIntoWave();
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        shipOf(*server)->setState(PlayerObject::STATE_ZOMBIE, 0.0);
    }
    frames(2);
    const V3 at = shipOf(*server)->position;
    const int32_t tough = placeTarget(at.x, at.y, 30.0f, 1000000);
    frames(40);
    const int32_t crash = taken(serverGame(), PlayerObject::kCrashDamage);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(byUid<ShipTestTarget>(*role, tough)->health, 1000000 - crash) << "two seconds parked on the ship";
        EXPECT_EQ(shipOf(*role)->state, PlayerObject::STATE_ZOMBIE);
    }
}

// A boss is no softer for a protected ship sitting in it: the emperor, with the tests'
// invincible ship steered into its body by the keys (no shot fired) for ten seconds, takes
// one crash a contact, the same on both sides (it used to take one every frame, 100,000 a
// second).
TEST_F(ShipLossTest, AnInvincibleShipInABossRamsItOncePerContact) {
    invincibleShips = true;
    QOV_WAVE_INDEX_OR_SKIP(emperorWave, class_ids::WaveBossHenperor);
    startGame(NetHost::GAME_LOCAL, emperorWave);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    const auto emperor = [](GameController* game) -> BossHenperorArmed* {
        for (BasicLink* c = game->waveLayerB->firstChild; c; c = c->next)
            if (auto* boss = dynamic_cast<BossHenperorArmed*>(static_cast<QovBase*>(c)); boss && !boss->bDeleted)
                return boss;
        return nullptr;
    };
    // Whether the ship's circle overlaps one of the boss's (as the crash test sees them).
    const auto touching = [](PlayerObject* ship, BossHenperorArmed* boss) {
        const CollisionCircle* own = ship->getPrimaryCircle();
        for (BasicLink* c = boss->collisionCircles.firstChild; c; c = c->next) {
            auto* circle = static_cast<CollisionCircle*>(c);
            if (own && circle->bEnabled && circle->bOnScreen && circle->overlaps(own->position, own->radius))
                return true;
        }
        return false;
    };
    // The emperor's health fills as it rises: the ship waits in the top left corner, out of
    // its way, until it is full.
    const auto key = [this](int action) { return uint8_t(config->keyBindings[action][0]); };
    hold({key(GameConfigurationRecord::CONTROLSUP), key(GameConfigurationRecord::CONTROLSLEFT)});
    int32_t steady = 0, lastHealth = -1;
    for (int i = 0; i < 20 * 30 && steady < 40; ++i) {
        frame();
        const BossHenperorArmed* risen = emperor(serverGame());
        const int32_t health = risen ? risen->health : -1;
        steady = health > 0 && health == lastHealth ? steady + 1 : 0;
        lastHealth = health;
    }
    ASSERT_GE(steady, 40) << "the emperor came in";
    ASSERT_FALSE(touching(shipOf(*server), emperor(serverGame())));
    V3 bossAt = emperor(clientGame())->position;
    session->setControls([&](int64_t) {
        SoloControls c;
        const V3 goal = playerOf(*server)->targetPosition;
        if (bossAt.y > goal.y + 8.0f) c.keysHeld.push_back(key(GameConfigurationRecord::CONTROLSUP));
        if (bossAt.y < goal.y - 8.0f) c.keysHeld.push_back(key(GameConfigurationRecord::CONTROLSDOWN));
        if (bossAt.x < goal.x - 8.0f) c.keysHeld.push_back(key(GameConfigurationRecord::CONTROLSLEFT));
        if (bossAt.x > goal.x + 8.0f) c.keysHeld.push_back(key(GameConfigurationRecord::CONTROLSRIGHT));
        return c;
    });
    int contacts = 0, framesIn = 0;
    bool inside = false;
    int32_t healthBefore = -1;
    BossHenperorArmed* boss = nullptr;
    for (int i = 0; i < 20 * 60 && framesIn < 200; ++i) {
        if (BossHenperorArmed* shown = emperor(clientGame())) bossAt = shown->position;
        frame();
        boss = emperor(serverGame());
        ASSERT_NE(boss, nullptr);
        const bool now = touching(shipOf(*server), boss);
        if (now && !inside && healthBefore < 0) healthBefore = boss->health;
        contacts += now && !inside;
        framesIn += now;
        inside = now;
    }
    ASSERT_GE(framesIn, 200) << "the ship sat in the boss for ten seconds";
    const int32_t crash = taken(serverGame(), PlayerObject::kCrashDamage);
    const int32_t lost = healthBefore - boss->health;
    std::cout << "the emperor rammed: " << contacts << " contacts, " << lost << " health lost\n";
    EXPECT_GE(lost, crash);
    EXPECT_LE(lost, (contacts + 1) * crash) << contacts << " contacts";
    EXPECT_EQ(emperor(clientGame())->health, boss->health) << "both sides agree";
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    session->setControls(nullptr);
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
