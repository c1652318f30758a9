// The frying pan: its angle wraps into [0, 2 pi), its frames run forth and back, and in a solo
// game it circles the ship at its radius on both sides and is taken away by a crash that
// hurts nobody.
#include <gtest/gtest.h>

#include <cmath>

#include "ShipFixture.h"
#include "controller/Spawn.h"
#include "math/Angles.h"
#include "net/RoleRunningScope.h"
#include "player/FryingPan.h"

namespace {

TEST(FryingPanRules, TheAngleWrapsBelowZero) {
    FryingPan pan;
    pan.angularSpeed = -1.0f;
    pan.tick(0.0, 0.5); // no owner: the pan turns and stays where it is
    EXPECT_NEAR(pan.angle, kAngleTwoPi - 0.5f, 1e-5f);
    EXPECT_EQ(pan.texture, nullptr) << "the pan's frames are optional";
}

TEST(FryingPanRules, FramesRunForthAndBackOnceASecond) {
    const int32_t five[] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(FryingPan::frameAt(float(i) / 8.0f, 5), five[i]) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(FryingPan::frameAt(float(i) / 8.0f, 1), 0) << i;
    EXPECT_EQ(FryingPan::frameAt(0.3f, 0), 0);
}

class FryingPanPlayTest : public ShipFixture {};

TEST_F(FryingPanPlayTest, CirclesTheShipOnBothSidesAndACrashTakesItAway) {
    startGame();
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* pan = new FryingPan();
        server->registerObject(pan, 0);
        pan->setup(playerOf(*server), 60.0f, 2.0f, 0.5f);
        postReplicatePair(pan);
        serverGame()->overEnemyLayer->rpcAddChild(pan);
        uid = pan->objectUID;
    }
    for (int i = 0; i < 20; ++i) {
        frame();
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            auto* pan = byUid<FryingPan>(*role, uid);
            ASSERT_NE(pan, nullptr);
            const V3 ship = shipOf(*role)->position;
            EXPECT_NEAR(std::hypot(pan->position.x - ship.x, pan->position.y - ship.y), 60.0f, 0.05f) << i;
        }
    }
    EXPECT_NEAR(byUid<FryingPan>(*client, uid)->angle, byUid<FryingPan>(*server, uid)->angle, 0.01f);
    int circles = 0;
    for (BasicLink* c = serverGame()->playerCircles.firstChild; c; c = c->next) ++circles;
    EXPECT_GE(circles, 2) << "the ship's circle and the pan's";

    // A target on the far side of the orbit: the pan comes round into it within a turn.
    const FryingPan* pan = byUid<FryingPan>(*server, uid);
    const V3 ship = shipOf(*server)->position;
    const float across = pan->angleOffset + pan->angle + kAnglePi;
    const int32_t target = placeTarget(ship.x + 60.0f * std::cos(across), ship.y + 60.0f * std::sin(across), 20.0f, 1000);
    frames(80);
    EXPECT_EQ(byUid<FryingPan>(*server, uid), nullptr);
    EXPECT_EQ(byUid<FryingPan>(*client, uid), nullptr);
    EXPECT_EQ(byUid<ShipTestTarget>(*server, target)->health, 1000) << "the pan hurts nothing";
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
}

} // namespace
