// The camera on the rails of small levels written for the test, in solo games (the audit of
// server and client compared for each): towards a stop node the camera starts braking at that
// node's braking distance (the square of its speed over twice its acceleration) and waits there
// while the wave runs; a rail that starts with a wave start, or has fewer sections than the
// planet has waves, still lets its waves end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelFolder.h"
#include "PlayFixture.h"
#include "levels/EditorLevel.h"

namespace {

class RailCameraPlayTest : public PlayFixture {
protected:
    void playLevel(const std::string& text, int32_t wave) {
        endGame();
        folder_ = std::make_unique<LevelFolder>(text);
        invincibleShips = true;
        screenWidth = 1280;
        screenHeight = 768;
        startGame(NetHost::GAME_LOCAL, wave);
    }
    // The game so far compared to its end, so that the next one can start.
    void endGame() {
        if (session) {
            EXPECT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
        }
        late.reset();
        server = nullptr;
        client = nullptr;
        session.reset();
        folder_.reset();
    }
    std::unique_ptr<LevelFolder> folder_;
};

// A bird that waits in the view holds the first wave (the section from 400 to 800).
const char* const kWaitingBird = R"(
misc EditorNavFixedTarget spot position.x=500 position.y=100
misc EditorNavCommandSequence moves pCommand0=@spot
misc EditorEnemyVevezev bird position.x=900 pNavigator=@moves
trigger EditorSpawnTrigger t1 railActivationLength=420 pSpawned0=@bird
)";

TEST_F(RailCameraPlayTest, BrakingTowardsAStopStartsAtTheStopNodesBrakingDistance) {
    struct Case {
        const char* stop; // the speed and acceleration of the stop node
        float brakingDistance;
    };
    const Case cases[] = {
        {"cameraSpeed=25 cameraAcceleration=25", 12.5f},
        {"cameraSpeed=50 cameraAcceleration=10", 125.0f},
        {"cameraSpeed=80 cameraAcceleration=0", 128.0f}, // no deceleration: the default 25 taken
    };
    for (const Case& c : cases) {
        playLevel(std::string("rail EditorCameraRailNode a position.x=0 cameraSpeed=100 cameraAcceleration=100\n"
                              "rail EditorCameraRailNode b position.x=400 nodeType=2 cameraSpeed=100 "
                              "cameraAcceleration=100\n"
                              "rail EditorCameraRailNode c position.x=800 nodeType=2 ") +
                      c.stop + "\nrail EditorCameraRailNode d position.x=1200 nodeType=2\n" + kWaitingBird,
                  30);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400)) << c.stop;
        GameController* s = serverGame();
        for (int i = 0; i < 400 && !s->bRailBraking; ++i) frame();
        ASSERT_TRUE(s->bRailBraking) << c.stop;
        EXPECT_EQ(s->railNode, 1) << c.stop;
        // Seen after the frame that began it: past the point by at most two frames' travel
        // (100 units a second).
        EXPECT_GT(s->railSegmentDistance, 400.0f - c.brakingDistance) << c.stop;
        EXPECT_LE(s->railSegmentDistance, 400.0f - c.brakingDistance + 2 * 100.0f * float(kFrame)) << c.stop;
        frames(200);
        EXPECT_EQ(s->wave, 30) << c.stop;
        EXPECT_EQ(s->railSpeed, 0.0f) << c.stop;
        EXPECT_EQ(s->railNode, 1) << c.stop;
        EXPECT_LE(s->railSegmentDistance, 401.0f) << c.stop;
    }
    endGame();
}

// Without enemies each wave ends once the camera has reached the next section, or at once
// where the rail has no further section.
TEST_F(RailCameraPlayTest, WavesEndOnRailsThatStartWithAWaveOrRunOutOfSections) {
    struct Case {
        const char* name;
        const char* rail;
        int32_t firstWave, reached;
    };
    const Case cases[] = {
        {"a wave start first",
         "rail EditorCameraRailNode a position.x=0 nodeType=2 cameraSpeed=100 cameraAcceleration=100\n"
         "rail EditorCameraRailNode b position.x=400 nodeType=2 cameraSpeed=100 cameraAcceleration=100\n"
         "rail EditorCameraRailNode c position.x=800 nodeType=2\n",
         30, 32},
        {"two sections for ten waves",
         "rail EditorCameraRailNode a position.x=0 cameraSpeed=100 cameraAcceleration=100\n"
         "rail EditorCameraRailNode b position.x=400 nodeType=2 cameraSpeed=100 cameraAcceleration=100\n"
         "rail EditorCameraRailNode c position.x=800 nodeType=2\n",
         31, 33},
    };
    for (const Case& c : cases) {
        playLevel(c.rail, c.firstWave);
        for (int i = 0; i < 3000 && serverGame()->wave < c.reached; ++i) frame();
        EXPECT_EQ(serverGame()->wave, c.reached) << c.name;
    }
    endGame();
}

} // namespace
