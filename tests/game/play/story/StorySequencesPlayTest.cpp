// The story sequences in a solo game (server and client in one process, no program data): the
// client builds the sequence's scenes for the planet being set up, plays them to their ends at
// a fixed frame time, and the game goes on once the sequence has closed; after the last planet
// the ending plays to the end of its credits and the game is over. The server's and the
// client's lockstep records agree (the fixture's teardown).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "PlayFixture.h"
#include "overlay/OverlayStack.h"
#include "story/OverlayCaveDone.h"
#include "story/OverlayFanStart.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"
#include "story/OverlayStormDone.h"
#include "story/OverlayVillainExplosion.h"
#include "story/OverlayWaterDone.h"
#include "story/OverlayWinCredits.h"

namespace {

struct Sequence {
    int32_t id;
    int32_t scenes;
    double seconds; // the scenes' own lengths together
    const std::type_info* first;
};

class StorySequencesPlayTest : public PlayFixture, public ::testing::WithParamInterface<Sequence> {
protected:
    OverlayStack* clientStack() {
        MyRootObject* root = client && client->root ? rootOf(*client) : nullptr;
        return root ? dynamic_cast<OverlayStack*>(root->contextOverlay.get()) : nullptr;
    }
    // Frames until the client shows a built stack (null after `limit` frames).
    OverlayStack* runUntilStack(int limit) {
        while (!(clientStack() && clientStack()->bBuilt) && limit-- > 0) frame();
        return clientStack();
    }
};

TEST_P(StorySequencesPlayTest, PlaysItsScenesToTheirEndsAndTheGameGoesOn) {
    const Sequence& s = GetParam();
    stories = true;
    startGame(NetHost::GAME_LOCAL, 10 * (s.id - 1));
    OverlayStack* stack = runUntilStack(200);
    ASSERT_NE(stack, nullptr) << "the planet's set-up shows sequence " << s.id;
    EXPECT_EQ(stack->stackId, s.id);
    EXPECT_EQ(stack->overlays.countChildren(), s.scenes);
    const auto* current = stack->current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(typeid(*current), *s.first);

    const double shownAt = session->time();
    const int limit = int((s.seconds + 5.0) / frameTime);
    int n = 0;
    while (clientStack() && n++ < limit) frame();
    const double shown = session->time() - shownAt;
    EXPECT_EQ(clientStack(), nullptr) << "the sequence closes";
    EXPECT_GE(shown, s.seconds - 0.2) << "every scene played to its end";
    EXPECT_LE(shown, s.seconds + double(s.scenes) * frameTime + 1.0);
    ASSERT_NE(clientGame(), nullptr);
    EXPECT_EQ(rootOf(*server)->contextOverlay, nullptr) << "closed on every side";
    frames(20);
    EXPECT_FALSE(clientGame()->bDisabled) << "the game goes on";
}

const double kStoryRouteMapSeconds = 16.0;

INSTANTIATE_TEST_SUITE_P(
    Sequences, StorySequencesPlayTest,
    ::testing::Values(Sequence{1, 5, 25.5 + 87.1 + 23.1 + 16.1 + 31.0, &typeid(OverlayIntroGalaxy)},
                      Sequence{2, 1, 103.1, &typeid(OverlayJourney)},
                      Sequence{3, 2, kStoryRouteMapSeconds + 166.1, &typeid(OverlayPlanetMap)},
                      Sequence{4, 2, kStoryRouteMapSeconds + 63.1, &typeid(OverlayPlanetMap)},
                      Sequence{5, 1, 36.1, &typeid(OverlayWaterDone)},
                      Sequence{6, 2, kStoryRouteMapSeconds + 59.1, &typeid(OverlayPlanetMap)},
                      Sequence{7, 1, 47.1, &typeid(OverlayCaveDone)},
                      Sequence{8, 2, kStoryRouteMapSeconds + 54.1, &typeid(OverlayPlanetMap)},
                      Sequence{9, 1, 38.1, &typeid(OverlayStormDone)},
                      Sequence{10, 2, kStoryRouteMapSeconds + 130.1, &typeid(OverlayPlanetMap)},
                      Sequence{11, 2, kStoryRouteMapSeconds + 38.1, &typeid(OverlayPlanetMap)},
                      Sequence{12, 4, 41.1 + 12.1 + 65.1 + 12.1, &typeid(OverlayFanStart)}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return "Stack" + std::to_string(info.param.id); });

class StoryEndingPlayTest : public StorySequencesPlayTest {};

// The last planet's waves build nothing here, so its one wave ends at once and the game is
// won: the ending's four scenes play to the end of the credits, and only then is the game over.
TEST_F(StoryEndingPlayTest, TheWonGameEndsInTheCredits) {
    stories = true;
    emptyWaves = true;
    startGame(NetHost::GAME_LOCAL, 119);
    OverlayStack* stack = runUntilStack(200);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->stackId, 12);
    // The fan sequence, skipped scene by scene with the first player's fire key.
    for (int i = 0; i < 400 && clientStack() && clientStack()->stackId == 12; ++i) {
        if (i % 4 == 0) keysHit.insert(57);
        frame();
    }
    ASSERT_EQ(clientStack(), nullptr);
    stack = runUntilStack(int(60.0 / frameTime));
    ASSERT_NE(stack, nullptr) << "the ending follows the win";
    EXPECT_EQ(stack->stackId, 13);
    EXPECT_EQ(stack->overlays.countChildren(), 4);
    const auto* current = stack->current();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(typeid(*current), typeid(OverlayVillainExplosion));
    EXPECT_EQ(typeid(*stack->overlays.lastChild), typeid(OverlayWinCredits));
    EXPECT_EQ(serverStates.back(), GameController::STATE_ENDING_STORY) << "the game waits for its ending";

    bool credits = false, rolled = false;
    const double shownAt = session->time();
    for (int n = 0; clientStack() && n < int(400.0 / frameTime); ++n) {
        frame();
        if (clientStack()) {
            if (auto* c = dynamic_cast<OverlayWinCredits*>(clientStack()->current())) {
                credits = true;
                rolled = rolled || c->scroller != nullptr;
            }
        }
    }
    EXPECT_EQ(clientStack(), nullptr) << "the ending closes";
    EXPECT_TRUE(credits);
    EXPECT_TRUE(rolled) << "the credits rolled";
    EXPECT_GE(session->time() - shownAt, 12.1 + 66.1 + 58.1 + OverlayWinCredits::kShortest - 0.2);
    frames(10);
    EXPECT_EQ(serverStates.back(), GameController::STATE_FINISHED) << "then the game is over";
}

} // namespace
