// The formation machinery in a solo game (server and client over the emulated localhost, the
// audit compared in the fixture's teardown): generators hold the wave open and release in
// order, the every-N generator keeps N alive, the spawner keeps to its budget, glued enemies
// follow a grid and its effects alike on both sides, barriers leave after the last primary
// enemy and spoil the clean sweep, and parked enemies are numbered alike and never leak.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/Chick.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/Navigator.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "formations/Spawner.h"
#include "hazards/Barrier0.h"
#include "hazards/Portal.h"
#include "object/QovBaseRpc.h"
#include "session/InstallGameplay.h"


namespace {

// The first wave, left empty (the fixture's switch).
constexpr int32_t kEmptyWave = 0;

class FormationPlayTest : public PlayFixture {
public:
    FormationPlayTest() { emptyWaves = true; } // only the objects the tests make

protected:
    template <class T> T* made() {
        auto* object = new T();
        server->registerObject(object, 0);
        return object;
    }

    template <class T = QovBase> static T* find(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    // A member with health, standing where the test puts it.
    NavigatedTestEnemy* member(float x, float y) {
        auto* m = made<NavigatedTestEnemy>();
        m->rpcCreateNavigator();
        m->setHealth(100, -1);
        m->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        postReplicatePair(m);
        return m;
    }

    void kill(int32_t uid) {
        const RoleRunningScope serverCode(server);
        if (auto* e = find<Enemy>(*server, uid)) e->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr);
    }

    // The uids of an object's live children.
    static std::vector<int32_t> childUids(QovBase* parent) {
        std::vector<int32_t> uids;
        if (parent)
            for (BasicLink* c = parent->firstChild; c; c = c->next)
                if (!c->bDeleted) uids.push_back(static_cast<QovBase*>(c)->objectUID);
        return uids;
    }

    void startAndSettle() {
        // A wave that builds nothing (a stand-in, which ends at once), so that the objects the
        // tests make are the only enemies, and a kill on the server alone is the last one.
        startGame(NetHost::GAME_LOCAL, kEmptyWave);
        frames(4);
        ASSERT_NE(serverGame(), nullptr);
        ASSERT_NE(clientGame(), nullptr);
    }
};

TEST_F(FormationPlayTest, GeneratorReleasesInOrderAndHoldsTheWaveUntilReleasedAndKilled) {
    startAndSettle();
    int32_t generatorUid = 0, containerUid = 0;
    std::vector<int32_t> parked;
    {
        const RoleRunningScope serverCode(server);
        auto* g = made<Generator>();
        g->setup(2, false, 0.1, 0.5, 0.5); // the first batch on the second tick
        postReplicatePair(g);
        g->navigator->setFixedTarget(0, 100, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(g);
        for (int i = 0; i < 5; ++i) {
            NavigatedTestEnemy* m = member(-100.0f + 50.0f * float(i), 0);
            g->setContainedEnemy(m);
            parked.push_back(m->objectUID);
        }
        generatorUid = g->objectUID;
        containerUid = g->getContainer()->objectUID;
    }
    frame();
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        auto* g = find<Generator>(*role, generatorUid);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getContainer(), find(*role, containerUid)) << "each side numbers its own container alike";
        EXPECT_EQ(childUids(g->getContainer()), parked);
        for (int32_t uid : parked) EXPECT_TRUE(find<Enemy>(*role, uid)->bDormant);
    }
    frame();
    // The first tick releases the first batch, first parked first.
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        auto* g = find<Generator>(*role, generatorUid);
        EXPECT_EQ(childUids(g), (std::vector<int32_t>{parked[0], parked[1]}));
        EXPECT_EQ(g->parkedCount(), 3);
        EXPECT_FALSE(find<Enemy>(*role, parked[0])->bDormant);
        EXPECT_TRUE(find<Enemy>(*role, parked[2])->bDormant);
    }
    // Everyone released and shot; the generator goes only after its last member.
    for (int i = 0; i < 60; ++i) {
        for (int32_t uid : childUids(find<QovBase>(*server, generatorUid))) kill(uid);
        frame();
        if (!find(*server, generatorUid)) break;
        EXPECT_GE(serverGame()->primaryEnemyCount, 1) << "the wave waits while the generator holds enemies";
        if (auto* g = find<Generator>(*client, generatorUid); g && g->parkedCount() > 0) {
            EXPECT_GE(clientGame()->primaryEnemyCount, 1);
        }
    }
    frame();
    EXPECT_EQ(find(*server, generatorUid), nullptr);
    EXPECT_EQ(find(*client, generatorUid), nullptr);
    EXPECT_EQ(find(*client, containerUid), nullptr);
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 5);
}

TEST_F(FormationPlayTest, EveryNGeneratorKeepsNAliveUntilItsSupplyIsOut) {
    startAndSettle();
    int32_t generatorUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* g = made<GeneratorEveryN>();
        g->setup(3);
        postReplicatePair(g);
        serverGame()->spareLayer->rpcAddChild(g);
        for (int i = 0; i < 10; ++i) g->setContainedEnemy(member(float(i) * 20.0f, 0));
        generatorUid = g->objectUID;
    }
    frame();
    auto* sg = find<GeneratorEveryN>(*server, generatorUid);
    ASSERT_NE(sg, nullptr);
    EXPECT_EQ(childUids(sg).size(), 3u);
    EXPECT_EQ(sg->parkedCount(), 7);
    kill(childUids(sg)[1]);
    frames(2);
    EXPECT_EQ(childUids(sg).size(), 3u) << "a lost member is replaced";
    EXPECT_EQ(sg->parkedCount(), 6);
    EXPECT_EQ(childUids(find<QovBase>(*client, generatorUid)), childUids(sg));
    for (int round = 0; round < 20 && find(*server, generatorUid); ++round) {
        for (int32_t uid : childUids(find<QovBase>(*server, generatorUid))) kill(uid);
        frames(2);
    }
    EXPECT_EQ(find(*server, generatorUid), nullptr) << "empty, it goes after its last member";
    EXPECT_EQ(find(*client, generatorUid), nullptr);
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 10);
}

TEST_F(FormationPlayTest, SpawnerKeepsToItsBudgetAndReleasesWhereItStands) {
    startAndSettle();
    int32_t spawnerUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* s = made<Spawner>();
        s->setup(4, 2, 0.0, 0.6, 0.1);
        s->setLimits(0, 6);
        postReplicatePair(s);
        s->navigator->setFixedTarget(120, 80, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(s);
        for (int i = 0; i < 10; ++i) s->setContainedEnemy(member(-300, -200));
        spawnerUid = s->objectUID;
    }
    frames(40); // two seconds: far more batches than the budget allows
    auto* ss = find<Spawner>(*server, spawnerUid);
    auto* cs = find<Spawner>(*client, spawnerUid);
    ASSERT_NE(ss, nullptr);
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(childUids(ss).size(), 6u) << "the budget stops it";
    EXPECT_EQ(ss->state, Spawner::STATE_WAITING);
    EXPECT_EQ(cs->state, Spawner::STATE_WAITING);
    EXPECT_EQ(childUids(cs), childUids(ss));
    EXPECT_GE(serverGame()->primaryEnemyCount, 1);
    for (int32_t uid : childUids(ss)) {
        auto* e = find<Enemy>(*client, uid);
        EXPECT_NEAR(e->position.x, 120.0f, 0.1f) << "released where the spawner stands";
        EXPECT_NEAR(e->position.y, 80.0f, 0.1f);
    }
    for (int32_t uid : childUids(ss)) kill(uid);
    frames(40);
    EXPECT_EQ(childUids(ss).size(), 4u) << "refilled with the budget, it lets out the rest";
    EXPECT_EQ(ss->parkedCount(), 0);
    EXPECT_EQ(ss->countsTowardTotal, 0);
    EXPECT_TRUE(ss->bPrimary);
}

TEST_F(FormationPlayTest, SpawnerBeyondTheEdgeLetsItsEnemiesOutJustInsideTheView) {
    startAndSettle();
    int32_t spawnerUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* s = made<Spawner>();
        s->setup(1, 2, 0.0, 0.1, 0.1);
        postReplicatePair(s);
        // Far beyond the top right corner: a crossing spawner's line runs on past the view.
        s->navigator->setFixedTarget(5000, 4000, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(s);
        for (int i = 0; i < 2; ++i) s->setContainedEnemy(member(0, 0));
        spawnerUid = s->objectUID;
    }
    frames(10);
    auto* ss = find<Spawner>(*server, spawnerUid);
    ASSERT_NE(ss, nullptr);
    ASSERT_EQ(childUids(ss).size(), 2u);
    float area[4];
    serverGame()->getVisibleArea(area);
    for (int32_t uid : childUids(ss)) {
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            auto* e = find<Enemy>(*role, uid);
            ASSERT_NE(e, nullptr);
            // The members have no circles: the corner of the view itself, on both roles.
            EXPECT_NEAR(e->position.x, area[2], 0.1f) << "pulled in to the right edge";
            EXPECT_NEAR(e->position.y, area[1], 0.1f) << "pulled in to the top edge";
        }
    }
}

TEST_F(FormationPlayTest, GlueToGridFollowsTheLatticeItsWaveAndItsRippleAlike) {
    startAndSettle();
    int32_t gridUid = 0, anchorUid = 0;
    std::vector<int32_t> glued;
    {
        const RoleRunningScope serverCode(server);
        auto* anchor = member(0, 0);
        serverGame()->spareLayer->rpcAddChild(anchor);
        anchorUid = anchor->objectUID;
        auto* g = made<Grid>();
        g->rpcCreateNavigator();
        g->setSize(3, 2, 120.0f, 60.0f);
        g->setOptions(true, false);
        g->setRippleEffect(0, 0, 0, 0.0f, 20.0f, 100.0f, 620.0f, false, 3.14159265 / 4);
        g->setWaveEffect(0.0f, 20.0f, 3.14159265f / 4, 3.14159265f / 4, 2 * 3.14159265, 1.0f, 0.25f, 1.0f, 0.25f, 1.0f,
                         0.25f, 1.0f, 0.25f);
        g->rebuild();
        g->bindLifetimeTo(anchor);
        postReplicatePair(g);
        g->navigator->setFixedTarget(0, 50, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(g);
        gridUid = g->objectUID;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                NavigatedTestEnemy* m = member(0, 0);
                auto* glue = made<NavGlueToGrid>();
                glue->setup(g, c, r, false);
                postReplicatePair(glue);
                m->navigator->addCommand(glue);
                serverGame()->spareLayer->rpcAddChild(m);
                glued.push_back(m->objectUID);
            }
    }
    frames(3);
    std::vector<V3> before;
    for (int32_t uid : glued) before.push_back(find<Enemy>(*server, uid)->position);
    frames(20);
    int moved = 0;
    for (size_t i = 0; i < glued.size(); ++i) {
        auto* s = find<Enemy>(*server, glued[i]);
        auto* c = find<Enemy>(*client, glued[i]);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(s->position.x, c->position.x) << "both sides rebuild the same lattice";
        EXPECT_EQ(s->position.y, c->position.y);
        if (std::fabs(s->position.x - before[i].x) > 0.5f || std::fabs(s->position.y - before[i].y) > 0.5f) moved += 1;
    }
    EXPECT_EQ(moved, 6) << "the wave and the ripple move every glued enemy";
    auto* sg = find<Grid>(*server, gridUid);
    V3 knot;
    sg->getKnotPosition(&knot, 2, 1, nullptr, false);
    EXPECT_EQ(find<Enemy>(*server, glued[5])->position.x, knot.x);
    // The grid goes with the object it is bound to, and its enemies with it (no deaths).
    {
        const RoleRunningScope serverCode(server);
        find<QovBase>(*server, anchorUid)->bDeleted = true;
    }
    frames(4);
    EXPECT_EQ(find(*server, gridUid), nullptr);
    EXPECT_EQ(find(*client, gridUid), nullptr);
    for (int32_t uid : glued) EXPECT_EQ(find(*client, uid), nullptr);
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 0);
}

TEST_F(FormationPlayTest, BarriersAndPortalsLeaveAfterTheLastPrimaryAndSpoilTheCleanSweep) {
    startAndSettle();
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    int32_t barrierUid = 0, linkedUid = 0, portalUid = 0, primaryUid = 0, carrierUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* primary = member(0, 0);
        serverGame()->spareLayer->rpcAddChild(primary);
        primaryUid = primary->objectUID;
        auto* carrier = member(100, 0);
        serverGame()->spareLayer->rpcAddChild(carrier);
        carrierUid = carrier->objectUID;

        auto* b = made<Barrier0>();
        b->setup(nullptr, 1.0f, 1.0f, 0.0f, 0.0f);
        postReplicatePair(b);
        b->setSecondary();
        b->navigator->setFixedTarget(-100, 0, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(b);
        barrierUid = b->objectUID;

        auto* linked = made<Barrier0>();
        linked->setup(carrier, 1.0f, 1.0f, -3.14159265f / 16, -3.14159265f / 2);
        postReplicatePair(linked);
        linked->navigator->setFixedTarget(100, 30, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(linked);
        linkedUid = linked->objectUID;

        auto* p = made<Portal>();
        p->rpcCreateNavigator();
        postReplicatePair(p);
        serverGame()->spareLayer->rpcAddChild(p);
        portalUid = p->objectUID;
    }
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        auto* b = find<Barrier0>(*role, barrierUid);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->health, 500);
        EXPECT_EQ(b->classprop_numDamageStages, BarrierLed::kDefaultLedStages);
        EXPECT_TRUE(b->bSecondary);
        EXPECT_EQ(b->collisionCircles.countChildren(), 3);
        EXPECT_TRUE(find<Portal>(*role, portalUid)->bSecondary);
        // Bend and angle travel as halves: pi/32 within their rounding.
        EXPECT_NEAR(find<Barrier0>(*role, linkedUid)->rotation.z, 3.14159265f / 32, 1e-3f);
    }
    {
        const RoleRunningScope serverCode(server);
        // A hit runs on every side, as a crash does.
        auto* circle = static_cast<CollisionCircle*>(find<Barrier0>(*server, barrierUid)->collisionCircles.firstChild);
        CollisionCircleRpcDamageOwner::call(circle, static_cast<GameObject*>(nullptr), 130, 1, false, 0.0f, 0.0f);
    }
    frame();
    EXPECT_EQ(find<Barrier0>(*server, barrierUid)->health, 370);
    EXPECT_EQ(find<Barrier0>(*client, barrierUid)->health, 370);
    EXPECT_EQ(find<Barrier0>(*server, barrierUid)->damageStage, 1) << "370 is below the first threshold, 375";
    EXPECT_EQ(find<Barrier0>(*client, barrierUid)->damageStage, 1);

    // The carrier goes: its barrier leaves with it on the next server tick, without points.
    const int32_t scoreBefore = rootOf(*server)->players()[0]->score;
    {
        const RoleRunningScope serverCode(server);
        find<QovBase>(*server, carrierUid)->bDeleted = true;
    }
    frames(2);
    EXPECT_EQ(find(*server, linkedUid), nullptr);
    EXPECT_EQ(find(*client, linkedUid), nullptr);
    EXPECT_EQ(rootOf(*server)->players()[0]->score, scoreBefore);

    // The last primary enemy goes; the secondaries follow 2 s later, not earlier.
    kill(primaryUid);
    int framesToLeave = 0;
    while (find(*server, barrierUid) && framesToLeave < 100) {
        frame();
        framesToLeave += 1;
    }
    EXPECT_GE(framesToLeave, 40) << "not before 2 s without primaries";
    EXPECT_LE(framesToLeave, 44);
    EXPECT_EQ(find(*client, barrierUid), nullptr);
    EXPECT_EQ(find(*client, portalUid), nullptr);
    Wave* sw = serverGame()->currentWave;
    Wave* cw = clientGame()->currentWave;
    ASSERT_NE(sw, nullptr);
    ASSERT_NE(cw, nullptr);
    EXPECT_TRUE(sw->bBonusForfeited) << "a barrier that leaves spoils the clean sweep";
    EXPECT_TRUE(cw->bBonusForfeited);
}

// A stage let in by a gate wakes its group and every member in it, generators included:
// their parked enemies stay asleep (no bullet or crash finds them where they wait, unseen)
// until their own release; sleep still reaches them.
TEST_F(FormationPlayTest, WakingAGeneratorLeavesItsParkedEnemiesAsleep) {
    startAndSettle();
    int32_t stageUid = 0, generatorUid = 0;
    std::vector<int32_t> parked;
    {
        const RoleRunningScope serverCode(server);
        auto* stage = made<EnemyGroup>();
        stage->rpcCreateNavigator();
        postReplicatePair(stage);
        auto* g = made<Generator>();
        g->setup(1, false, 100.0, 100.0, 100.0); // no release while the test runs
        postReplicatePair(g);
        stage->addMember(g);
        serverGame()->spareLayer->rpcAddChild(stage);
        for (int i = 0; i < 2; ++i) {
            // Birds with their circle, listed for bullets from the start, as a wave makes them.
            auto* bird = made<Chick>();
            bird->rpcCreateNavigator();
            postReplicatePair(bird);
            g->setContainedEnemy(bird);
            parked.push_back(bird->objectUID);
        }
        stage->rpcSetDormant(true);
        stage->rpcSetDormant(false);
        stageUid = stage->objectUID;
        generatorUid = g->objectUID;
    }
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_FALSE(find<Generator>(*role, generatorUid)->bDormant);
        for (int32_t uid : parked) EXPECT_TRUE(find<Enemy>(*role, uid)->bDormant) << "parked " << uid;
    }
    // The autopilot aims only at what a bullet may hit: nothing is hit while the two wait.
    testAutopilotVolley(server, 600);
    frames(2);
    for (int32_t uid : parked) EXPECT_GT(find<Enemy>(*server, uid)->health, 0);
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 0);
    EXPECT_NE(find(*server, stageUid), nullptr);
}

TEST_F(FormationPlayTest, ParkedEnemiesOfADeletedGeneratorGoWithIt) {
    startAndSettle();
    int32_t generatorUid = 0, containerUid = 0;
    std::vector<int32_t> parked;
    {
        const RoleRunningScope serverCode(server);
        auto* g = made<Generator>();
        g->setup(1, false, 100.0, 100.0, 100.0);
        postReplicatePair(g);
        serverGame()->spareLayer->rpcAddChild(g);
        for (int i = 0; i < 4; ++i) {
            NavigatedTestEnemy* m = member(0, 0);
            g->setContainedEnemy(m);
            parked.push_back(m->objectUID);
        }
        generatorUid = g->objectUID;
        containerUid = g->getContainer()->objectUID;
    }
    frames(3);
    EXPECT_EQ(find<Generator>(*client, generatorUid)->parkedCount(), 4);
    {
        const RoleRunningScope serverCode(server);
        find<QovBase>(*server, generatorUid)->bDeleted = true;
    }
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(find(*role, generatorUid), nullptr);
        EXPECT_EQ(find(*role, containerUid), nullptr);
        for (int32_t uid : parked) EXPECT_EQ(find(*role, uid), nullptr);
    }
    // A second generator is left holding its enemies when the game ends: the roles' teardown
    // deletes the loose container first and the generator must not touch it again (ASan).
    {
        const RoleRunningScope serverCode(server);
        auto* g = made<Generator>();
        g->setup(1, false, 100.0, 100.0, 100.0);
        postReplicatePair(g);
        serverGame()->spareLayer->rpcAddChild(g);
        for (int i = 0; i < 3; ++i) g->setContainedEnemy(member(0, 0));
    }
    frames(2);
}

} // namespace
