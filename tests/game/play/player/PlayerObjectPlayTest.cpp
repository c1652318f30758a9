// The player's ship in a solo game (server and client in one process): made on both sides
// with the record, held to the ship area, lost and flown again with a life less, and lost for
// good when no life is left, with the audit of both roles compared.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "player/SpaceshipModel.h"

namespace {

using GC = GameController;

class PlayerObjectPlayTest : public PlayFixture {
protected:
    static PlayerObject* shipOf(NetRole& role) {
        PlayerInfo* p = rootOf(role)->players().at(0);
        return dynamic_cast<PlayerObject*>(p->getShip());
    }
};

TEST_F(PlayerObjectPlayTest, TheShipIsLostFliesAgainAndIsLostForGood) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    PlayerObject* s = shipOf(*server);
    PlayerObject* c = shipOf(*client);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->objectUID, c->objectUID);
    EXPECT_EQ(s->state, PlayerObject::STATE_FLYING);
    EXPECT_EQ(c->state, PlayerObject::STATE_FLYING);
    const float* area = serverGame()->shipArea;
    EXPECT_GE(s->position.y, area[3]);
    EXPECT_LE(s->position.y, area[1]);

    const int32_t lives = rootOf(*server)->players().at(0)->lives;
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        EXPECT_EQ(s->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr), 10);
        EXPECT_EQ(s->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr), 0) << "a lost ship takes no more hits";
    }
    frames(3);
    EXPECT_EQ(c->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(rootOf(*server)->players().at(0)->lives, lives - 1);
    EXPECT_EQ(rootOf(*client)->players().at(0)->lives, lives - 1);
    EXPECT_EQ(serverGame()->waveStats.livesLost, 1);
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    EXPECT_EQ(s->state, PlayerObject::STATE_FLYING);
    EXPECT_EQ(c->state, PlayerObject::STATE_FLYING);
    // Back with its ring: safe while the ring shows.
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        EXPECT_EQ(s->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr), 0) << "safe while its ring shows";
    }
    frames(int(PlayerObject::kRespawnRingTime / kFrame) + 2);

    // The last life: a solo game is lost (no zombie in a local game).
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        rootOf(*server)->players().at(0)->setLives(1);
        s->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr);
    }
    ASSERT_TRUE(runUntilState(GC::STATE_GAME_OVER_START, 200));
    frames(int(PlayerObject::kZombieDelay / kFrame) + 3);
    EXPECT_EQ(s->state, PlayerObject::STATE_DESTROYED);
}

TEST_F(PlayerObjectPlayTest, TheClientDrawsTheShipItGotByReplication) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    PlayerObject* c = shipOf(*client);
    ASSERT_NE(c, nullptr);
    {
        const RoleRunningScope clientCode(client);
        c->render();
    }
    ASSERT_NE(c->model, nullptr) << "the looks are made where the ship is drawn";
    EXPECT_EQ(c->model->position.x, c->position.x);
    EXPECT_EQ(c->model->position.y, c->position.y);
}

} // namespace
