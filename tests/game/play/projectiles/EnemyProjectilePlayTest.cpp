// Enemy projectiles in a solo game: each kind, fired by a test enemy, flies, hurts the player
// circle in its way (never an enemy circle) and is gone on both sides, or misses and leaves the
// screen; beams end with the object that holds them. The fixture compares the lockstep audit of
// server and client in its teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PlayFixture.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletDroppings.h"
#include "projectiles/BulletElectricityArc.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletGrenade.h"
#include "projectiles/BulletLaunched.h"
#include "projectiles/BulletPollen.h"
#include "projectiles/BulletRamboKnife.h"
#include "projectiles/BulletTaper.h"
#include "projectiles/BulletTorpedo.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"

// A still target that also shoots: `fire` is what its attack does.
class ProjectileTestEnemy final : public StillTestTarget {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Server code, also inside the attack call that runs on every side.
    void attack(float x, float y, float, int32_t) override {
        const RoleClientScope scope;
        if (scope.isClient || !fire) return;
        Bullet* shot = fire(this, x, y);
        postReplicatePair(shot);
        controller()->enemyShotLayer->rpcAddChild(shot);
        lastShotUid = shot->objectUID;
    }
    static inline std::function<Bullet*(Enemy*, float, float)> fire;
    static inline int32_t lastShotUid = 0;
};
QOV_RUNTIME_CLASS(ProjectileTestEnemy, StillTestTarget, qovFactory<ProjectileTestEnemy>)

namespace {

class EnemyProjectilePlayTest : public PlayFixture {
protected:
    void TearDown() override {
        ProjectileTestEnemy::fire = nullptr;
        PlayFixture::TearDown();
    }

    // An enemy at (x, y); with `asPlayer` its circle joins the players' lists on both sides
    // (it stands in for a ship and counts the hits in its health).
    int32_t placeEnemy(float x, float y) {
        const RoleRunningScope serverCode(server);
        auto* e = registered<ProjectileTestEnemy>();
        e->rpcCreateNavigator();
        postReplicatePair(e);
        e->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(e);
        return e->objectUID;
    }
    void makePlayerTarget(int32_t uid) {
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            Enemy* e = enemy(*role, uid);
            // Off the enemies' list, onto the players'.
            QovBase& enemies = rootOf(*role)->gameController->enemyCircles;
            for (BasicLink* n = enemies.firstChild; n; n = n->next)
                if (auto* c = CircleList::circleOf(n))
                    if (c->owner == e) n->bDeleted = true;
            e->getCollisionCircles(&rootOf(*role)->gameController->playerCircles);
        }
    }
    static Enemy* enemy(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
    }
    static QovBase* object(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : it->second;
    }
    int32_t shoot(int32_t shooterUid, std::function<Bullet*(Enemy*, float, float)> fire) {
        ProjectileTestEnemy::fire = std::move(fire);
        ProjectileTestEnemy::lastShotUid = 0;
        const RoleRunningScope serverCode(server);
        Enemy* shooter = enemy(*server, shooterUid);
        shooter->rpcAttack(shooter->position.x, shooter->position.y, 0);
        return ProjectileTestEnemy::lastShotUid;
    }
    // Frames until the object is gone on both sides (false after the limit).
    bool runUntilGone(int32_t uid, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!object(*server, uid) && !object(*client, uid)) return true;
            frame();
        }
        return false;
    }
};

struct StraightKind {
    const char* name;
    std::function<Bullet*(Enemy*, float, float, float, float)> make; // shooter, x, y, angle, speed
    bool spentByHit;
};

const float kSpeed = 240.0f;
// Where the scenes are played: away from the player's ship, which stands at the centre.
const float kColumn = -300.0f;

const StraightKind kStraightKinds[] = {
    {"BulletBolt3",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletBolt3>();
         b->construct(x, y, 0, a, speed, 1.0f, 0xFFFFFFFFu);
         return b;
     },
     true},
    {"BulletBolt1",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletBolt1>();
         b->construct(x, y, 0, a, speed, 2.0f, 0xFFFF0000u, 0xFF00FF00u);
         return b;
     },
     true},
    {"BulletBolt2",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletBolt2>();
         b->construct(x, y, 0, a, speed, 1.0f, 0xFFFF0000u, 0xFF00FF00u);
         return b;
     },
     true},
    {"BulletDroppings",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletDroppings>();
         b->construct(x, y, 0, a, speed, 2.0f);
         return b;
     },
     true},
    {"BulletEnergyBall",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletEnergyBall>();
         b->construct(x, y, 0, a, speed, 0.35f, 0xFFFFFFFFu);
         return b;
     },
     false},
    {"BulletLaunchChick",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletLaunchChick>();
         b->construct(x, y, 0, a, speed);
         return b;
     },
     true},
    {"BulletLaunchVevezev",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletLaunchVevezev>();
         b->construct(x, y, 0, a, speed);
         return b;
     },
     true},
    {"BulletRamboKnife",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletRamboKnife>();
         b->construct(x, y, 0, a, speed);
         return b;
     },
     true},
    {"BulletTorpedo",
     [](Enemy*, float x, float y, float a, float speed) {
         auto* b = registered<BulletTorpedo>();
         b->construct(x, y, 0, a, speed);
         return b;
     },
     true},
};

// A shooter at the top fires down at a player stand-in, past an enemy that stands in its way;
// then it fires sideways into nothing.
TEST_F(EnemyProjectilePlayTest, EachStraightKindHurtsOnlyThePlayerInItsWayOrLeavesTheScreen) {
    startGame();
    frames(4);
    const int32_t shooter = placeEnemy(kColumn, 200);
    const int32_t bystander = placeEnemy(kColumn, 60);
    const int32_t target = placeEnemy(kColumn, -100);
    frames(1);
    makePlayerTarget(target);
    frames(1);
    for (const StraightKind& kind : kStraightKinds) {
        SCOPED_TRACE(kind.name);
        const int32_t before = enemy(*server, target)->health;
        const int32_t uid = shoot(shooter, [&kind](Enemy* s, float x, float y) {
            return kind.make(s, x, y - 30.0f, -kAnglePi / 2, kSpeed);
        });
        ASSERT_NE(uid, 0);
        frames(1);
        ASSERT_NE(object(*client, uid), nullptr) << "made on the client too";
        EXPECT_TRUE(runUntilGone(uid, 200));
        const int32_t lost = before - enemy(*server, target)->health;
        if (kind.spentByHit) { EXPECT_EQ(lost, 1); }
        else { EXPECT_GT(lost, 1) << "hurts on each server frame of the overlap"; }
        EXPECT_EQ(enemy(*client, target)->health, enemy(*server, target)->health);
        EXPECT_EQ(enemy(*server, bystander)->health, 100000) << "enemy circles are never hit";

        const int32_t miss = shoot(shooter, [&kind](Enemy* s, float x, float y) { return kind.make(s, x, y, 0.0f, kSpeed); });
        frames(1);
        ASSERT_NE(object(*client, miss), nullptr);
        EXPECT_TRUE(runUntilGone(miss, 200)) << "leaves the screen";
    }
}

// Each straight kind's own numbers: it flies at the speed it was started with on both sides,
// reaches as far beyond a player circle as its hit margin (a shot passing just inside hurts for
// 1, one passing just outside does not), and has no lifetime of its own (a miss still flies
// after four seconds on screen).
TEST_F(EnemyProjectilePlayTest, StraightKindsFlyAtTheirSpeedAndReachAsFarAsTheirMargin) {
    const struct {
        const char* name;
        float margin; // reach beyond the circle's radius
    } rows[] = {
        {"BulletBolt3", 8.0f},          // 8 x scale 1
        {"BulletBolt1", 16.0f},         // 8 x scale 2
        {"BulletBolt2", 8.0f},          // 8 x scale 1
        {"BulletDroppings", 8.0f},      // drawn at scale 2, still 8
        {"BulletEnergyBall", 17.5f},    // 50 x scale 0.35
        {"BulletLaunchChick", 10.0f},   //
        {"BulletLaunchVevezev", 20.0f}, // twice the chick's
        {"BulletRamboKnife", 0.0f},     // the blade itself: a line as long as the sprite
        {"BulletTorpedo", 8.0f},        //
    };
    constexpr float kSlow = 80.0f; // 4 units a frame, finer than the margins' steps
    constexpr float kRadius = 20.0f;
    startGame();
    frames(4);
    const int32_t shooter = placeEnemy(kColumn - 50.0f, 150.0f);
    const int32_t target = placeEnemy(kColumn + 100.0f, 150.0f);
    frames(1);
    makePlayerTarget(target);
    frames(1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StraightKind* kind = nullptr;
        for (const StraightKind& k : kStraightKinds)
            if (std::string(k.name) == row.name) kind = &k;
        ASSERT_NE(kind, nullptr);
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(inside ? "just inside" : "just outside");
            const float offset = kRadius + row.margin + (inside ? -1.5f : 1.5f);
            const int32_t before = enemy(*server, target)->health;
            const int32_t uid = shoot(shooter, [kind, offset](Enemy* s, float x, float y) {
                return kind->make(s, x, y + offset, 0.0f, kSlow);
            });
            ASSERT_NE(uid, 0);
            frames(1);
            auto* onServer = dynamic_cast<GameObject*>(object(*server, uid));
            auto* onClient = dynamic_cast<GameObject*>(object(*client, uid));
            ASSERT_NE(onServer, nullptr);
            ASSERT_NE(onClient, nullptr);
            const float x0 = onServer->position.x, c0 = onClient->position.x;
            frames(10);
            EXPECT_NEAR(onServer->position.x - x0, kSlow * 0.5f, 0.25f) << "the speed it was started with";
            EXPECT_NEAR(onClient->position.x - c0, kSlow * 0.5f, 0.25f);
            EXPECT_NEAR(onClient->position.y, onServer->position.y, 0.01f) << "one line on both sides";
            // Past the target (150 units at 80 a second): hurt by the pass or not at all.
            frames(70);
            const int32_t lost = before - enemy(*server, target)->health;
            EXPECT_EQ(enemy(*client, target)->health, enemy(*server, target)->health);
            if (!inside) {
                EXPECT_EQ(lost, 0);
                EXPECT_NE(object(*server, uid), nullptr) << "no lifetime: still flying after 4 s";
                EXPECT_NE(object(*client, uid), nullptr);
            } else if (kind->spentByHit) {
                EXPECT_EQ(lost, 1) << "damage 1, spent by its hit";
                EXPECT_EQ(object(*server, uid), nullptr);
            } else {
                EXPECT_GE(lost, 1) << "hurts on each server frame of the overlap";
            }
        }
    }
}

// The beams hurt while fully open, stay after their hits and end with their source.
TEST_F(EnemyProjectilePlayTest, BeamsHurtWhileFullAndEndWhenTheirSourceGoes) {
    startGame();
    frames(4);
    const int32_t target = placeEnemy(kColumn, -100);
    frames(1);
    makePlayerTarget(target);
    const struct {
        const char* name;
        std::function<Bullet*(Enemy*, float, float)> make;
    } beams[] = {
        {"BulletTaperBlue",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletTaperBlue>();
             b->construct(s, x, y, 0, -kAnglePi / 2, 0.5f, 0.25, 0.25);
             return b;
         }},
        {"BulletTaperSweepElectro",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletTaperSweepElectro>();
             b->construct(s, x, y, 0, -kAnglePi / 2 - 0.2f, -kAnglePi / 2 + 0.2f, 0.5f, 0.25, 0.25);
             return b;
         }},
        {"BulletElectricityArc5",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletElectricityArc5>();
             b->construct(s, x, y, 0, -kAnglePi / 2, 0.25, 0.25);
             return b;
         }},
        {"BulletElectricityArcSweep1",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletElectricityArcSweep1>();
             b->construct(s, x, y, 0, -kAnglePi / 2 - 0.05f, -kAnglePi / 2 + 0.05f, 0.25, 0.25);
             return b;
         }},
        {"BulletForceFieldElectro",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletForceFieldElectro>();
             b->construct(s, x, y, 0, 310.0f, 0.25, 0.25);
             return b;
         }},
    };
    for (const auto& beam : beams) {
        SCOPED_TRACE(beam.name);
        const int32_t shooter = placeEnemy(kColumn, 150);
        frames(1);
        const int32_t before = enemy(*server, target)->health;
        const int32_t uid = shoot(shooter, beam.make);
        ASSERT_NE(uid, 0);
        frames(5); // 0.25 s: still opening, no hit yet
        EXPECT_EQ(enemy(*server, target)->health, before) << "no hit while fading in";
        frames(20); // 1 s more: fully open
        ASSERT_NE(object(*server, uid), nullptr);
        EXPECT_GT(before - enemy(*server, target)->health, 2) << "hits every frame, not spent";
        EXPECT_EQ(enemy(*client, target)->health, enemy(*server, target)->health);
        {
            const RoleRunningScope serverCode(server);
            Enemy* s = enemy(*server, shooter);
            s->bDeleted = true; // the source goes
        }
        EXPECT_TRUE(runUntilGone(uid, 4)) << "gone with its source";
    }
}

// A beam is drawn from the first frame in which it can hurt: it hurts only once a frame has
// drawn it fully open, so that a client a frame behind the server (the program's own, whose
// picture of the frame of a loss showed the great ship's charging glow without its beam)
// shows it in the frame of the hit; a frame long enough to open it in one step makes no hit
// before it is drawn.
TEST_F(EnemyProjectilePlayTest, EachBeamIsDrawnFullInTheFrameOfItsFirstHit) {
    startGame();
    frames(4);
    const int32_t target = placeEnemy(kColumn, -100);
    frames(1);
    makePlayerTarget(target);
    // How open the beam is drawn on a side: 1 fully.
    const auto drawnShare = [](QovBase* o) -> float {
        if (auto* arc = dynamic_cast<BulletElectricityArc*>(o))
            return BulletElectricityArc::envelopeAt(arc->progress, arc->fade);
        if (auto* taper = dynamic_cast<BulletTaper*>(o))
            return taper->maxOpening > 0.0f ? taper->opening / taper->maxOpening : 0.0f;
        return -1.0f;
    };
    const struct {
        const char* name;
        std::function<Bullet*(Enemy*, float, float)> make;
    } beams[] = {
        {"BulletTaperPink (the great ship's)",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletTaperPink>();
             b->construct(s, x, y, 0, -kAnglePi / 2, kAnglePi / 16, 1.0, 0.25);
             return b;
         }},
        {"BulletTaperSweepElectro (the emperor's)",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletTaperSweepElectro>();
             b->construct(s, x, y, 0, -kAnglePi / 2 - 0.2f, -kAnglePi / 2 + 0.2f, 0.5f, 0.5, 0.25);
             return b;
         }},
        {"BulletElectricityArc5 (the great ship's)",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletElectricityArc5>();
             b->construct(s, x, y, 0, -kAnglePi / 2, 0.25, 0.05);
             return b;
         }},
        {"BulletElectricityArcSweep1",
         [](Enemy* s, float x, float y) {
             auto* b = registered<BulletElectricityArcSweep1>();
             b->construct(s, x, y, 0, -kAnglePi / 2 - 0.05f, -kAnglePi / 2 + 0.05f, 0.25, 0.25);
             return b;
         }},
    };
    for (const auto& beam : beams) {
        SCOPED_TRACE(beam.name);
        const int32_t shooter = placeEnemy(kColumn, 150);
        frames(1);
        int32_t health = enemy(*server, target)->health;
        const int32_t uid = shoot(shooter, beam.make);
        ASSERT_NE(uid, 0);
        bool hit = false;
        for (int i = 0; i < 100 && !hit && object(*server, uid); ++i) {
            // What the client drew in the frame before: a player's picture of the frame of the
            // hit shows this much where the client runs a frame behind the server.
            QovBase* shown = object(*client, uid);
            const float drawn = shown ? drawnShare(shown) : 0.0f;
            frame();
            hit = enemy(*server, target)->health < health;
            if (!hit) continue;
            EXPECT_GE(drawn, 0.999f) << "drawn fully open in the frame before its first hit (frame " << i << ")";
        }
        EXPECT_TRUE(hit);
        {
            const RoleRunningScope serverCode(server);
            enemy(*server, shooter)->bDeleted = true;
        }
        EXPECT_TRUE(runUntilGone(uid, 4));
        frames(2);
        health = enemy(*server, target)->health;
    }
}

// A grenade thrown from the floor bounces on the floor, losing half its speed each time, and
// explodes once a bounce leaves it slow; it never leaves the sides.
TEST_F(EnemyProjectilePlayTest, GrenadeBouncesAndExplodesOnBothSides) {
    startGame();
    frames(4);
    const int32_t shooter = placeEnemy(kColumn, 0);
    frames(1);
    const uint64_t draws = server->audit.draws();
    const int32_t uid = shoot(shooter, [](Enemy*, float x, float y) {
        auto* b = registered<BulletGrenade>();
        b->construct(x, y, 0);
        return b;
    });
    EXPECT_EQ(server->audit.draws() - draws, 2u) << "angle, then speed";
    frames(1);
    auto* g = dynamic_cast<BulletGrenade*>(object(*server, uid));
    ASSERT_NE(g, nullptr);
    EXPECT_GE(g->velocity.y, 0.0f) << "never thrown downwards";
    const float left = serverGame()->visibleArea[0], right = serverGame()->visibleArea[2];
    bool inside = true;
    for (int i = 0; i < 400 && object(*server, uid); ++i) {
        frame();
        if (auto* s = dynamic_cast<BulletGrenade*>(object(*server, uid)))
            inside = inside && s->position.x > left - 50.0f && s->position.x < right + 50.0f;
    }
    EXPECT_TRUE(inside);
    EXPECT_TRUE(runUntilGone(uid, 10));
}

// A grain flung at a player cannot hurt it before it has grown; it sinks onto it afterwards.
TEST_F(EnemyProjectilePlayTest, PollenHurtsOnlyOnceGrown) {
    startGame();
    frames(4);
    const int32_t target = placeEnemy(kColumn, -60);
    const int32_t shooter = placeEnemy(kColumn, 100);
    frames(1);
    makePlayerTarget(target);
    const uint64_t draws = server->audit.draws();
    const int32_t uid = shoot(shooter, [](Enemy*, float x, float y) {
        auto* b = registered<BulletPollen>();
        b->construct(x, y - 100.0f, 0, -kAnglePi / 2, 10.0f);
        return b;
    });
    EXPECT_EQ(server->audit.draws() - draws, 2u) << "sway frequency, then phase";
    frames(19); // 0.95 s: over the player, not grown
    EXPECT_EQ(enemy(*server, target)->health, 100000);
    EXPECT_TRUE(runUntilGone(uid, 100));
    EXPECT_EQ(enemy(*server, target)->health, 100000 - 1);
    EXPECT_EQ(enemy(*client, target)->health, 100000 - 1);
}

} // namespace
