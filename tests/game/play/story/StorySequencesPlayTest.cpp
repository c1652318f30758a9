// The story sequences of the intro, the journey and the route maps in a solo game (server and
// client in one process, no program data): the client builds the sequence's scenes, plays
// them to their ends at a fixed frame time, and the game goes on once the sequence has
// closed; the server's and the client's lockstep records agree (the fixture's teardown).
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "overlay/OverlayStack.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"

namespace {

struct Sequence {
    int32_t id;
    int32_t scenes;
    double seconds; // the scenes' own lengths together
};

class StorySequencesPlayTest : public PlayFixture, public ::testing::WithParamInterface<Sequence> {
protected:
    OverlayStack* clientStack() {
        MyRootObject* root = client && client->root ? rootOf(*client) : nullptr;
        return root ? dynamic_cast<OverlayStack*>(root->contextOverlay) : nullptr;
    }
};

TEST_P(StorySequencesPlayTest, PlaysItsScenesToTheirEndsAndTheGameGoesOn) {
    const Sequence& s = GetParam();
    stories = true;
    startGame(NetHost::GAME_LOCAL, 10 * (s.id - 1));
    int frameLimit = 200;
    while (!(clientStack() && clientStack()->bBuilt) && frameLimit-- > 0) frame();
    OverlayStack* stack = clientStack();
    ASSERT_NE(stack, nullptr) << "the planet's set-up shows sequence " << s.id;
    EXPECT_EQ(stack->stackId, s.id);
    EXPECT_EQ(stack->overlays.countChildren(), s.scenes);
    if (s.id == 1) {
        EXPECT_NE(dynamic_cast<OverlayIntroGalaxy*>(stack->current()), nullptr);
    }
    if (s.id == 2) {
        EXPECT_NE(dynamic_cast<OverlayJourney*>(stack->current()), nullptr);
    }
    if (s.id > 2) {
        EXPECT_NE(dynamic_cast<OverlayPlanetMap*>(stack->current()), nullptr);
    }

    const double shownAt = session->time();
    const int limit = int((s.seconds + 5.0) / kFrame);
    int n = 0;
    while (clientStack() && n++ < limit) frame();
    const double shown = session->time() - shownAt;
    EXPECT_EQ(clientStack(), nullptr) << "the sequence closes";
    EXPECT_GE(shown, s.seconds - 0.2) << "every scene played to its end";
    EXPECT_LE(shown, s.seconds + 1.0);
    ASSERT_NE(clientGame(), nullptr);
    EXPECT_EQ(rootOf(*server)->contextOverlay, nullptr) << "closed on every side";
    frames(20);
    EXPECT_FALSE(clientGame()->bDisabled) << "the game goes on";
}

INSTANTIATE_TEST_SUITE_P(Sequences, StorySequencesPlayTest,
                         ::testing::Values(Sequence{1, 5, 25.5 + 87.1 + 23.1 + 16.1 + 31.0}, Sequence{2, 1, 103.1},
                                           Sequence{3, 1, 16.0}, Sequence{4, 1, 16.0}, Sequence{6, 1, 16.0},
                                           Sequence{8, 1, 16.0}, Sequence{10, 1, 16.0}, Sequence{11, 1, 16.0}),
                         [](const ::testing::TestParamInfo<Sequence>& info) {
                             return "Stack" + std::to_string(info.param.id);
                         });

} // namespace
