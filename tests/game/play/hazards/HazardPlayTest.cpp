// The hazards in a solo game (server and client over the emulated localhost, the audit
// compared in the fixture's teardown): each one is placed during a running wave, behaves as
// its design says on both sides alike, and ends by being shot (or, for the ones that cannot be
// shot, by what ends them), never by being deleted by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/Egg5.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/Navigator.h"
#include "hazards/Astronaut.h"
#include "hazards/Bubble.h"
#include "hazards/Fence.h"
#include "hazards/Jellyfish.h"
#include "hazards/FoodBubble.h"
#include "hazards/Football.h"
#include "hazards/Safebox.h"
#include "hazards/Sphereship.h"
#include "hazards/UfoEggDropper.h"
#include "hazards/UfoPilot01.h"
#include "hazards/UfoPilot23.h"
#include "hazards/UfoWreck.h"
#include "math/Angles.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletIon.h"
#include "world/CollisionCircle.h"

// An endpoint or kicker that stands where the test puts it.
class HazardAnchor final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void createNavigator() override {
        Enemy::createNavigator();
        addCircle(0.0f, 0.0f, 20.0f);
    }
    void tick(double time, double dt) override {
        if (navigator) {
            navigator->tick(time, dt);
            position = navigator->getPosition();
        }
        Enemy::tick(time, dt);
    }
};
QOV_RUNTIME_CLASS(HazardAnchor, Enemy, qovFactory<HazardAnchor>)

namespace {

// What the projectile and satellite hooks were asked for, by side.
struct Fired {
    bool server;
    int32_t kind;
    float angle;
};

// The kind of bolt a shot is (1: two-coloured, 3, 4, 5), 0 for any other shot.
int32_t boltKind(QovBase* shot) {
    if (dynamic_cast<BulletBolt1*>(shot)) return 1;
    if (dynamic_cast<BulletBolt3*>(shot)) return 3;
    if (dynamic_cast<BulletBolt4*>(shot)) return 4;
    if (dynamic_cast<BulletBolt5*>(shot)) return 5;
    return 0;
}

class HazardPlayTest : public PlayFixture {
public:
    HazardPlayTest() { emptyWaves = true; } // only the objects the tests make

protected:
    // The bolts in the enemy-shot layer, the server's first, each side's in the order made.
    std::vector<Fired> fired() {
        std::vector<Fired> out;
        for (GameController* game : {serverGame(), clientGame()})
            for (BasicLink* e = game->enemyShotLayer->firstChild; e; e = e->next)
                if (auto* bolt = dynamic_cast<BulletBolt*>(e); bolt && !bolt->bDeleted)
                    out.push_back({game == serverGame(), boltKind(bolt), bolt->direction});
        return out;
    }
    // b - a, turned into [0, 2 pi).
    static float turn(float a, float b) {
        const float d = std::fmod(b - a, kAngleTwoPi);
        return d < 0.0f ? d + kAngleTwoPi : d;
    }

    void startAndRun() {
        startGame();
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    }

    template <class T = QovBase> static T* find(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    template <class T> T* onBoth(int32_t uid, T** clientCopy) {
        *clientCopy = find<T>(*client, uid);
        return find<T>(*server, uid);
    }

    // A hazard made as the waves make it: registered, its set-up, both post-replications, a
    // place and the wave's object layer.
    template <class T, class Setup> int32_t place(float x, float y, Setup&& setup) {
        const RoleRunningScope serverCode(server);
        auto* e = new T();
        server->registerObject(e, 0);
        setup(e);
        postReplicatePair(e);
        if (e->navigator) e->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(e);
        return e->objectUID;
    }
    template <class T> int32_t placeEnemy(float x, float y) {
        return place<T>(x, y, [](T* e) { e->rpcCreateNavigator(); });
    }
    int32_t anchor(float x, float y) {
        return place<HazardAnchor>(x, y, [](HazardAnchor* e) {
            e->rpcCreateNavigator();
            e->setHealth(100, -1);
        });
    }

    static PlayerObject* shipOf(NetRole& role) {
        return dynamic_cast<PlayerObject*>(rootOf(role)->players().at(0)->getShip());
    }
    // A fence of radius 32 and damage 1 between two new anchors, on for 1 s and off for 0.5 s
    // after `startDelay`; its number, the anchors' in *a and *b.
    int32_t placeFence(float ax, float ay, float bx, float by, double startDelay, int32_t* a, int32_t* b) {
        *a = anchor(ax, ay);
        *b = anchor(bx, by);
        const RoleRunningScope serverCode(server);
        auto* endA = find<GameObject>(*server, *a);
        auto* endB = find<GameObject>(*server, *b);
        return place<Fence>(0, 0, [&](Fence* f) { f->construct(endA, endB, 32.0f, 1.0f, 1.0, 0.5, startDelay); });
    }
    // The first anchor shot down takes the fence with it on both sides; then the second.
    void expectFenceEndsWithItsAnchor(int32_t fence, int32_t a, int32_t b) {
        EXPECT_TRUE(shootDown(a));
        frames(2);
        EXPECT_EQ(find(*server, fence), nullptr);
        EXPECT_EQ(find(*client, fence), nullptr);
        EXPECT_TRUE(shootDown(b));
    }

    // A shot on the enemy's first circle: the hit runs on every side.
    void shoot(int32_t uid, int32_t amount, int32_t kind = 1) {
        const RoleRunningScope serverCode(server);
        auto* e = find<Enemy>(*server, uid);
        ASSERT_NE(e, nullptr);
        auto* circle = static_cast<CollisionCircle*>(e->collisionCircles.firstChild);
        ASSERT_NE(circle, nullptr);
        CollisionCircleRpcDamageOwner::call(circle, static_cast<GameObject*>(nullptr), amount, kind, false,
                                            e->position.x + 5.0f, e->position.y);
    }
    // Shots until it is gone on both sides (false when it outlives the frames).
    bool shootDown(int32_t uid, int32_t amount = 400, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (!find(*server, uid)) break;
            if (!find<Enemy>(*server, uid)->bDormant) shoot(uid, amount);
            frame();
        }
        frame();
        return !find(*server, uid) && !find(*client, uid);
    }
    template <class T> std::vector<int32_t> uidsOf(NetRole& role) {
        std::vector<int32_t> uids;
        for (auto& [uid, object] : role.objectMap)
            if (object && object->getRuntimeClass() == &T::classRecord && !object->bDeleted) uids.push_back(uid);
        std::sort(uids.begin(), uids.end());
        return uids;
    }
    int32_t killed() { return serverGame()->waveStats.enemiesKilled; }
};

TEST_F(HazardPlayTest, AstronautBreaksThroughItsStagesFiresBurstsAndIsShotDown) {
    startAndRun();
    const int32_t uid = placeEnemy<Astronaut>(0, 100);
    frames(2);
    Astronaut* c = nullptr;
    Astronaut* s = onBoth<Astronaut>(uid, &c);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->health, 2000);
    EXPECT_EQ(s->collisionCircles.countChildren(), 2);
    // 2000 in five stages: 1600, 1200, 800, 400. One hit of 900 skips to stage 2.
    shoot(uid, 900);
    frame();
    EXPECT_EQ(s->health, 1100);
    EXPECT_EQ(s->damageStage, 2);
    EXPECT_EQ(c->damageStage, 2);
    EXPECT_EQ(c->health, 1100);
    // An attack call fires one bolt on each side at the same random angle.
    {
        const RoleRunningScope serverCode(server);
        s->rpcAttack(s->position.x, s->position.y, 0);
    }
    frame();
    const std::vector<Fired> bolts = fired();
    ASSERT_EQ(bolts.size(), 2u);
    EXPECT_EQ(bolts[0].kind, 3);
    EXPECT_NE(bolts[0].server, bolts[1].server);
    EXPECT_EQ(bolts[0].angle, bolts[1].angle);
    const int32_t before = killed();
    EXPECT_TRUE(shootDown(uid));
    EXPECT_EQ(killed(), before + 1);
}

TEST_F(HazardPlayTest, AstronautPushTable) {
    EXPECT_FLOAT_EQ(Astronaut::pushDistance(nullptr), 6.0f);
    BulletIon bullet;
    bullet.impact = 3.0f;
    EXPECT_FLOAT_EQ(Astronaut::pushDistance(&bullet), 18.0f);
    bullet.impact = 0.0f;
    EXPECT_FLOAT_EQ(Astronaut::pushDistance(&bullet), 6.0f) << "no impact";
    GameObject other;
    EXPECT_FLOAT_EQ(Astronaut::pushDistance(&other), 6.0f) << "not a bullet";
}

TEST_F(HazardPlayTest, SafeboxTakesKindsAsDesignedAndGivesOneSatellitePerPlayer) {
    startAndRun();
    const int32_t uid = placeEnemy<Safebox>(50, 50);
    frames(2);
    Safebox* c = nullptr;
    Safebox* s = onBoth<Safebox>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->health, 5000);
    EXPECT_EQ(s->spinRate, c->spinRate);
    EXPECT_GT(s->spinRate, -kAnglePi / 2 - 1e-3f);
    EXPECT_LE(s->spinRate, kAnglePi / 2 + 1e-3f);
    shoot(uid, 100, 128);
    frame();
    EXPECT_EQ(s->health, 4915) << "resisted: 0.85";
    shoot(uid, 100, 64);
    frame();
    EXPECT_EQ(s->health, 4790) << "vulnerable: 1.25";
    EXPECT_EQ(c->health, 4790);
    // 5000 in four stages: 3750 is the first step.
    shoot(uid, 1100);
    frame();
    EXPECT_EQ(s->damageStage, 1);
    EXPECT_EQ(c->damageStage, 1);
    EXPECT_TRUE(shootDown(uid, 1000));
    frame();
    // A solo game: one satellite, released by the server and sent to the client.
    std::vector<int32_t> released;
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        int32_t count = 0;
        for (auto& [id, object] : role->objectMap)
            if (auto* sat = dynamic_cast<Satellite*>(object); sat && !sat->bDeleted) {
                count += 1;
                if (role == server) {
                    released.push_back(id);
                } else {
                    EXPECT_EQ(released, std::vector<int32_t>{id}) << "the server's satellite";
                }
            }
        EXPECT_EQ(count, 1);
    }
}

TEST_F(HazardPlayTest, FenceTogglesOnItsRhythmAndDiesWithAnEndpoint) {
    startAndRun();
    int32_t a = 0, b = 0;
    const int32_t uid = placeFence(-200, 180, 0, 180, 0.5, &a, &b);
    frame();
    Fence* c = nullptr;
    Fence* s = onBoth<Fence>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->state, Fence::STATE_OFF);
    EXPECT_TRUE(c->isWarning()) << "a start delay under the warning's lead warns from the first frame";
    frames(2);
    EXPECT_FLOAT_EQ(s->beamLength, 136.0f) << "200 apart, radius 32";
    EXPECT_NEAR(s->position.x, -168.0f, 0.01f);
    EXPECT_NEAR(s->position.y, 180.0f, 0.01f);
    // On for 1 s, off for 0.5 s, on again: both sides follow the server's changes.
    std::vector<int32_t> serverStates, clientStates;
    for (int i = 0; i < 60; ++i) {
        frame();
        serverStates.push_back(s->state);
        clientStates.push_back(c->state);
    }
    int changes = 0;
    for (size_t i = 1; i < serverStates.size(); ++i) changes += serverStates[i] != serverStates[i - 1] ? 1 : 0;
    EXPECT_GE(changes, 3);
    const auto onFrames = [](const std::vector<int32_t>& states) {
        return static_cast<int>(std::count(states.begin(), states.end(), 1));
    };
    EXPECT_NEAR(onFrames(serverStates), onFrames(clientStates), 2) << "the client follows within a frame";
    EXPECT_EQ(serverGame()->primaryEnemyCount > 0, true) << "the fence keeps its wave open";
    // An endpoint shot down takes the fence with it on the next server tick (no player ship
    // need exist for the credit).
    expectFenceEndsWithItsAnchor(uid, a, b);
}

// The player's ship stands across the beam's line: it lives while the fence is off and is
// destroyed on both sides within a frame of the fence switching on.
TEST_F(HazardPlayTest, FenceSwitchesOnAndDestroysAShipOnItsLine) {
    startAndRun();
    ASSERT_NE(shipOf(*server), nullptr);
    frames(20);
    const V3 at = shipOf(*server)->position;
    int32_t a = 0, b = 0;
    const int32_t uid = placeFence(at.x - 160, at.y, at.x + 160, at.y, 1.0, &a, &b);
    Fence* c = nullptr;
    Fence* s = nullptr;
    int offFrames = 0;
    for (int i = 0; i < 60 && shipOf(*server)->state == PlayerObject::STATE_FLYING; ++i) {
        frame();
        s = onBoth<Fence>(uid, &c);
        ASSERT_NE(c, nullptr);
        if (s->state == Fence::STATE_OFF) ++offFrames;
    }
    EXPECT_GE(offFrames, 15) << "the ship lives through the start delay";
    EXPECT_EQ(s->state, Fence::STATE_ON);
    frame();
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
    // It switches off again and its endpoints end it.
    frames(22);
    EXPECT_EQ(s->state, Fence::STATE_OFF);
    EXPECT_EQ(c->state, Fence::STATE_OFF);
    expectFenceEndsWithItsAnchor(uid, a, b);
}

// The jellyfish fires nothing: its body stings. Held over the ship, it destroys the ship on
// both sides.
TEST_F(HazardPlayTest, JellyfishStingsAShipItTouches) {
    startAndRun();
    ASSERT_NE(shipOf(*server), nullptr);
    frames(20);
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    const V3 at = shipOf(*server)->position;
    placeEnemy<Jellyfish>(at.x, at.y);
    for (int i = 0; i < 30 && shipOf(*server)->state == PlayerObject::STATE_FLYING; ++i) frame();
    frame();
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(HazardPlayTest, BubbleOnlyWobblesUnderFireAndBurstsWithEitherOfItsObjects) {
    startAndRun();
    const int32_t first = anchor(-60, 150), second = anchor(60, 150), alone = anchor(0, 200);
    int32_t chained = 0, single = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* x = find<GameObject>(*server, second);
        auto* y = find<GameObject>(*server, first);
        chained = place<Bubble>(60, 150, [&](Bubble* bubble) { bubble->construct(x, y, 50.0f, 999.0, 999.0, 1.0); });
        auto* z = find<GameObject>(*server, alone);
        single = place<Bubble>(0, 200, [&](Bubble* bubble) { bubble->construct(z, nullptr, 40.0f, 0.5, 999.0, 0.5); });
    }
    frame();
    Bubble* c = nullptr;
    Bubble* s = onBoth<Bubble>(chained, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(s->bChained);
    EXPECT_FALSE(find<Bubble>(*server, single)->bChained);
    EXPECT_NEAR(static_cast<CollisionCircle*>(s->collisionCircles.firstChild)->radius, 45.0f, 0.1f)
        << "0.9 times the radius";
    shoot(chained, 500);
    frame();
    EXPECT_EQ(s->health, 1) << "shots do no harm";
    EXPECT_EQ(c->health, 1);
    EXPECT_GT(c->wobble.value, 0.5f);
    // The single bubble pops on its first delay and forms again.
    frames(12);
    EXPECT_EQ(find<Bubble>(*server, single)->state, Bubble::STATE_POPPED);
    EXPECT_TRUE(find<Bubble>(*client, single)->bHidden);
    frames(12);
    EXPECT_EQ(find<Bubble>(*client, single)->state, Bubble::STATE_WHOLE);
    // The chained object goes: the bubble bursts once, without points or a kill.
    const int32_t before = killed();
    EXPECT_TRUE(shootDown(first));
    frame();
    EXPECT_EQ(find(*server, chained), nullptr);
    EXPECT_EQ(find(*client, chained), nullptr);
    EXPECT_EQ(killed(), before + 1) << "only the enemy counts";
    EXPECT_TRUE(shootDown(alone));
    frame();
    EXPECT_EQ(find(*client, single), nullptr);
    EXPECT_TRUE(shootDown(second));
}

TEST_F(HazardPlayTest, FootballIsKickedAlikeOnBothSidesAndShotDown) {
    startAndRun();
    const int32_t kicker = anchor(0, 150), other = anchor(100, 150);
    int32_t ball = 0, waiting = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* k = find<GameObject>(*server, kicker);
        auto* o = find<GameObject>(*server, other);
        ball = place<Football>(0, 150, [&](Football* f) { f->construct(k, 0.0f, -20.0f, 0.0f, 0.25); });
        waiting = place<Football>(100, 150, [&](Football* f) { f->construct(o, 0.0f, -20.0f, 0.0f, 30.0); });
    }
    frames(10);
    Football* c = nullptr;
    Football* s = onBoth<Football>(ball, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->state, Football::STATE_KICKED);
    EXPECT_EQ(c->state, Football::STATE_KICKED);
    EXPECT_EQ(s->position.x, c->position.x) << "the same landing point on both sides";
    EXPECT_EQ(s->position.y, c->position.y);
    EXPECT_LT(s->position.y, 150.0f) << "flying down the field";
    EXPECT_NE(c->spinRate, 0.0f);
    EXPECT_EQ(s->health, 3000);
    // A kicker lost before the kick: its ball vanishes without points.
    const int32_t score = rootOf(*server)->players()[0]->score;
    EXPECT_TRUE(shootDown(other));
    frames(2);
    EXPECT_EQ(find(*server, waiting), nullptr);
    EXPECT_EQ(find(*client, waiting), nullptr);
    EXPECT_EQ(rootOf(*server)->players()[0]->score, score) << "the kicker is worth nothing, the vanished ball too";
    EXPECT_TRUE(shootDown(ball, 1000));
    EXPECT_TRUE(shootDown(kicker));
}

TEST_F(HazardPlayTest, KickSpinTable) {
    EXPECT_NEAR(Football::spinFor(V3(0, 200, 0), V3(640, -422.4f, 0)), -5.74f, 0.01f);
    EXPECT_NEAR(Football::spinFor(V3(0, 200, 0), V3(0, -400, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Football::spinFor(V3(0, 0, 0), V3(-10, 0, 0)), 8.0f, 1e-5f);
}

TEST_F(HazardPlayTest, FoodBubbleWobblesDropsItsOwnFoodAndEndsOnlyByDamageToAll) {
    startAndRun();
    const int32_t uid = place<FoodBubble>(0, 150, [](FoodBubble* f) { f->construct(7); });
    frame();
    FoodBubble* c = nullptr;
    FoodBubble* s = onBoth<FoodBubble>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->foodType, 7);
    EXPECT_EQ(s->dropTable[10].chance, 1.0f) << "food 7 is drop entry 10";
    EXPECT_EQ(c->dropTable[10].count, 1);
    shoot(uid, 1000);
    frame();
    EXPECT_EQ(s->health, 1) << "its circle passes no damage on";
    EXPECT_NEAR(c->wobble.value, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(Bubble::squash(1.0f), 1.0f + 0.1f * std::sin(32.0f));
    {
        const RoleRunningScope serverCode(server);
        s->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr); // the damage-all path has no circle
    }
    frames(2);
    EXPECT_EQ(find(*server, uid), nullptr);
    EXPECT_EQ(find(*client, uid), nullptr);
}

TEST_F(HazardPlayTest, BoltSaucerLeavesAWreckAndItsPilotEscapesUntilShot) {
    startAndRun();
    const int32_t uid = placeEnemy<UfoPilot23>(0, 150);
    frame();
    UfoPilot23* c = nullptr;
    UfoPilot23* s = onBoth<UfoPilot23>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->health, 500);
    EXPECT_EQ(s->points, 2500);
    {
        const RoleRunningScope serverCode(server);
        s->rpcAttack(0, 150, 0);
    }
    frame();
    const std::vector<Fired> bolts = fired();
    ASSERT_EQ(bolts.size(), 4u) << "a pair on each side";
    EXPECT_EQ(bolts[0].kind, 1);
    // The construct call carries the angle as a half float.
    EXPECT_NEAR(turn(bolts[0].angle, bolts[1].angle), kAnglePi / 8, 4e-3f);
    shoot(uid, 260);
    frame();
    EXPECT_EQ(s->damageStage, 1);
    EXPECT_EQ(c->damageStage, 1);
    EXPECT_TRUE(shootDown(uid));
    frames(2);
    const std::vector<int32_t> wrecks = uidsOf<UfoWreck>(*server);
    const std::vector<int32_t> pilots = uidsOf<Chick>(*server);
    ASSERT_EQ(wrecks.size(), 1u);
    ASSERT_EQ(pilots.size(), 1u);
    EXPECT_EQ(uidsOf<UfoWreck>(*client), wrecks);
    EXPECT_EQ(uidsOf<Chick>(*client), pilots);
    EXPECT_FALSE(find<Enemy>(*server, pilots[0])->bDormant) << "the pilot wakes a frame after it bails out";
    EXPECT_GT(serverGame()->primaryEnemyCount, 0) << "the wave waits for the pilot";
    EXPECT_TRUE(shootDown(pilots[0], 1000));
    // The wreck falls off the field unless shot first.
    if (find(*server, wrecks[0])) {
        EXPECT_TRUE(shootDown(wrecks[0], 1000));
    }
    EXPECT_EQ(find(*client, wrecks[0]), nullptr);
}

TEST_F(HazardPlayTest, WreckFallsOffTheFieldAndTheServerRemovesIt) {
    startAndRun();
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* w = new UfoWreck();
        server->registerObject(w, 0);
        w->setup(300, 200, 0, 0.0f, 150, 100, 0); // away from the ship, off the right edge
        postReplicatePair(w);
        serverGame()->addPendingObject(w);
        uid = w->objectUID;
    }
    frame();
    UfoWreck* c = nullptr;
    UfoWreck* s = onBoth<UfoWreck>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_LT(s->rotation.z, 0.0f) << "a level wreck turns negative";
    EXPECT_EQ(s->health, UfoWreck::kHealth);
    int frameCount = 0;
    while (find(*server, uid) && frameCount < 200) {
        frame();
        frameCount += 1;
    }
    EXPECT_LT(frameCount, 200);
    frame();
    EXPECT_EQ(find(*client, uid), nullptr);
    EXPECT_FLOAT_EQ(UfoWreck::gravityFor(2), 128.0f);
}

TEST_F(HazardPlayTest, EggSaucerAimsAtTheShipAndItsChickenBailsOut) {
    startAndRun();
    const int32_t uid = placeEnemy<UfoEggDropper>(0, 150);
    frame();
    UfoEggDropper* c = nullptr;
    UfoEggDropper* s = onBoth<UfoEggDropper>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->health, 1000);
    const size_t eggsBefore = uidsOf<Egg5>(*server).size();
    {
        const RoleRunningScope serverCode(server);
        s->rpcAttack(s->position.x, s->position.y, 0);
    }
    frames(2);
    const bool hasShip = rootOf(*server)->players()[0]->getShip() != nullptr;
    EXPECT_EQ(uidsOf<Egg5>(*server).size(), eggsBefore + (hasShip ? 1u : 0u)) << "no ship, no egg";
    EXPECT_EQ(uidsOf<Egg5>(*client), uidsOf<Egg5>(*server));
    EXPECT_TRUE(shootDown(uid));
    frames(2);
    const std::vector<int32_t> pilots = uidsOf<Vevezev>(*server);
    ASSERT_EQ(pilots.size(), 1u);
    EXPECT_EQ(uidsOf<Vevezev>(*client), pilots);
    EXPECT_TRUE(shootDown(pilots[0], 1000));
    for (int32_t w : uidsOf<UfoWreck>(*server)) shootDown(w, 1000);
}

TEST_F(HazardPlayTest, EggSaucerReleasesBesideTheAimLine) {
    for (float r : {-30.0f, 0.0f, 29.9f}) {
        const V3 p = UfoEggDropper::releasePoint(10, 20, 0, 0.0f, r);
        EXPECT_NEAR(p.x, 10.0f, 1e-4f) << "across the aim line, never along it";
        EXPECT_NEAR(p.y, 20.0f + r, 1e-4f);
    }
}

TEST_F(HazardPlayTest, HeavySaucerNeverReleasesAPilot) {
    startAndRun();
    const int32_t uid = placeEnemy<UfoPilot01>(0, 100);
    frame();
    EXPECT_EQ(find<UfoPilot01>(*server, uid)->health, 1500);
    {
        const RoleRunningScope serverCode(server);
        auto* s = find<UfoPilot01>(*server, uid);
        s->rpcAttack(0, 100, -1);
        s->rpcAttack(0, 100, 0);
        s->rpcAttack(0, 100, 3);
    }
    frames(2);
    EXPECT_TRUE(shootDown(uid));
    frames(2);
    EXPECT_TRUE(uidsOf<Chick>(*server).empty());
    EXPECT_TRUE(uidsOf<Vevezev>(*server).empty());
    EXPECT_EQ(uidsOf<UfoWreck>(*server).size(), 1u);
    for (int32_t w : uidsOf<UfoWreck>(*server)) shootDown(w, 1000);
}

TEST_F(HazardPlayTest, SphereshipFiresThreeWaySpreadsAlikeAndIsShotDown) {
    startAndRun();
    const int32_t uid = placeEnemy<Sphereship>(0, 100);
    frame();
    Sphereship* c = nullptr;
    Sphereship* s = onBoth<Sphereship>(uid, &c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->health, 5000);
    {
        const RoleRunningScope serverCode(server);
        s->rpcAttack(0, 100, 0);
    }
    frame();
    const std::vector<Fired> bolts = fired();
    ASSERT_EQ(bolts.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bolts[size_t(i)].kind, 5);
        EXPECT_EQ(bolts[size_t(i)].angle, bolts[size_t(i) + 3].angle) << "both sides draw the same start";
    }
    EXPECT_NEAR(turn(bolts[0].angle, bolts[1].angle), kAngleTwoPi / 3, 4e-3f) << "angles travel as halves";
    shoot(uid, 1700);
    frame();
    EXPECT_EQ(c->damageStage, 1) << "3334 is two thirds";
    EXPECT_TRUE(shootDown(uid, 1000));
}

TEST_F(HazardPlayTest, EggShellIsShotOpenAndItsEnemyHoversWhereItWas) {
    startAndRun();
    const int32_t held = anchor(0, 200);
    int32_t shell = 0, coinEgg = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* inside = find<Enemy>(*server, held);
        shell = place<EggShell>(40, 160, [&](EggShell* e) {
            e->setup(0.8f, 0);
            e->setHeldEnemy(inside);
        });
        coinEgg = place<EggShell2>(-40, 160, [](EggShell2* e) { e->setup(0.7f, 0); });
    }
    frames(2);
    EXPECT_TRUE(find<Enemy>(*client, held)->bDormant);
    EXPECT_TRUE(shootDown(shell));
    frames(2);
    auto* released = find<Enemy>(*server, held);
    ASSERT_NE(released, nullptr);
    EXPECT_FALSE(released->bDormant);
    EXPECT_NEAR(released->position.x, 40.0f, 0.5f);
    EXPECT_NEAR(find<Enemy>(*client, held)->position.y, 160.0f, 0.5f);
    EXPECT_TRUE(shootDown(coinEgg));
    EXPECT_TRUE(shootDown(held));
}

} // namespace
