// Pickups in a solo game: a killed enemy's drop spills food, coins, a key and an atom on the
// ship, which collects them (the server decides, every side credits: score, food up to a
// missile, weapon power, the key in the profile once); a gift switches the weapon; falling
// pickups bounce off the floor line until they rest and are removed; gifts drift out and go.
// Server and client agree throughout (the audit is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"
#include "persistence/Stats.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "pickups/CollectibleKey.h"
#include "pickups/PickupSpawning.h"
#include "player/PlayerObject.h"


namespace {

using GC = GameController;

class PickupPlayTest : public PlayFixture {
protected:
    static PlayerInfo* playerOf(NetRole& role) { return rootOf(role)->players().at(0); }
    static PlayerObject* shipOf(NetRole& role) { return dynamic_cast<PlayerObject*>(playerOf(role)->getShip()); }
    template <class T> static int count(NetRole& role) {
        int n = 0;
        for (const auto& entry : role.objectMap) n += dynamic_cast<T*>(entry.second) != nullptr;
        return n;
    }
    // An enemy with the drop table's entries at a sure chance, at the point, killed there.
    void killEnemyWithDrops(float x, float y, std::initializer_list<std::pair<int32_t, int32_t>> drops) {
        const RoleRunningScope serverCode(server);
        auto* enemy = new NavigatedTestEnemy();
        server->registerObject(enemy, 0);
        enemy->rpcCreateNavigator();
        enemy->setHealth(100, -1);
        for (const auto& [entry, n] : drops) enemy->dropTable[entry] = Enemy::DropEntry{1.0f, n};
        postReplicatePair(enemy);
        enemy->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(enemy);
        enemy->position = V3(x, y, 0);
        const RoleClientScope serverOnly;
        EXPECT_GT(enemy->damage(nullptr, 1000, 1, false, x, y, 0, nullptr), 0);
    }
};

TEST_F(PickupPlayTest, AKilledEnemysDropIsCollectedByTheShipAndCreditedOnEverySide) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    PlayerObject* ship = shipOf(*server);
    ASSERT_NE(ship, nullptr);
    const int32_t weapon = ship->weaponType, level = ship->getPowerLevel();
    const int32_t score = playerOf(*server)->score, missiles = playerOf(*server)->missiles;
    const int32_t keys = profile->keys;
    // The atom (entry 0), a key (4), a coin of 10000 (6) and ten huge foods (8: 5 food each).
    killEnemyWithDrops(ship->position.x, ship->position.y, {{0, 1}, {4, 1}, {6, 1}, {8, 10}});
    frames(4);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        SCOPED_TRACE(role == server ? "server" : "client");
        PlayerInfo* p = playerOf(*role);
        PlayerObject* s = shipOf(*role);
        EXPECT_EQ(count<Collectible>(*role), 0) << "all collected";
        EXPECT_EQ(s->weaponType, weapon);
        EXPECT_EQ(s->getPowerLevel(), level + 1) << "the atom";
        EXPECT_EQ(p->missiles, missiles + 1) << "50 food make a missile";
        EXPECT_EQ(p->food, 0);
        // Key 11111, coin 10000, foods 10 x 12800 (the bonuses of the huge food add none).
        EXPECT_GE(p->score - score, 11111 + 10000 + 128000);
    }
    // The statistics count alike on every side (the wave's own, which a wave end resets).
    const Stats& ss = serverGame()->waveStats;
    const Stats& cs = clientGame()->waveStats;
    EXPECT_EQ(ss.keysCollected, cs.keysCollected);
    EXPECT_EQ(ss.coinsCollected, cs.coinsCollected);
    EXPECT_EQ(ss.foodCollected, cs.foodCollected);
    EXPECT_EQ(ss.foodSpawned, cs.foodSpawned);
    EXPECT_EQ(ss.powerupsCollected, cs.powerupsCollected);
    EXPECT_EQ(ss.foodCollected, ss.foodSpawned);
    EXPECT_EQ(playerOf(*server)->score, playerOf(*client)->score);
    EXPECT_EQ(profile->keys, keys + 1) << "once, by the collector's own side";

    // A gift of another weapon switches the ship to it at the same level.
    const int32_t other = (weapon + 1) % CollectibleGift::kWeaponTypes;
    {
        const RoleRunningScope serverCode(server);
        pickups::spawnGift(other, ship->position.x, ship->position.y);
    }
    frames(4);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(shipOf(*role)->weaponType, other);
        EXPECT_EQ(shipOf(*role)->weaponPowerLevel, level + 1);
    }
}

TEST_F(PickupPlayTest, FallingPickupsBounceOnTheFloorLineUntilTheyRest) {
    gameHooks().createShip = nullptr; // nobody collects
    startGame();
    frames(4);
    int32_t coin = 0;
    {
        const RoleRunningScope serverCode(server);
        pickups::spawnCoin(0, 0.0f, 0.0f);
        pickups::spawnFood(3, 100.0f, 0.0f);
        pickups::spawnKey(-100.0f, 0.0f);
        for (const auto& entry : server->objectMap)
            if (dynamic_cast<CollectibleCoin*>(entry.second)) coin = entry.first;
    }
    frames(1);
    const float floor = serverGame()->getLowerBorderY();
    float lowest = 1e9f;
    int bounces = 0;
    float lastVy = 0.0f;
    for (int i = 0; i < 20 * 10 && count<Collectible>(*server) > 0; ++i) {
        frame();
        auto it = server->objectMap.find(coin);
        if (it == server->objectMap.end()) continue;
        auto* c = static_cast<CollectibleCoin*>(it->second);
        lowest = std::min(lowest, c->position.y);
        if (lastVy < 0.0f && c->velocity.y > 0.0f) ++bounces;
        lastVy = c->velocity.y;
        EXPECT_LE(std::fabs(c->velocity.x), 300.0f) << "walls flip, never speed up";
    }
    EXPECT_EQ(count<Collectible>(*server), 0) << "come to rest and removed";
    frames(3);
    EXPECT_EQ(count<Collectible>(*client), 0);
    EXPECT_GE(bounces, 1);
    EXPECT_GT(lowest, floor - 20.0f) << "turned at the floor line";
    EXPECT_EQ(serverGame()->waveStats.coinsSpawned, clientGame()->waveStats.coinsSpawned);
    EXPECT_EQ(serverGame()->waveStats.coinsCollected, 0);
    EXPECT_EQ(clientGame()->waveStats.keysSpawned, 1);
}

TEST_F(PickupPlayTest, GiftsDriftDownAndLeaveTheScreen) {
    gameHooks().createShip = nullptr;
    startGame();
    frames(4);
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        serverGame()->spawnGift(5, false); // from the top edge, drifting in
        pickups::spawnAtom(0.0f, 0.0f, nullptr);
    }
    frames(2);
    EXPECT_EQ(count<Collectible>(*client), 2) << "the gift from above stays while it comes in";
    frames(int(20.0 / kFrame));
    EXPECT_EQ(count<Collectible>(*server), 0) << "gone below the bottom edge";
    frames(3);
    EXPECT_EQ(count<Collectible>(*client), 0);
}

// At a wave start a ship whose power is below the planet's level gets atoms sent to it (one per
// missing level, the ship starting at level 0); where no level is wanted it gets none.
TEST_F(PickupPlayTest, WaveStartSendsAtomsToAShipBelowThePlanetsPower) {
    const struct {
        int32_t wave;
        int atoms;
    } rows[] = {
        {20, 1}, // planet 2: level 1 wanted
        {40, 2}, // planet 4: level 2
        {0, 0},  // planet 0: none wanted
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wave);
        startGame(NetHost::GAME_LOCAL, row.wave);
        ASSERT_TRUE(runUntilState(GC::STATE_WAVE_CREATE));
        frames(1);
        ASSERT_NE(shipOf(*server), nullptr);
        EXPECT_EQ(count<CollectibleAtom>(*server), row.atoms);
        EXPECT_EQ(count<CollectibleAtom>(*client), row.atoms);
        EXPECT_TRUE(session->finish()) << (session->difference() ? testUtf8(session->difference()->describe()) : "");
        session.reset();
        serverStates.clear();
        clientStates.clear();
    }
}

} // namespace
