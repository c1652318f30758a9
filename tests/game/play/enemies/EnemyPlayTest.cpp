// The enemy framework in a solo game: a formation anchor runs a chain of commands with eight
// members attached, the group they belong to dies in order and pays its bonus once, and server
// and client agree throughout (the audit is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include <cmath>

#include "../PlayFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavBezierBase.h"
#include "enemies/NavGotoPoint.h"
#include "enemies/NavWait.h"
#include "enemies/Navigator.h"
#include "object/QovBaseRpc.h"

// A member that moves by its Navigator, as the enemy classes do.
class TestMember final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void tick(double time, double dt) override {
        if (navigator) {
            navigator->tick(time, dt);
            position = navigator->getPosition();
            rotation.z = navigator->getTiltAngle();
        }
        Enemy::tick(time, dt);
    }
};
QOV_RUNTIME_CLASS(TestMember, Enemy)

namespace {

class EnemyPlayTest : public PlayFixture {
protected:
    template <class T> T* made(NetRole& role) {
        auto* object = new T();
        role.registerObject(object, 0);
        return object;
    }

    static Enemy* findByUid(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
    }

    // The anchor: a Bezier loop, a wait, a straight move, repeated for ever.
    FormationAnchor* buildAnchor() {
        GameController* game = serverGame();
        auto* anchor = made<FormationAnchor>(*server);
        anchor->rpcCreateNavigator();
        anchor->rpcNetPostReplicate();
        anchor->rpcNetPostReplicate2();
        Navigator* nav = anchor->navigator;
        nav->setFixedTarget(0, 100, 0, 0, nullptr);
        auto* bezier = made<NavBezierBase>(*server);
        bezier->addPathVertex(0, 100, 0, 100, 0, 0);
        bezier->addPathVertex(200, 0, 0, 0, -100, 0);
        bezier->addPathVertex(0, -100, 0, -100, 0, 0);
        bezier->setSpeed(300, false);
        bezier->setInfluenceInterpolation(6, 2.0f);
        nav->addCommand(bezier);
        auto* wait = made<NavWait>(*server);
        wait->setup(0.5);
        nav->addCommand(wait);
        auto* go = made<NavGotoPoint>(*server);
        go->setup(250, false, 0, 100, 0);
        go->setCurveEasing(6);
        nav->addCommand(go);
        nav->setLoopMode(2); // the fixed entry target is dropped once, the rest repeats
        game->spareLayer->rpcAddChild(anchor);
        return anchor;
    }
};

TEST_F(EnemyPlayTest, AnchorChainsMoveEightMembersAlikeAndTheGroupPaysOnce) {
    startGame();
    frames(4);
    ASSERT_NE(serverGame(), nullptr);
    ASSERT_NE(clientGame(), nullptr);
    std::vector<int32_t> memberUids;
    int32_t groupUid = 0, anchorUid = 0;
    {
        const RoleRunningScope serverCode(server.get());
        FormationAnchor* anchor = buildAnchor();
        anchorUid = anchor->objectUID;
        auto* group = made<EnemyGroup>(*server);
        group->rpcCreateNavigator();
        group->navigator->setFixedTarget(0, 0, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(group);
        groupUid = group->objectUID;
        for (int i = 0; i < 8; ++i) {
            auto* m = made<TestMember>(*server);
            m->rpcCreateNavigator();
            m->setHealth(100, -1);
            m->points = 10;
            m->navigator->setFixedTarget(-140.0f + 40.0f * static_cast<float>(i), 0, 0, 0, anchor);
            m->rpcNetPostReplicate();
            group->addMember(m);
            memberUids.push_back(m->objectUID);
        }
    }
    frames(120); // six seconds: the chain runs through at least once
    {
        Enemy* sa = findByUid(*server, anchorUid);
        Enemy* ca = findByUid(*client, anchorUid);
        ASSERT_NE(sa, nullptr);
        ASSERT_NE(ca, nullptr);
        EXPECT_EQ(sa->navigator->loopWord, 1) << "the entry target was dropped once";
        EXPECT_EQ(ca->navigator->loopWord, 1);
        EXPECT_EQ(sa->navigator->countChildren(), ca->navigator->countChildren());
        // Members follow the anchor: the first and last stand 280 apart in its frame.
        Enemy* first = findByUid(*server, memberUids.front());
        Enemy* last = findByUid(*server, memberUids.back());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_NEAR(std::hypot(last->position.x - first->position.x, last->position.y - first->position.y), 280.0f,
                    1.0f);
        EXPECT_EQ(serverGame()->waveStats.enemiesSpawned, clientGame()->waveStats.enemiesSpawned);
    }
    const int32_t scoreBefore = rootOf(*server)->players()[0]->score;
    {
        const RoleRunningScope serverCode(server.get());
        for (int32_t uid : memberUids) {
            Enemy* m = findByUid(*server, uid);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 60);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 60);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 0) << "the dead take no hits";
        }
    }
    frames(10);
    EXPECT_EQ(findByUid(*server, groupUid), nullptr) << "the empty group is gone";
    EXPECT_EQ(findByUid(*client, groupUid), nullptr);
    for (int32_t uid : memberUids) EXPECT_EQ(findByUid(*client, uid), nullptr);
    const int32_t bonus = EnemyGroup::kBonusPerMember * 8;
    EXPECT_EQ(rootOf(*server)->players()[0]->score, scoreBefore + bonus);
    EXPECT_EQ(rootOf(*client)->players()[0]->score, scoreBefore + bonus) << "paid once, on every side";
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 8);
    EXPECT_EQ(clientGame()->waveStats.enemiesKilled, 8);
}

} // namespace
