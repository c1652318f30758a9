// The weapons in a solo game (server and client in one process, the audit compared in the
// fixture's teardown): the ship's weapon change, the volley of every power level fired
// through the fire call and built alike on both sides, hits on a test enemy credited to the
// shooter, and the wire checks of the weapon calls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/nav/Navigator.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "projectiles/Bullet.h"
#include "projectiles/BulletFast.h"
#include "projectiles/BulletGatling.h"
#include "projectiles/BulletHyperGun.h"
#include "projectiles/BulletIon.h"
#include "projectiles/BulletMachineGun.h"
#include "projectiles/outlets/Outlet.h"
#include "weapons/Weapon.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

// The bullet class of each weapon's kinds.
const RuntimeClass* bulletClass(int32_t type, int32_t kind) {
    switch (type) {
    case 0: return kind ? &BulletIon1::classRecord : &BulletIon::classRecord;
    case 3:
        return kind == 2 ? &BulletGatling2::classRecord
                         : kind == 1 ? &BulletGatling1::classRecord : &BulletGatling::classRecord;
    case 7:
        return kind == 2 ? &BulletMachineGun2::classRecord
                         : kind == 1 ? &BulletMachineGun1::classRecord : &BulletMachineGun0::classRecord;
    case 10: return kind ? &BulletHyperGun1::classRecord : &BulletHyperGun0::classRecord;
    default: return nullptr;
    }
}

class WeaponPlayTest : public PlayFixture {
public:
    WeaponPlayTest() { emptyWaves = true; } // only the objects the tests make

protected:
    static PlayerObject* shipOf(NetRole& role) {
        return dynamic_cast<PlayerObject*>(rootOf(role)->players().at(0)->getShip());
    }
    static Weapon* weaponOf(NetRole& role) {
        PlayerObject* ship = shipOf(role);
        return ship ? ship->currentWeapon() : nullptr;
    }
    static std::vector<Bullet*> bullets(NetRole& role) {
        std::vector<Bullet*> out;
        for (BasicLink* b = rootOf(role)->gameController->playerShotLayer->firstChild; b; b = b->next)
            if (auto* bullet = dynamic_cast<Bullet*>(b)) out.push_back(bullet);
        return out;
    }
    void giveWeapon(int32_t type, int32_t level) {
        const RoleRunningScope serverCode(server);
        shipOf(*server)->setWeapon(type, level);
    }
    // A chick that takes a lot, standing at (x, y).
    int32_t placeTarget(float x, float y) {
        const RoleRunningScope serverCode(server);
        auto* chick = new Chick();
        server->registerObject(chick, 0);
        chick->rpcCreateNavigator();
        chick->setHealth(1000000, -1);
        chick->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        postReplicatePair(chick);
        serverGame()->waveLayerB->rpcAddChild(chick);
        return chick->objectUID;
    }
    static Enemy* enemy(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
    }
};

TEST_F(WeaponPlayTest, TheShipsWeaponChangeIsMadeAlikeAndCountedInTheTally) {
    startGame();
    frames(4);
    Weapon* w = weaponOf(*server);
    ASSERT_NE(w, nullptr) << "the ship starts with the Hypergun";
    EXPECT_EQ(w->weaponType, 10);
    EXPECT_EQ(w->getPowerLevel(), 0);
    const int32_t before = serverGame()->medals.counts[13 + 3];
    giveWeapon(3, 7);
    frames(2);
    Weapon* sw = weaponOf(*server);
    Weapon* cw = weaponOf(*client);
    ASSERT_NE(sw, nullptr);
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(sw->objectUID, cw->objectUID);
    EXPECT_EQ(cw->weaponType, 3);
    EXPECT_EQ(cw->getPowerLevel(), 7);
    EXPECT_EQ(shipOf(*client)->getPowerLevel(), 7);
    EXPECT_EQ(cw->playerInfo(), rootOf(*client)->players().at(0));
    EXPECT_EQ(serverGame()->medals.counts[13 + 3], before + 1);
    EXPECT_EQ(profile->powerLevel, 7) << "a local game keeps the level in the profile";
    giveWeapon(3, 7);
    frames(1);
    EXPECT_EQ(serverGame()->medals.counts[13 + 3], before + 1) << "the same weapon and level is no change";

    // A local game's weapon adds a second of its type, of play, and its level each second to
    // the profile's record of the difficulty and wave, once (the server's tick only).
    const Stats& record = profile->waveStats[serverGame()->difficulty][serverGame()->wave];
    const int32_t seconds = record.extraCounters[3];
    const double levels = record.extraTotal2;
    frames(int(1.0 / kFrame) + 1);
    EXPECT_EQ(record.extraCounters[3], seconds + 1);
    EXPECT_EQ(record.extraTotal2, levels + 7.0);
}

TEST_F(WeaponPlayTest, EveryLevelsVolleyIsBuiltAlikeOnBothSides) {
    startGame();
    frames(4);
    for (int32_t type : {0, 3, 7, 10}) {
        giveWeapon(type, 0);
        frames(1);
        for (int32_t level = 0; level <= 25; ++level) {
            std::vector<Weapon::VolleyShot> shots(Weapon::kMaxVolley);
            size_t before = 0;
            {
                const RoleRunningScope serverCode(server);
                Weapon* w = weaponOf(*server);
                ASSERT_NE(w, nullptr);
                w->rpcSetPowerLevel(level);
                shots.resize(size_t(w->volley(shots.data(), Weapon::kMaxVolley)));
                before = bullets(*server).size();
                const RoleClientScope serverOnly;
                w->fireAt(100.0f, 50.0f, 0.0f, kHalfPi);
            }
            const std::vector<Bullet*> made = bullets(*server);
            ASSERT_EQ(made.size(), before + shots.size()) << "type " << type << " level " << level;
            std::vector<int32_t> uids;
            for (size_t i = 0; i < shots.size(); ++i) {
                Bullet* b = made[before + i];
                EXPECT_EQ(b->getRuntimeClass(), bulletClass(type, shots[i].kind)) << type << "/" << level << "/" << i;
                const V3 want = Weapon::volleyPoint(100.0f, 50.0f, 0.0f, kHalfPi, shots[i].forward, shots[i].side);
                // Positions travel as halves: a sixteenth of a unit at this size.
                EXPECT_NEAR(b->position.x, want.x, 0.07f) << type << "/" << level << "/" << i;
                EXPECT_NEAR(b->position.y, want.y, 0.07f) << type << "/" << level << "/" << i;
                EXPECT_EQ(b->position.z, 0.0f);
                EXPECT_NEAR(b->direction, kHalfPi + shots[i].angle, 2e-3f);
                uids.push_back(b->objectUID);
            }
            frames(1);
            for (size_t i = 0; i < uids.size(); ++i) {
                auto it = client->objectMap.find(uids[i]);
                ASSERT_NE(it, client->objectMap.end()) << "the client built the bullet too";
                EXPECT_EQ(it->second->getRuntimeClass(), bulletClass(type, shots[i].kind));
            }
        }
        frames(40); // the volleys leave the screen
    }
    EXPECT_EQ(serverGame()->waveStats.shotsFired, clientGame()->waveStats.shotsFired);
}

TEST_F(WeaponPlayTest, EachWeaponHitsATestEnemyAndTheShooterIsCredited) {
    startGame();
    frames(4);
    for (int32_t type : {0, 3, 7, 10}) {
        giveWeapon(type, 10);
        frames(1);
        const V3 at = shipOf(*server)->position;
        // The railgun's bolts step 150 units a frame at this frame time.
        const int32_t uid = placeTarget(at.x, at.y + (type == 7 ? 130.0f : 200.0f));
        frames(2);
        auto* circle = dynamic_cast<CollisionCircle*>(enemy(*server, uid)->collisionCircles.firstChild);
        ASSERT_TRUE(circle && circle->bOnScreen) << "ship at y " << at.y;
        PlayerInfo* shooter = rootOf(*server)->players().at(0);
        shooter->damageDealt = 0;
        for (int i = 0; i < 6; ++i) {
            {
                const RoleRunningScope serverCode(server);
                const RoleClientScope serverOnly;
                weaponOf(*server)->fire();
            }
            frames(8);
        }
        frames(20);
        Enemy* s = enemy(*server, uid);
        Enemy* c = enemy(*client, uid);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        const int32_t lost = 1000000 - s->health;
        EXPECT_GT(lost, 0) << "type " << type;
        EXPECT_EQ(s->health, c->health) << "type " << type;
        EXPECT_EQ(shooter->damageDealt, lost) << "the damage dealt is the shooter's";
        EXPECT_EQ(serverGame()->waveStats.shotsImpacted, clientGame()->waveStats.shotsImpacted);
        {
            const RoleRunningScope serverCode(server);
            s->setHealth(0, 0);
            s->destroy();
        }
        frames(2);
    }
}

// At this frame time the Hypergun's streaks step 75 units a frame, farther than their hit
// fraction of the drawn length: a chick anywhere along the second step (the ship at the
// centre, the streak's head at 90 and 165) is still hit, as the streak is drawn passing
// through it.
TEST_F(WeaponPlayTest, AStreakHitsWhatItPassesBetweenTwoFrames) {
    startGame();
    frames(4);
    giveWeapon(10, 0);
    frames(1);
    for (int k = 0; k < 6; ++k) {
        {
            const V3 at = shipOf(*server)->position;
            ASSERT_NEAR(at.y, 0.0f, 1.0f);
            const int32_t uid = placeTarget(at.x, 90.0f + 75.0f * float(k) / 6.0f);
            frames(2);
            {
                const RoleRunningScope serverCode(server);
                const RoleClientScope serverOnly;
                weaponOf(*server)->fire();
            }
            frames(12);
            Enemy* target = enemy(*server, uid);
            ASSERT_NE(target, nullptr);
            EXPECT_LT(target->health, 1000000) << k << "/6 of the step";
            {
                const RoleRunningScope serverCode(server);
                target->setHealth(0, 0);
                target->destroy();
            }
            frames(2);
        }
    }
}

TEST_F(WeaponPlayTest, APlayersBulletCountsItsShotAndHitAndAnEnemysBulletNothing) {
    startGame();
    frames(4);
    const int32_t uid = placeTarget(0.0f, 100.0f);
    frames(2);
    Enemy* target = enemy(*server, uid);
    ASSERT_NE(target, nullptr);
    auto* circle = dynamic_cast<CollisionCircle*>(target->collisionCircles.firstChild);
    ASSERT_NE(circle, nullptr);
    PlayerInfo* shooter = rootOf(*server)->players().at(0);
    shooter->damageDealt = 0;
    const int32_t fired = serverGame()->waveStats.shotsFired;
    const int32_t impacted = serverGame()->waveStats.shotsImpacted;
    int32_t mineUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* mine = new BulletIon1();
        ASSERT_TRUE(
            Weapon::launchBullet(mine, [&](BulletIon1* b) { b->construct(shooter, 0.0f, -200.0f, 0.0f, kHalfPi); }));
        auto* theirs = new BulletIon();
        ASSERT_TRUE(
            Weapon::launchBullet(theirs, [](BulletIon* b) { b->construct(nullptr, 0.0f, -210.0f, 0.0f, kHalfPi); }));
        mineUid = mine->objectUID;
        const RoleClientScope serverOnly;
        mine->hit(circle);
        theirs->hit(circle);
    }
    frames(2);
    for (GameController* game : {serverGame(), clientGame()}) {
        EXPECT_EQ(game->waveStats.shotsFired, fired + 1) << "only the player's bullet is a shot";
        EXPECT_EQ(game->waveStats.shotsImpacted, impacted + 1) << "only the player's bullet counts its hit";
    }
    EXPECT_EQ(shooter->damageDealt, 200);
    EXPECT_EQ(enemy(*server, uid)->health, 1000000 - 300) << "both hurt the enemy they hit";
    EXPECT_EQ(enemy(*client, uid)->health, 1000000 - 300);
    EXPECT_EQ(server->objectMap.count(mineUid), 0u) << "a bullet that ends on its hit is gone";
    EXPECT_EQ(client->objectMap.count(mineUid), 0u);
}

TEST_F(WeaponPlayTest, AWeaponTypeOutsideTheTypesFromAPeerIsRefused) {
    startGame();
    frames(2);
    PlayerObjectRpcSetWeapon call;
    call.target = shipOf(*client);
    call.args = {13, 0};
    EXPECT_FALSE(call.isAcceptable());
    std::get<0>(call.args) = -1;
    EXPECT_FALSE(call.isAcceptable());
    std::get<0>(call.args) = 12;
    EXPECT_TRUE(call.isAcceptable());
    // The weapon calls run on the server only when the server sent them: a client may send none.
    WeaponRpcSetPowerLevel level;
    EXPECT_FALSE(level.bCallableFromClient);
    WeaponRpcFireAt fire;
    EXPECT_FALSE(fire.bCallableFromClient);
    BulletRpcHitAt hit;
    EXPECT_FALSE(hit.bCallableFromClient);
}

// Outlets stay through their hits and count no shots.
class TestOutlet : public Outlet {};

TEST(OutletTest, NeverEndsOnItsHitsAndCountsNoShot) {
    TestOutlet outlet;
    EXPECT_FALSE(outlet.bDestroyOnHit);
    EXPECT_FALSE(outlet.bCountsAsShot);
    EXPECT_EQ(outlet.impact, 1.0f);
    EXPECT_FALSE(outlet.bDamageCapped);
}

} // namespace
