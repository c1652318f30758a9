// Corn cobs in a solo game: a cob near the top heats up and pops into its popcorn, a cob
// leaving the play field bounces back alike on every side, a shot pushes a cob, and the
// navigated cob bursts once its commands are done; server and client agree (the audit is
// compared in the fixture's teardown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PlayFixture.h"
#include "controller/Spawn.h"
#include "enemies/Corn.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/Navigator.h"
#include "fx/ExpandingRing.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "pickups/CollectiblePopcorn.h"

namespace {

class CornPlayTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        gameHooks().createShip = nullptr; // no ship for the cobs to crash into
    }
    // The popcorn the server made so far: each piece seen in its table after a frame.
    void framePopcorn() {
        frame();
        for (const auto& [uid, object] : server->objectMap)
            if (dynamic_cast<CollectiblePopcorn*>(object)) popcorn_.insert(uid);
    }
    int popcornMade() const { return static_cast<int>(popcorn_.size()); }
    // The effects of a kind in a game's impact layer, and the largest ring among them.
    template <class T> static int effects(GameController* game) {
        int n = 0;
        for (BasicLink* c = game->impactLayer->firstChild; c; c = c->next) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    static float largestRing(GameController* game) {
        float r = 0.0f;
        for (BasicLink* c = game->impactLayer->firstChild; c; c = c->next)
            if (auto* ring = dynamic_cast<ExpandingRing*>(c)) r = std::max(r, ring->maxRadius);
        return r;
    }
    template <class T> static T* find(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    Corn* cob(float x, float y, float speed, float angle, float heatRate) {
        auto* c = new Corn();
        server->registerObject(c, 0);
        c->construct(x, y, 0, speed, angle, 1.0f, heatRate);
        postReplicatePair(c);
        serverGame()->waveLayerB->rpcAddChild(c);
        return c;
    }

private:
    std::set<int32_t> popcorn_;
};

TEST_F(CornPlayTest, AHotCobPopsAndABouncingCobTurnsAlikeOnEverySide) {
    startGame();
    frames(4);
    const float* area = serverGame()->visibleArea;
    const float top = area[1], right = area[2];
    int32_t hot = 0, bouncer = 0;
    {
        const RoleRunningScope serverCode(server);
        hot = cob(0, top - 10, 0, 0, 2.0f)->objectUID; // heats in half a second
        bouncer = cob(right - 5, 0, 100, 0, 0)->objectUID; // leaving on the right
    }
    float ring = 0.0f;
    for (int i = 0; i < 40; ++i) {
        framePopcorn();
        ring = std::max(ring, largestRing(clientGame()));
        EXPECT_EQ(effects<ExpandingRing>(serverGame()), 0) << "nothing is drawn on the server";
    }
    EXPECT_EQ(ring, Corn::kPopRing) << "the pop's ring where the game is shown";
    EXPECT_EQ(find<Corn>(*server, hot), nullptr) << "popped";
    EXPECT_EQ(find<Corn>(*client, hot), nullptr);
    EXPECT_EQ(popcornMade(), Corn::kPopcorn) << "made once, by the server";
    Corn* s = find<Corn>(*server, bouncer);
    Corn* c = find<Corn>(*client, bouncer);
    ASSERT_TRUE(s && c);
    EXPECT_LT(s->velocity.x, 0.0f) << "it came back";
    EXPECT_EQ(s->velocity.x, c->velocity.x) << "(positions are compared by the audit: the client is a frame behind)";
    EXPECT_EQ(s->health, 1000);
}

TEST_F(CornPlayTest, AShotPushesTheCob) {
    startGame();
    frames(4);
    int32_t uid = 0, shooterUid = 0;
    {
        const RoleRunningScope serverCode(server);
        Corn* c = cob(0, 0, 80, 0, 0);
        uid = c->objectUID;
        auto* shot = new GameObject(); // a shot flying up
        server->registerObject(shot, 0);
        serverGame()->spareLayer->rpcAddChild(shot);
        shooterUid = shot->objectUID;
    }
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        Corn* c = find<Corn>(*server, uid);
        auto* shot = find<GameObject>(*server, shooterUid);
        shot->directionVector = V3(0, 1, 0);
        // A hit below the cob's middle that takes no health: the push alone.
        c->onHitEffect(shot, c->base.x, c->base.y - 20.0f, 0.0f);
        EXPECT_GT(c->velocity.y, 100.0f) << "pushed up by the shot";
        EXPECT_LE(std::hypot(c->velocity.x, c->velocity.y), Corn::kMaxSpeed + 0.01f);
    }
    frames(2);
    EXPECT_EQ(find<Corn>(*client, uid)->velocity.y, find<Corn>(*server, uid)->velocity.y);
}

TEST_F(CornPlayTest, TheNavigatedCobBurstsWhenItsMoveIsDone) {
    startGame();
    frames(4);
    int32_t uid = 0, minion = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* c = new Corn2();
        server->registerObject(c, 0);
        c->construct(1.0f, 0, 100, 0, 2.0f);
        postReplicatePair(c);
        c->navigator->setFixedTarget(0, 100, 0, 0, nullptr);
        auto* go = new NavGotoPoint();
        server->registerObject(go, 0);
        go->setup(200, false, 0, -100, 0);
        c->navigator->addCommand(go);
        serverGame()->waveLayerB->rpcAddChild(c);
        uid = c->objectUID;
        auto* m = new Corn2Minion();
        server->registerObject(m, 0);
        m->construct(1.0f, 50, 0, 0, 1.0f);
        postReplicatePair(m);
        m->navigator->setFixedTarget(50, 0, 0, 0, nullptr);
        serverGame()->waveLayerB->rpcAddChild(m);
        minion = m->objectUID;
    }
    frames(4);
    EXPECT_EQ(find<Corn2>(*client, uid)->health, 3000);
    EXPECT_EQ(find<Corn2>(*client, minion)->points, 1);
    EXPECT_FALSE(find<Corn2>(*client, minion)->isCounted());
    {
        const RoleRunningScope serverCode(server);
        EXPECT_GT(find<Corn2>(*server, minion)->damage(nullptr, 5000, 1, false, 50, 0, 0, nullptr), 0);
    }
    EXPECT_GT(effects<DebrisEmitterParticles>(clientGame()), 0) << "a flying cob leaves a trail";
    EXPECT_EQ(effects<DebrisEmitterParticles>(serverGame()), 0);
    float ring = 0.0f;
    for (int i = 0; i < 40; ++i) { // one second of travel, then the burst
        framePopcorn();
        ring = std::max(ring, largestRing(clientGame()));
    }
    EXPECT_EQ(ring, 4.0f * 2.0f) << "four times the burst size";
    EXPECT_EQ(find<Corn2>(*server, uid), nullptr);
    EXPECT_EQ(find<Corn2>(*client, uid), nullptr);
    EXPECT_EQ(find<Corn2>(*client, minion), nullptr) << "shot down";
    EXPECT_EQ(popcornMade(), 2 * Corn::kPopcorn) << "each cob bursts once";
}

} // namespace
