// The level's rail and triggers as the play code sees them after a read: keys, start
// distances, points on the rail and nearest rail distances, the node of a wave, the trigger
// order, and the layers' parallax cameras.
#include <gtest/gtest.h>

#include <string>

#include "FatalTrap.h"
#include "LevelGen.h"
#include "camera/Camera.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/file/LevelFile.h"

namespace {

// The level of the text, through a file as the game reads it.
EditorLevel* railLevelFrom(const std::string& text) {
    std::string error;
    const std::vector<uint8_t> bytes = levelFileFromText(text, error);
    EXPECT_TRUE(error.empty()) << error;
    WString why;
    EditorLevel* level = readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
    EXPECT_NE(level, nullptr) << testUtf8(why);
    return level;
}

} // namespace

TEST(EditorLevelRailTest, KeysLengthsAndDistancesOfTheNodes) {
    struct Case {
        const char* rail;
        std::vector<int32_t> keys;
        std::vector<float> starts;
    };
    const Case cases[] = {
        // Types 0, 2, 0, 2, 0.
        {"rail EditorCameraRailNode a position.x=0\n"
         "rail EditorCameraRailNode b position.x=100 nodeType=2\n"
         "rail EditorCameraRailNode c position.x=100 position.y=50\n"
         "rail EditorCameraRailNode d position.x=200 position.y=50 nodeType=2\n"
         "rail EditorCameraRailNode e position.x=200 position.y=150\n",
         {-1, 0, 0, 1, 1},
         {0, 100, 150, 250, 350}},
        // Types 0, 2, 1, 2, 2 with a last segment of 500.
        {"rail EditorCameraRailNode n0 position.x=0\n"
         "rail EditorCameraRailNode n1 position.x=400 nodeType=2\n"
         "rail EditorCameraRailNode n2 position.x=800 nodeType=1\n"
         "rail EditorCameraRailNode n3 position.x=1200 nodeType=2\n"
         "rail EditorCameraRailNode n4 position.x=1600 position.y=300 nodeType=2\n",
         {-1, 0, 0, 1, 2},
         {0, 400, 800, 1200, 1700}},
        // A wave start first: key 0 at index 0.
        {"rail EditorCameraRailNode a position.x=0 nodeType=2\n"
         "rail EditorCameraRailNode b position.x=0 position.z=30 nodeType=2\n",
         {0, 1},
         {0, 30}},
    };
    for (const Case& c : cases) {
        EditorLevel* level = railLevelFrom(c.rail);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->railNodeCount(), int32_t(c.keys.size()));
        for (int32_t i = 0; i < level->railNodeCount(); ++i) {
            EXPECT_EQ(level->railNode(i)->key, c.keys[size_t(i)]) << c.rail << i;
            EXPECT_FLOAT_EQ(level->railNode(i)->railDistance, c.starts[size_t(i)]) << c.rail << i;
        }
        EXPECT_EQ(level->railNode(-1), nullptr);
        EXPECT_EQ(level->railNode(level->railNodeCount()), nullptr);
        delete level;
    }
}

TEST(EditorLevelRailTest, TheNodeOfAWave) {
    EditorLevel* level = railLevelFrom("rail EditorCameraRailNode n0 position.x=0\n"
                                       "rail EditorCameraRailNode n1 position.x=100 nodeType=2\n"
                                       "rail EditorCameraRailNode n2 position.x=100 position.y=50\n"
                                       "rail EditorCameraRailNode n3 position.x=200 position.y=50 nodeType=2\n"
                                       "rail EditorCameraRailNode n4 position.x=200 position.y=150\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->findCameraRailNodeByKey(0), 1);
    EXPECT_EQ(level->findCameraRailNodeByKey(1), 3);
    EXPECT_EQ(level->findCameraRailNodeByKey(5), 4); // none: the last node
    delete level;
}

TEST(EditorLevelRailTest, TriggersAreOrderedByDistanceAndEqualOnesKeepTheirOrder) {
    EditorLevel* level = railLevelFrom("rail EditorCameraRailNode a position.x=0\n"
                                       "rail EditorCameraRailNode b position.x=400 nodeType=2\n"
                                       "trigger EditorSpawnTrigger ta railActivationLength=300\n"
                                       "trigger EditorSpawnTrigger tb railActivationLength=100\n"
                                       "trigger EditorSpawnTrigger tc railActivationLength=200\n"
                                       "trigger EditorSpawnTrigger td railActivationLength=100\n");
    ASSERT_NE(level, nullptr);
    std::vector<int32_t> uids;
    for (BasicLink* c = level->triggerList->firstChild; c; c = c->next)
        uids.push_back(static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c))->editorObjectUID);
    EXPECT_EQ(uids, (std::vector<int32_t>{3, 5, 4, 2}));
    delete level;
}

TEST(EditorLevelRailTest, TheLayersFollowTheCameraByTheirParallax) {
    EditorLevel* level = railLevelFrom("rail EditorCameraRailNode a position.x=0\n"
                                       "rail EditorCameraRailNode b position.x=400 nodeType=2\n");
    ASSERT_NE(level, nullptr);
    level->setCameraPosition(100.0f, 40.0f, -500.0f);
    const V3 rearParallax = level->layers[EditorLevel::LAYER_REARPARALLAX]->camera->position;
    const V3 front = level->layers[EditorLevel::LAYER_FRONT]->camera->position;
    const V3 frontParallax = level->layers[EditorLevel::LAYER_FRONTPARALLAX]->camera->position;
    EXPECT_FLOAT_EQ(rearParallax.x, 50.0f);
    EXPECT_FLOAT_EQ(rearParallax.y, 20.0f);
    EXPECT_FLOAT_EQ(rearParallax.z, -500.0f);
    EXPECT_FLOAT_EQ(front.x, 100.0f);
    EXPECT_FLOAT_EQ(frontParallax.x, 200.0f);
    EXPECT_FLOAT_EQ(frontParallax.y, 80.0f);
    EXPECT_FLOAT_EQ(level->cameraPosition().y, 40.0f);
    delete level;
}

// The rail distance nearest to a point, over the nodes where they are now: worked examples on
// the rail (0,0) - (100,0) - (100,50), points before the start and past the end,
// a tie (the later segment wins), a node moved after the read, and rails of fewer than two
// nodes.
TEST(EditorLevelRailTest, TheNearestRailDistanceOfSeveralPlaces) {
    EditorLevel* level = railLevelFrom("rail EditorCameraRailNode a position.x=0\n"
                                       "rail EditorCameraRailNode b position.x=100\n"
                                       "rail EditorCameraRailNode c position.x=100 position.y=50\n");
    ASSERT_NE(level, nullptr);
    const struct {
        float x, y;
        float distance;
    } places[] = {
        {50, 10, 50},   {150, 25, 125}, {-30, -40, 0}, {100, 90, 150}, {0, 0, 0},
        {60, -300, 60}, {130, 0, 100},  {100, 25, 125}, {95, 5, 105},
    };
    for (const auto& p : places)
        EXPECT_FLOAT_EQ(level->findRailDistance(p.x, p.y, 0.0f), p.distance) << p.x << ", " << p.y;
    // (95, 5) lies 5 from both segments' lines and (130, 0) 30 from b and from the second
    // segment's line: the later segment wins.
    auto* c = static_cast<EditorObject*>(static_cast<QovBase*>(level->cameraRailNodeList->lastChild));
    c->setPosition(200.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(level->findRailDistance(170.0f, 30.0f, 0.0f), 170.0f);
    delete level;

    auto* empty = new EditorLevel();
    EXPECT_FLOAT_EQ(empty->findRailDistance(10.0f, 10.0f, 0.0f), 0.0f);
    delete empty;
}
