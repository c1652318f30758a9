// A story sequence in a solo game (server and client in one process, audits compared): the
// client fills the stack, plays its scenes one after another from their own time 0 with each
// cue fired once, opens the screen wipe at each hand-over, and lets the game go on when the
// last scene ends; a fire key of either player skips a scene, its later cues never fire and
// the next scene starts in the same frame; skipping the last closes the stack at once, and
// the wipe opens on the game again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "overlay/OverlayStack.h"
#include "screens/IrisWipe.h"
#include "story/StoryOverlay.h"

namespace {

std::vector<std::string>* sceneLog = nullptr;
IrisWipe* testWipe = nullptr;

// A scene with cues that ends by itself: it writes down its activation, its cues, its first
// frame (with the wipe as it finds it) and its end.
class ScriptedScene : public Context {
public:
    ScriptedScene(std::string name, std::vector<double> cues, double end)
        : name_(std::move(name)), cues_(std::move(cues)), end_(end) {}
    void onActivate(bool first) override {
        Context::onActivate(first);
        sceneLog->push_back(name_ + " on");
    }
    void onDeactivate(bool popped) override {
        Context::onDeactivate(popped);
        sceneLog->push_back(name_ + " off");
    }
    void tickContents(double time, double dt) override {
        if (time == dt)
            sceneLog->push_back(name_ + " first frame, wipe " + std::to_string(int(testWipe->current)) + "/" +
                                std::to_string(int(testWipe->target)));
        for (double at : cues_)
            if (StoryOverlay::cue(time, dt, at)) sceneLog->push_back(name_ + " cue " + std::to_string(at).substr(0, 3));
        if (time >= end_) {
            testWipe->target = 1.0f; // scripts end behind a closed wipe
            closing = true;
        }
        Context::tickContents(time, dt);
    }

private:
    std::string name_;
    std::vector<double> cues_;
    double end_;
};

class StoryStackTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        stories = true;
        sceneLog = &log;
        testWipe = &wipe;
        IrisWipe::screenStackWipe = &wipe;
        OverlayStack::buildSequence = [](OverlayStack& stack, int32_t id) {
            sceneLog->push_back("sequence " + std::to_string(id));
            stack.append(new ScriptedScene("A", {0.1, 0.5, 0.5001}, 1.0));
            stack.append(new ScriptedScene("B", {0.2}, 0.6));
        };
    }
    void TearDown() override {
        PlayFixture::TearDown();
        IrisWipe::screenStackWipe = nullptr;
        sceneLog = nullptr;
        testWipe = nullptr;
    }
    MyRootObject* clientRoot() { return rootOf(*client); }
    OverlayStack* clientStack() { return dynamic_cast<OverlayStack*>(clientRoot()->contextOverlay.get()); }
    // Frames until the client's stack has come (true) or `limit` frames have passed.
    bool runUntilStack(int limit = 200) {
        for (int i = 0; i < limit && !clientStack(); ++i) frame();
        return clientStack() != nullptr;
    }
    // Frames while the client shows the stack.
    void runWhileStack(int limit = 400) {
        for (int i = 0; i < limit && clientRoot()->contextOverlay; ++i) frame();
    }

    std::vector<std::string> log;
    IrisWipe wipe;
};

TEST_F(StoryStackTest, ScenesPlayOneAfterAnotherWithEachCueOnceAndTheGameGoesOn) {
    startGame();
    ASSERT_TRUE(runUntilStack());
    auto* serverStack = dynamic_cast<OverlayStack*>(rootOf(*server)->contextOverlay.get());
    ASSERT_NE(serverStack, nullptr);
    EXPECT_FALSE(serverStack->bBuilt) << "the server's copy builds nothing";
    EXPECT_EQ(clientStack()->stackId, 1) << "the first planet's sequence";
    EXPECT_TRUE(clientGame()->bDisabled) << "the game waits for the story";
    runWhileStack();
    EXPECT_EQ(clientRoot()->contextOverlay, nullptr);
    EXPECT_EQ(rootOf(*server)->contextOverlay, nullptr) << "closed on every side";
    const std::vector<std::string> expected = {
        "sequence 1", "A on",    "A first frame, wipe 1/0", "A cue 0.1", "A cue 0.5", "A cue 0.5", "A off",
        "B on",       "B first frame, wipe 1/0", "B cue 0.2", "B off"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(wipe.target, 0.0f) << "the game is shown again";
    EXPECT_TRUE(runUntilState(GameController::STATE_WAVE_START, 2000)) << "the game goes on";
}

// Closed overlays leave every side: after the story and ten pauses the server and its client
// hold the same objects under the same numbers.
TEST_F(StoryStackTest, AfterTheStoryAndTenPausesBothSidesHoldTheSameObjects) {
    startGame();
    ASSERT_TRUE(runUntilStack());
    runWhileStack();
    ASSERT_EQ(clientRoot()->contextOverlay, nullptr);
    for (int i = 0; i < 10; ++i) {
        {
            const RoleRunningScope running(server);
            rootOf(*server)->server_onMenuKey();
        }
        frames(4); // past the overlay's first tenth of a second
        ASSERT_NE(clientRoot()->contextOverlay, nullptr) << i;
        keysHit.insert(1); // Escape
        frames(5);
        ASSERT_EQ(clientRoot()->contextOverlay, nullptr) << i;
    }
    ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
    skipAudit = true; // compared here
    const auto table = [](NetRole& role) {
        std::map<int32_t, std::string> objects;
        for (const auto& [uid, object] : role.objectMap) objects[uid] = testUtf8(object->getRuntimeClass()->getName());
        return objects;
    };
    EXPECT_EQ(table(*server), table(*client));
}

TEST_F(StoryStackTest, EitherPlayersFireKeySkipsAndTheNextSceneStartsInTheSameFrame) {
    config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][0] = 57;
    config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][1] = 42;
    startGame();
    ASSERT_TRUE(runUntilStack());
    for (int i = 0; i < 100 && log.size() < 4; ++i) frame(); // A has fired its first cue
    ASSERT_EQ(log.back(), "A cue 0.1");
    keysHit.insert(42); // the second player's fire key
    frame();
    const std::vector<std::string> skipped = {"A off", "B on", "B first frame, wipe 1/0"};
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.begin() + 7), skipped);
    frame();
    keysHit.insert(57); // the first player's skips the last scene: the stack closes at once
    frame();
    OverlayStack* stack = clientStack();
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->closing);
    EXPECT_EQ(stack->current(), nullptr);
    EXPECT_EQ(log.back(), "B off");
    runWhileStack();
    for (const std::string& line : log) EXPECT_EQ(line.find("cue 0.5"), std::string::npos) << "skipped cues never fire";
    EXPECT_EQ(rootOf(*server)->contextOverlay, nullptr);
}

} // namespace
