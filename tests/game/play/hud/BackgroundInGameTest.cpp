// The background in a solo game (server and client roles in one process): on the storm planet
// the client's background counts towards its thunder and strikes, while the server's keeps its
// two replicated values and does no visual work.
#include "PlayFixture.h"
#include "hud/ContextBackground.h"

namespace {

class BackgroundInGameTest : public PlayFixture {};

ContextBackground* backgroundOf(GameController* game) {
    return game ? dynamic_cast<ContextBackground*>(game->contextBackground) : nullptr;
}

TEST_F(BackgroundInGameTest, OnlyTheClientAnimatesTheStorm) {
    startGame(NetHost::GAME_LOCAL, 70); // planet 7: the storm
    ContextBackground* serverSide = nullptr;
    ContextBackground* clientSide = nullptr;
    for (int i = 0; i < 400 && !(clientSide && clientSide->thunderClock > 11.0); ++i) {
        frame();
        serverSide = backgroundOf(serverGame());
        clientSide = backgroundOf(clientGame());
    }
    ASSERT_NE(serverSide, nullptr);
    ASSERT_NE(clientSide, nullptr);
    EXPECT_EQ(serverSide->sceneryKind(), ContextBackground::KIND_STORM);
    EXPECT_EQ(clientSide->sceneryKind(), ContextBackground::KIND_STORM);
    EXPECT_GT(clientSide->thunderClock, 10.0);
    EXPECT_GT(clientSide->nextThunderTime, ContextBackground::kFirstThunderTime) << "the first strike came";
    EXPECT_EQ(serverSide->thunderClock, 0.0) << "the server does no visual work";
    EXPECT_EQ(serverSide->hyperspaceStarfield, nullptr);
    EXPECT_EQ(serverSide->starfieldSpeed, clientSide->starfieldSpeed);
}

} // namespace
