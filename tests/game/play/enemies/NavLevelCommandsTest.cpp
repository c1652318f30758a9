// The commands that hold a point against the level's scrolling and the further Bezier moves, in
// a solo game whose level camera travels along a hand-built rail: targets move back by the
// camera's travel, glued vertices keep their place in the level, a move from the current place
// starts where the enemy is, a wobble swings across the path; server and client agree (the
// audit is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "PlayFixture.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/nav/LevelCamera.h"
#include "enemies/nav/NavBezierFromCurrent.h"
#include "enemies/nav/NavBezierGlued.h"
#include "enemies/nav/NavBezierOnLevel.h"
#include "enemies/nav/NavBezierWobble.h"
#include "enemies/nav/NavOrient.h"
#include "enemies/nav/NavScrollTarget.h"
#include "enemies/nav/NavWait.h"
#include "enemies/nav/Navigator.h"
#include "world/LevelView.h"

namespace {

// A straight rail along x, its camera at 100 units a second.
class StraightLevel final : public LevelView {
public:
    StraightLevel() {
        nodes[1].position = V3(5000.0f, 0.0f, 0.0f);
        for (RailNode& n : nodes) n.cameraSpeed = n.cameraAcceleration = 100.0f;
        nodes[0].segmentLength = 5000.0f;
        nodes[1].railDistance = 5000.0f;
    }
    int32_t railNodeCount() const override { return 2; }
    const RailNode* railNode(int32_t i) const override { return i >= 0 && i < 2 ? &nodes[i] : nullptr; }
    void setCameraPosition(float x, float y, float z) override { camera = V3(x, y, z); }
    V3 cameraPosition() const override { return camera; }
    void renderView() override {}
    void resetTriggerPoints() override {}
    void tick(double, double) override {}

    RailNode nodes[2];
    V3 camera;
};

class NavLevelCommandsTest : public PlayFixture {
protected:
    Chick* chickAt(float x, float y, float heading) {
        auto* chick = new Chick();
        server->registerObject(chick, 0);
        chick->rpcCreateNavigator();
        postReplicatePair(chick);
        chick->navigator->setFixedTarget(x, y, 0, heading, nullptr);
        serverGame()->spareLayer->rpcAddChild(chick);
        return chick;
    }
    template <class T> T* command(Chick* chick) {
        auto* c = new T();
        server->registerObject(c, 0);
        chick->navigator->addCommand(c);
        return c;
    }
    static Chick* find(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Chick*>(it->second);
    }
};

TEST_F(NavLevelCommandsTest, TargetsKeepTheirPlaceInTheScrollingLevel) {
    gameHooks().createStoryOverlay = nullptr; // no story holds the game at the planet's set-up
    startGame();
    frames(4);
    serverGame()->level = std::make_unique<StraightLevel>();
    clientGame()->level = std::make_unique<StraightLevel>();
    int32_t scroll = 0, orient = 0, fromCurrent = 0, wobble = 0, onLevel = 0, glued = 0;
    {
        const RoleRunningScope serverCode(server);
        serverGame()->railArrive(0, 0.0f, 0.0f, 100.0f, false);
        Chick* a = chickAt(0, 0, 0);
        command<NavScrollTarget>(a)->setTarget(100, 50, 0, 0.5f);
        Chick* b = chickAt(-50, 20, 0);
        command<NavOrient>(b)->setHeading(1.0f);
        Chick* c = chickAt(0, -100, 0);
        auto* from = command<NavBezierFromCurrent>(c);
        from->setup(150, false, 50);
        from->addPathVertex(0, 0, 0, 1, 0, 0); // replaced by the chick's place at the start
        from->addPathVertex(200, -100, 0, 50, 0, 0);
        Chick* d = chickAt(-200, 150, 0);
        auto* swing = command<NavBezierWobble>(d);
        swing->setup(100, false, 20, 3.14159265, 0, 0.25f);
        swing->addPathVertex(-200, 150, 0, 100, 0, 0);
        swing->addPathVertex(200, 150, 0, 100, 0, 0);
        Chick* e = chickAt(0, 0, 0);
        auto* level = command<NavBezierOnLevel>(e);
        level->setPathOrigin(300, 0, 0);
        level->setSpeed(1000, false);
        level->addPathVertex(0, 0, 0, 30, 0, 0);
        level->addPathVertex(100, 0, 0, 30, 0, 0);
        scroll = a->objectUID;
        orient = b->objectUID;
        fromCurrent = c->objectUID;
        wobble = d->objectUID;
        onLevel = e->objectUID;
    }
    frames(20); // the camera has moved on before the glued move is set up
    float setupCamera = 0.0f;
    {
        const RoleRunningScope serverCode(server);
        setupCamera = levelCameraPosition(serverGame()).x;
        EXPECT_GT(setupCamera, 20.0f) << "the rail carries the camera";
        Chick* f = chickAt(0, -50, 0);
        command<NavWait>(f)->setup(1.0);
        auto* glue = command<NavBezierGlued>(f);
        glue->setGlue(true, false, false);
        glue->setSpeed(20, false);
        glue->addPathVertex(0, -50, 0, 10, 0, 0);
        glue->addPathVertex(100, -50, 0, 10, 0, 0);
        glued = f->objectUID;
    }
    float deviation = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (Chick* d = find(*server, wobble)) deviation = std::max(deviation, std::fabs(d->position.y - 150.0f));
    }
    EXPECT_GT(deviation, 10.0f) << "the wobble swings across the path";
    EXPECT_LE(deviation, 20.5f) << "by at most its amplitude";

    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        SCOPED_TRACE(role == server ? "server" : "client");
        GameController* gc = rootOf(*role)->gameController;
        const float camera = levelCameraPosition(gc).x;
        const float step = 100.0f * float(kFrame) + 0.01f; // the camera's travel in one frame
        Chick* a = find(*role, scroll);
        Chick* b = find(*role, orient);
        Chick* c = find(*role, fromCurrent);
        Chick* e = find(*role, onLevel);
        Chick* f = find(*role, glued);
        ASSERT_TRUE(a && b && c && e && f);
        EXPECT_NEAR(a->position.x, 100.0f - camera, step);
        EXPECT_NEAR(a->position.y, 50.0f, 0.01f);
        EXPECT_NEAR(b->position.x, -50.0f - camera, step);
        EXPECT_NEAR(b->navigator->getHeading(), 1.0f, 1e-3f);
        // Finished, the move is the base command now.
        auto* from = dynamic_cast<NavBezierFromCurrent*>(c->navigator->getBaseCommand());
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(from->path.vertices().front().position.y, -100.0f) << "the first vertex is where the chick stood";
        EXPECT_NEAR(c->position.x, 200.0f, 0.5f) << "and the move ends on the last";
        EXPECT_NEAR(c->position.y, -100.0f, 0.5f);
        EXPECT_NEAR(e->position.x, 100.0f + 300.0f - camera, step) << "the level path's end, less the camera";
        auto* glue = dynamic_cast<NavBezierGlued*>(f->navigator->getHeadCommand());
        ASSERT_NE(glue, nullptr);
        ASSERT_TRUE(glue->bStarted);
        const std::vector<BezierPath::Vertex> v = glue->path.vertices();
        ASSERT_EQ(v.size(), 2u);
        EXPECT_NEAR(v[0].position.x, glue->applied.x, 1e-3f) << "the glued first vertex moved back";
        EXPECT_NEAR(v[0].position.x, -100.0f, 15.0f) << "by the camera's travel in about the second waited";
        EXPECT_EQ(v[1].position.x, 100.0f) << "the last vertex stays on the screen";
    }
    const Chick* sa = find(*server, scroll);
    const Chick* ca = find(*client, scroll);
    EXPECT_EQ(sa->position.x, ca->position.x);
    EXPECT_EQ(find(*server, wobble)->position.y, find(*client, wobble)->position.y);
}

} // namespace
