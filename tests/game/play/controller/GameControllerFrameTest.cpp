// The controller's frame services on a running game: pickups entering from the scroll edge,
// the enemy-halo cool-down, the damage to every enemy on screen and the parked objects.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "screens/ObjectReference.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

using GC = GameController;

class DamageCounter : public GameObject {
public:
    int32_t damage(GameObject*, int32_t amount, uint32_t, bool capped, float, float, float z,
                   CollisionCircle*) override {
        ++hits;
        lastAmount = amount;
        lastCapped = capped;
        lastZ = z;
        return amount;
    }
    int hits = 0;
    int32_t lastAmount = 0;
    bool lastCapped = false;
    float lastZ = -1.0f;
};

class GameControllerFrameTest : public PlayFixture {
protected:
    // A registered enemy of the server, on screen, with `circles` circles in the enemy list.
    DamageCounter* enemy(int circles) {
        GameController* game = serverGame();
        auto* object = new DamageCounter();
        server->registerObject(object, 0);
        game->waveLayerB->rpcAddChild(object);
        for (int i = 0; i < circles; ++i) {
            auto* circle = new CollisionCircle();
            server->registerObject(circle, 0);
            object->rpcAddCollisionCircle(circle);
            circle->setup(object, float(i) * 5.0f, 0.0f, 0.0f, 4.0f);
            circle->bOnScreen = true;
        }
        return object;
    }
};

TEST_F(GameControllerFrameTest, PickupsEnterFromTheScrollEdge) {
    startGame();
    frames(3);
    const RoleRunningScope serverCode(server);
    GameController* game = serverGame();
    game->viewScale = 1.0f;
    // The field scrolls upwards (pi / 2): pickups enter through the top edge, 50 units out.
    const float top = float(game->playFieldHeight / 2) + 50.0f;
    for (int i = 0; i < 200; ++i) {
        const V3 p = game->edgeEntryPoint(false);
        const float angle = std::atan2(p.y, p.x);
        EXPECT_NEAR(p.y, top, 1e-3f);
        EXPECT_LE(std::fabs(angle - kAnglePi / 2.0f), kAnglePi / 8.0f + 1e-5f) << p.x;
    }
}

TEST_F(GameControllerFrameTest, TheFirstHaloOnlyStartsTheCoolDown) {
    startGame();
    frames(3);
    GameController* game = serverGame();
    int calls = 0;
    while (game->nextHaloTime == 0.0 && calls < 100000) {
        EXPECT_FALSE(game->rollEnemyHalo());
        ++calls;
    }
    ASSERT_GT(game->nextHaloTime, 0.0);
    EXPECT_GE(game->nextHaloTime - game->time, 30.0);
    EXPECT_LE(game->nextHaloTime - game->time, 90.0);
    // Within the cool-down nothing is granted; after it, the next success is.
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(game->rollEnemyHalo());
    game->time = game->nextHaloTime + 1.0;
    bool granted = false;
    for (int i = 0; i < 100000 && !granted; ++i) granted = game->rollEnemyHalo();
    EXPECT_TRUE(granted);
    game->cheatsUsed = 1;
    game->time = game->nextHaloTime + 1.0;
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(game->rollEnemyHalo()) << "a game with cheats has no halos";
}

TEST_F(GameControllerFrameTest, DamageToAllEnemiesHitsEachRunOfAnOwnerOnce) {
    startGame();
    frames(3);
    DamageCounter *a = nullptr, *b = nullptr, *excluded = nullptr;
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        GameController* game = serverGame();
        a = enemy(2);
        b = enemy(1);
        excluded = enemy(1);
        a->getCollisionCircles(&game->enemyCircles); // a, a
        b->getCollisionCircles(&game->enemyCircles); // b
        // a's first circle again after b: a second turn for a.
        game->enemyCircles.addChild(new ObjectReference(static_cast<QovBase*>(a->collisionCircles.firstChild)));
        excluded->getCollisionCircles(&game->enemyCircles);
        static_cast<CollisionCircle*>(excluded->collisionCircles.firstChild)->bExcluded = true;
        game->damageAllEnemies(nullptr, 10000, 0, 1.0f, 2.0f, 3.0f);
    }
    EXPECT_EQ(a->hits, 2);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(excluded->hits, 0);
    EXPECT_EQ(a->lastAmount, 10000);
    EXPECT_TRUE(a->lastCapped);
    EXPECT_EQ(a->lastZ, 0.0f) << "the position's z is not carried";
    {
        // A client's own call does nothing.
        const RoleRunningScope clientCode(client);
        clientGame()->local_damageAllEnemies(nullptr, 5, 0, 0.0f, 0.0f);
    }
    serverGame()->enemyCircles.destroyChildren();
    frames(3);
}

TEST_F(GameControllerFrameTest, ParkedObjectsEnterTheWaveLayerAwake) {
    startGame();
    frames(3);
    GameObject* parked = nullptr;
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        parked = new GameObject();
        server->registerObject(parked, 0);
        serverGame()->waveLayerA->rpcAddChild(parked);
        serverGame()->addPendingObject(parked);
        EXPECT_EQ(parked->parent, serverGame()->pendingObjects);
        EXPECT_TRUE(parked->bDormant);
    }
    frames(2);
    EXPECT_EQ(parked->parent, serverGame()->waveLayerB);
    EXPECT_FALSE(parked->bDormant);
    frames(3);
    QovBase* mirror = client->findObject(parked->objectUID);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->parent, clientGame()->waveLayerB);
}

} // namespace

// The session's frame time is the clock of the whole game: the roles, the session and the game
// controller's timers (a screen's clock) advance alike, whatever the screens' clock outside says.
class GameControllerClockTest : public GameControllerFrameTest, public ::testing::WithParamInterface<double> {};

TEST_P(GameControllerClockTest, TheGameAdvancesByTheSessionsFrameTime) {
    frameTime = GetParam();
    startGame();
    const double serverStart = serverGame()->time;
    const double clientStart = clientGame()->time;
    const double sessionStart = session->time();
    frames(40);
    const double elapsed = session->time() - sessionStart;
    EXPECT_NEAR(elapsed, 40.0 * frameTime, 1e-9);
    EXPECT_NEAR(serverGame()->time - serverStart, elapsed, 1e-6);
    EXPECT_NEAR(clientGame()->time - clientStart, elapsed, 1e-6);
    EXPECT_DOUBLE_EQ(server->dt, frameTime);
    EXPECT_DOUBLE_EQ(serverGame()->dt, frameTime);
    // Outside the session's frames the screens' clock is the fixture's again.
    EXPECT_DOUBLE_EQ(ScreenEngine::installed()->frameTime(), kFrame);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, GameControllerClockTest, ::testing::Values(1.0 / 64.0, 0.05));
