// The players' blasts in a solo game: the rocket (its direct hit, the enemy projectiles it wipes
// away, its shockwave striking each enemy circle once), the flu glop, the flame's burns, and a
// bomb shot by a player whose shockwave belongs to that player; plus the blasts' formulas. The
// fixture compares the lockstep audit of server and client in its teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "enemies/Bomb.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "math/Angles.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletFlamethrower.h"
#include "projectiles/BulletFluGlop.h"
#include "projectiles/BulletRocket.h"
#include "projectiles/Shockwave.h"


namespace {

class BlastPlayTest : public PlayFixture {
protected:
    int32_t placeEnemy(float x, float y) {
        const RoleRunningScope serverCode(server);
        auto* e = registered<StillTestTarget>();
        e->rpcCreateNavigator();
        postReplicatePair(e);
        e->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(e);
        return e->objectUID;
    }
    template <class T> static T* find(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    template <class T> static std::vector<T*> all(NetRole& role) {
        std::vector<T*> out;
        for (const auto& entry : role.objectMap)
            if (auto* o = dynamic_cast<T*>(entry.second)) out.push_back(o);
        return out;
    }
    PlayerInfo* player(NetRole& role) { return rootOf(role)->players()[0]; }
    // Into the player shot layer, from the server.
    template <class T> void launch(T* shot) {
        postReplicatePair(shot);
        serverGame()->playerShotLayer->rpcAddChild(shot);
    }
    int32_t health(NetRole& role, int32_t uid) { return find<Enemy>(role, uid)->health; }
};

TEST_F(BlastPlayTest, RocketHitsWipesEnemyShotsAndItsShockwaveStrikesEachCircleOnce) {
    startGame();
    frames(4);
    // Away from the ship, which would crash into them.
    const int32_t hitOne = placeEnemy(-300, 50);
    const int32_t near = placeEnemy(-150, 150);
    frames(2);
    int32_t bolt = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* b = registered<BulletBolt3>();
        b->construct(350, 200, 0, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu); // far away and slow
        postReplicatePair(b);
        serverGame()->enemyShotLayer->rpcAddChild(b);
        bolt = b->objectUID;
    }
    frames(1);
    ASSERT_NE(find<BulletBolt>(*client, bolt), nullptr);
    const int32_t dealtBefore = player(*server)->damageDealt;
    {
        const RoleRunningScope serverCode(server);
        auto* r = registered<BulletRocket>();
        r->construct(player(*server), -300, -150, 0, kAnglePi / 2, 400.0f);
        launch(r);
    }
    std::vector<int32_t> nearHealth;
    for (int i = 0; i < 70; ++i) {
        frame();
        nearHealth.push_back(health(*server, near));
    }
    EXPECT_EQ(find<BulletBolt>(*server, bolt), nullptr) << "wiped on every side";
    EXPECT_EQ(find<BulletBolt>(*client, bolt), nullptr);
    const int32_t hitLoss = 100000 - health(*server, hitOne);
    EXPECT_GE(hitLoss, 5000 + 100) << "the direct hit and one blow";
    EXPECT_LE(hitLoss, 5000 + 1000);
    int changes = 0;
    for (size_t i = 1; i < nearHealth.size(); ++i) changes += nearHealth[i] != nearHealth[i - 1];
    EXPECT_EQ(changes + (nearHealth.front() != 100000 ? 1 : 0), 1) << "one blow per circle";
    const int32_t blow = 100000 - health(*server, near);
    EXPECT_GT(blow, 100);
    EXPECT_LT(blow, 1000);
    EXPECT_EQ(health(*client, near), health(*server, near));
    EXPECT_EQ(health(*client, hitOne), health(*server, hitOne));
    EXPECT_EQ(player(*server)->damageDealt - dealtBefore, hitLoss + blow) << "the rocket's player gets it all";
    EXPECT_TRUE(all<Shockwave>(*server).empty()) << "the wave is gone after 2 s";
    EXPECT_TRUE(all<Shockwave>(*client).empty());
}

TEST_F(BlastPlayTest, GlopBurstsIntoAShockwaveOfItsPlayerAndFlameBurnsEveryOverlap) {
    startGame();
    frames(4);
    const int32_t a = placeEnemy(-300, 150);
    const int32_t b = placeEnemy(-270, 150);
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        auto* g = registered<BulletFluGlop>();
        g->construct(player(*server), -300, -50, 0, kAnglePi / 2, 300.0f);
        launch(g);
    }
    bool waveSeen = false;
    for (int i = 0; i < 40; ++i) {
        frame();
        for (Shockwave* w : all<Shockwave>(*client)) {
            waveSeen = true;
            EXPECT_EQ(w->playerOwner.getTarget(), player(*client));
            EXPECT_FLOAT_EQ(w->maxRadius, 250.0f);
        }
    }
    EXPECT_TRUE(waveSeen);
    EXPECT_GE(100000 - health(*server, a), 1000 + 100) << "the hit and a blow";
    EXPECT_GT(100000 - health(*server, b), 0) << "the neighbour takes a blow";
    EXPECT_EQ(health(*client, b), health(*server, b));

    // A flame through both: both burn at each burn, less and less; it ends after half a second.
    const int32_t aBefore = health(*server, a), bBefore = health(*server, b);
    int32_t flame = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* f = registered<BulletFlamethrower>();
        f->construct(player(*server), -285, 0, 0, kAnglePi / 2);
        launch(f);
        flame = f->objectUID;
    }
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(find<BulletFlamethrower>(*server, flame), nullptr) << "gone after its path";
    EXPECT_GT(aBefore - health(*server, a), 0);
    EXPECT_GT(bBefore - health(*server, b), 0);
    EXPECT_EQ(health(*client, a), health(*server, a));
}

TEST_F(BlastPlayTest, BombShotByAPlayerBlastsForThatPlayer) {
    startGame();
    frames(4);
    int32_t bomb = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* m = registered<Bomb>();
        m->construct(250.0f);
        postReplicatePair(m);
        m->setSecondary();
        m->navigator->setFixedTarget(-300, 150, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(m);
        bomb = m->objectUID;
    }
    const int32_t neighbour = placeEnemy(-180, 150);
    frames(2);
    ASSERT_NE(find<Bomb>(*client, bomb), nullptr);
    EXPECT_EQ(find<Bomb>(*client, bomb)->health, Bomb::kHealth);
    EXPECT_FLOAT_EQ(find<Bomb>(*client, bomb)->blastRadius, 250.0f);
    const int32_t scoreBefore = player(*server)->score;
    {
        const RoleRunningScope serverCode(server);
        // A player's glob: its 1000 bring the bomb down (and it makes a wave of its own).
        auto* shot = registered<BulletFluGlop>();
        shot->construct(player(*server), -300, -50, 0, kAnglePi / 2, 400.0f);
        launch(shot);
    }
    int bombWaves = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        for (Shockwave* w : all<Shockwave>(*client)) {
            if (w->damageStart != Bomb::kBlastDamageStart) continue;
            bombWaves = std::max(bombWaves, int(all<Shockwave>(*client).size()));
            EXPECT_EQ(w->playerOwner.getTarget(), player(*client)) << "the shooter's";
            EXPECT_FLOAT_EQ(w->maxRadius, 250.0f);
            EXPECT_EQ(w->damageKind, Bomb::kBlastDamageKind);
        }
    }
    EXPECT_GE(bombWaves, 1);
    EXPECT_EQ(find<Bomb>(*server, bomb), nullptr);
    EXPECT_EQ(find<Bomb>(*client, bomb), nullptr);
    EXPECT_GE(100000 - health(*server, neighbour), 200) << "struck by the bomb's blast";
    EXPECT_EQ(health(*client, neighbour), health(*server, neighbour));
    EXPECT_GE(player(*server)->score, scoreBefore + Bomb::kKillPoints);
}

TEST(BlastRules, ShockwaveDamageFallsLinearlyAndTruncates) {
    Shockwave bomb, glop, rocket;
    bomb.damageStart = 2000, bomb.damageEnd = 200;
    glop.damageStart = 700, glop.damageEnd = 100;
    rocket.damageStart = 1000, rocket.damageEnd = 100;
    EXPECT_EQ(bomb.damageAt(0.5f), 1100);
    EXPECT_EQ(bomb.damageAt(0.25f), 1550);
    EXPECT_EQ(glop.damageAt(0.5f), 400);
    EXPECT_EQ(rocket.damageAt(1.0f), 100);
    Shockwave odd;
    odd.damageStart = 1235, odd.damageEnd = 1234;
    EXPECT_EQ(odd.damageAt(0.1f), 1234) << "1234.9 is sent as 1234";
}

TEST(BlastRules, FlameBurnsFallAlongItsPath) {
    // dt 1/64: burns at frames 3, 6, ... 30, progress k / 32.
    const int32_t expected[] = {643, 587, 531, 475, 418, 362, 306, 250, 193, 137};
    int32_t total = 0;
    for (int i = 0; i < 10; ++i) {
        const float p = float(3 * (i + 1)) / 32.0f;
        EXPECT_EQ(BulletFlamethrower::damageAt(p), expected[i]) << i;
        total += BulletFlamethrower::damageAt(p);
    }
    EXPECT_EQ(total, 3902);
    EXPECT_FLOAT_EQ(BulletFlamethrower::radiusAt(0.0f), 16.0f);
    EXPECT_FLOAT_EQ(BulletFlamethrower::radiusAt(1.0f), 32.0f);
}

TEST(BlastRules, BombFuseGlintsEveryThirdFrameAtDt002) {
    double timer = 0.0;
    std::vector<int> glints;
    for (int f = 1; f <= 9; ++f)
        if (Bomb::advanceFuse(timer, 0.02)) glints.push_back(f);
    EXPECT_EQ(glints, (std::vector<int>{3, 6, 9}));
}

} // namespace
