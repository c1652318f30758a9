// A client that joins a network game while a planet's story runs plays his own copy of it on
// his own clock, and the server closes the story for every side as soon as one side's copy has
// ended. Here the server closes it while the joiner's copy is at each point of the story: just
// after each scene has started and in each scene's closed stretch at its end (the route map's
// two closed seconds before the arrival included), and once the host's own copy has played to
// its end by itself. Each time the joiner's window shows the game afterwards: the story gone,
// the screen wipe open and the game drawn under it, the game running again. The joiner and the
// host's client are two programs with a screen wipe each: each side ticks with its own wipe.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "overlay/OverlayStack.h"
#include "screens/IrisWipe.h"

namespace {

// A point of the joiner's copy of the story where the server takes it away.
struct StoryPoint {
    int32_t stackId;
    int32_t scene;       // the scene's place in the sequence, 0 first
    bool bClosedStretch; // in the scene's closed stretch at its end (else just after its start)
};

std::string pointName(const StoryPoint& p) {
    return "Stack" + std::to_string(p.stackId) + "Scene" + std::to_string(p.scene) +
           (p.bClosedStretch ? "Closed" : "Opening");
}
void PrintTo(const StoryPoint& p, std::ostream* out) { *out << pointName(p); }

class LateJoinStoryBase : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        stories = true;
        // Long frames: the scenes' cues fire once each whatever the frame's length. The joiner's
        // screens run on the same clock as the session's.
        frameTime = 0.1;
        engine_.step = frameTime;
    }
    void TearDown() override {
        PlayFixture::TearDown();
        IrisWipe::screenStackWipe = nullptr;
    }

    // A frame of every side, each program with its own wipe.
    void step() {
        IrisWipe::screenStackWipe = &hostWipe;
        session->frame();
        IrisWipe::screenStackWipe = &joinerWipe;
        if (late) late->tick(session->time(), frameTime);
        IrisWipe::screenStackWipe = nullptr;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    static OverlayStack* storyOf(NetRole& side) {
        return side.root ? dynamic_cast<OverlayStack*>(rootOf(side)->contextOverlay.get()) : nullptr;
    }

    // The game at the first wave of the story's planet on the host, its story under way; then
    // the joiner, until his copy of the story is built.
    void joinDuringStory(int32_t stackId) {
        startGame(NetHost::GAME_LAN, 10 * (stackId - 1));
        for (int i = 0; i < 200 && !(storyOf(*client) && storyOf(*client)->bBuilt); ++i) step();
        ASSERT_NE(storyOf(*client), nullptr) << "the host shows the planet's story";
        steps(5);
        late = join();
        for (int i = 0; i < 100 && !(storyOf(*late) && storyOf(*late)->bBuilt); ++i) step();
        ASSERT_NE(storyOf(*late), nullptr) << "the joiner shows the story too";
        ASSERT_NE(storyOf(*server), nullptr);
    }

    // The server closes the story for every side (as it does once a side's copy has ended).
    void serverCloses() {
        const RoleRunningScope running(server);
        rootOf(*server)->setContextOverlay(nullptr);
    }

    // The joiner's window after the story: no story, the wipe open, the game drawn and running.
    void expectJoinerShowsTheGame() {
        steps(5);
        MyRootObject* root = rootOf(*late);
        EXPECT_EQ(root->contextOverlay, nullptr) << "the story has gone from the joiner's screen";
        EXPECT_EQ(joinerWipe.target, 0.0f) << "the joiner's wipe opens";
        IrisWipe::screenStackWipe = &joinerWipe;
        EXPECT_TRUE(MyRootObject::gameShowsThroughWipe()) << "the joiner's game is drawn";
        {
            const RoleRunningScope running(late.get());
            late->render();
        }
        IrisWipe::screenStackWipe = nullptr;
        ASSERT_NE(root->gameController, nullptr);
        EXPECT_FALSE(root->gameController->bDisabled) << "the joiner's game runs again";
        EXPECT_EQ(hostWipe.target, 0.0f) << "and the host's";
        EXPECT_FALSE(late->bFirstMessage);
        EXPECT_EQ(late->quitReason, NetRole::QUIT_NONE) << "the joiner plays on";
        // The wipe opens over the frames (as the screen stack ticks it), and the game stays shown.
        for (int i = 0; i < 10; ++i) joinerWipe.tick(0.0, 0.1);
        EXPECT_EQ(joinerWipe.current, 0.0f);
    }

    IrisWipe hostWipe;
    IrisWipe joinerWipe;
};

class LateJoinStoryPointTest : public LateJoinStoryBase, public ::testing::WithParamInterface<StoryPoint> {};

TEST_P(LateJoinStoryPointTest, TheServersCloseLeavesTheJoinerShowingTheGame) {
    const StoryPoint& point = GetParam();
    joinDuringStory(point.stackId);
    if (HasFatalFailure()) return;
    // The joiner skips the scenes before the point on his own screen, one a frame.
    for (int32_t k = 0; k < point.scene; ++k) {
        Context* scene = storyOf(*late)->current();
        ASSERT_NE(scene, nullptr);
        scene->closing = true;
        step();
        ASSERT_NE(storyOf(*late), nullptr);
        ASSERT_NE(storyOf(*late)->current(), scene);
    }
    Context* scene = storyOf(*late)->current();
    ASSERT_NE(scene, nullptr);
    if (point.bClosedStretch) {
        // The scene plays until it closes the wipe on its way out.
        for (int i = 0; i < 3000 && storyOf(*late) && storyOf(*late)->current() == scene && joinerWipe.target < 1.0f; ++i)
            step();
        ASSERT_NE(storyOf(*late), nullptr);
        ASSERT_EQ(storyOf(*late)->current(), scene) << "the scene closed the wipe before its end";
        ASSERT_EQ(joinerWipe.target, 1.0f);
        steps(2);
        ASSERT_EQ(storyOf(*late)->current(), scene) << "the closed stretch lasts a few frames";
        ASSERT_EQ(joinerWipe.target, 1.0f);
        IrisWipe::screenStackWipe = &joinerWipe;
        EXPECT_FALSE(MyRootObject::gameShowsThroughWipe() && joinerWipe.current >= 1.0f);
        IrisWipe::screenStackWipe = nullptr;
    } else {
        steps(3);
        ASSERT_EQ(storyOf(*late)->current(), scene);
    }
    ASSERT_NE(storyOf(*server), nullptr) << "the host's copy is still under way";
    serverCloses();
    expectJoinerShowsTheGame();
}

// The intro (five scenes, planet 0) and the water planet's arrival after the route map.
INSTANTIATE_TEST_SUITE_P(
    Points, LateJoinStoryPointTest,
    ::testing::Values(StoryPoint{1, 0, false}, StoryPoint{1, 0, true}, StoryPoint{1, 1, false},
                      StoryPoint{1, 1, true}, StoryPoint{1, 2, false}, StoryPoint{1, 2, true},
                      StoryPoint{1, 3, false}, StoryPoint{1, 3, true}, StoryPoint{1, 4, false},
                      StoryPoint{1, 4, true}, StoryPoint{4, 0, false}, StoryPoint{4, 0, true},
                      StoryPoint{4, 1, false}, StoryPoint{4, 1, true}),
    [](const ::testing::TestParamInfo<StoryPoint>& info) { return pointName(info.param); });

class LateJoinStoryEndTest : public LateJoinStoryBase, public ::testing::WithParamInterface<int32_t> {};

// The host's copy, begun a little earlier, plays to its end by itself; the server closes the
// story while the joiner's copy is still in its last scene (it may well hold the wipe closed).
TEST_P(LateJoinStoryEndTest, AStoryThatEndsOnTheServerFirstLeavesTheJoinerShowingTheGame) {
    joinDuringStory(GetParam());
    if (HasFatalFailure()) return;
    bool joinerStillPlaying = false;
    for (int i = 0; i < 4000 && storyOf(*server); ++i) {
        joinerStillPlaying = storyOf(*late) && storyOf(*late)->current();
        step();
    }
    ASSERT_EQ(storyOf(*server), nullptr) << "the host's story ends";
    EXPECT_TRUE(joinerStillPlaying) << "the joiner's copy had not ended when the server's did";
    expectJoinerShowsTheGame();
    EXPECT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400)) << "the game goes on";
}

INSTANTIATE_TEST_SUITE_P(Stacks, LateJoinStoryEndTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Stack" + std::to_string(info.param);
                         });

} // namespace
