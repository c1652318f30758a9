// The generated levels' floors in a solo game (the audit of server and client compared in the
// fixture's teardown): every side and a late joiner read the sea floor and its decorations, the
// floor is solid below its swell, a ship flown onto the cave floor crashes on both sides, and a
// pickup thrown onto the underwater, the cave or the storm floor bounces back up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ShipFixture.h"
#include "StandinDataFolder.h"
#include "camera/CameraDisplay.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "hazards/IceRock.h"
#include "levels/scenery/EditorConvulsingScenery.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorTerrain.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "levels/scenery/TerrainDecoSkin.h"
#include "math/Angles.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/PickupSpawning.h"
#include "world/LevelView.h"

namespace {

// The level's terrain at a point of the game's view, as the ship and the pickups meet it.
bool terrainSolidIn(const GameController* game, const V3& viewPoint) {
    return game && game->level && game->level->terrainSolidAt(*game, viewPoint);
}
bool terrainBounceIn(const GameController* game, const V3& viewPoint, V3& velocity) {
    return game && game->level && game->level->terrainBounce(*game, viewPoint, velocity);
}

EditorLevel* levelOfGame(GameController* game) { return game ? dynamic_cast<EditorLevel*>(game->level.get()) : nullptr; }

EditorTerrain* floorOf(GameController* game) {
    EditorLevel* level = levelOfGame(game);
    if (!level || !level->terrainList || !level->terrainList->firstChild) return nullptr;
    return dynamic_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
}

int decorationsOf(GameController* game) {
    EditorLevel* level = levelOfGame(game);
    int n = 0;
    for (BasicLink* c = level ? level->layers[EditorLevel::LAYER_FRONT]->firstChild : nullptr; c; c = c->next)
        if (auto* deco = dynamic_cast<SceneryTerrainDeco*>(static_cast<QovBase*>(c)); deco && deco->strip()) ++n;
    return n;
}

class TerrainPlayTest : public ShipFixture {
protected:
    StandinDataFolder data_;
};

} // namespace

TEST_F(TerrainPlayTest, TheSeaFloorIsReadOnEverySideAndIsSolidBelowItsSwell) {
    startGame(NetHost::GAME_LOCAL, 30);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    late = join();
    frames(40);
    ASSERT_NE(late->root, nullptr);
    for (GameController* game : {serverGame(), clientGame(), rootOf(*late)->gameController.get()}) {
        EditorTerrain* floor = floorOf(game);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floor->segments, 192);
        EXPECT_TRUE(floor->bUseForCollisions);
        // The rock body, three trims and three seaweed strips, each on its skin, hanging in
        // the game's front draw layer so that they are drawn with the play field.
        EXPECT_EQ(decorationsOf(game), 7);
        EXPECT_EQ(levelOfGame(game)->layers[EditorLevel::LAYER_FRONT]->getParent(), game->frontLayer);
        EXPECT_EQ(levelOfGame(game)->layers[EditorLevel::LAYER_REARPARALLAX]->getParent(), game->rearParallaxLayer);
        // Deep down it is solid; at the centre of the view it is open water.
        EXPECT_TRUE(terrainSolidIn(game, V3(0.0f, -600.0f, 0.0f)));
        EXPECT_FALSE(terrainSolidIn(game, V3(0.0f, 0.0f, 0.0f)));
        EXPECT_FALSE(terrainSolidIn(game, V3(0.0f, -1000.0f, 0.0f)));
        // Something falling into the floor is sent back up.
        V3 velocity(0.0f, -100.0f, 0.0f);
        EXPECT_TRUE(terrainBounceIn(game, V3(0.0f, -400.0f, 0.0f), velocity));
        EXPECT_GT(velocity.y, 90.0f);
    }
}

// The planets whose levels have a floor along the bottom of the view: underwater, cave and storm.
namespace {
class LevelFloorTest : public TerrainPlayTest, public ::testing::WithParamInterface<int32_t> {};
} // namespace

// Where the cave floor rises into the ship's reach (the first stretch's rock), the player flies
// the ship down onto it: it crashes on both sides, and once flown back up it comes back after
// the delay.
TEST_F(TerrainPlayTest, AShipFlownOntoTheCaveFloorCrashesOnBothSides) {
    input->inputMode = QovInput::INPUT_MOUSE;
    startGame(NetHost::GAME_LOCAL, 50);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    frames(4);
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    // The lowest point the ship's centre reaches, and the first place where the rock stands above
    // it.
    GameController* game = serverGame();
    const float low = game->shipArea[3] + 5.0f;
    float rock = game->shipArea[0];
    while (rock < game->shipArea[2] && !terrainSolidIn(game, V3(rock, low, 0.0f))) rock += 10.0f;
    ASSERT_LT(rock, game->shipArea[2]) << "the rock rises into the ship's reach somewhere in view";
    const float scale = PlayerInfo::pixelScale(clientGame());
    V3 target(rock + 10.0f, game->shipArea[3], 0.0f);
    session->setControls([&target, scale](int64_t) {
        SoloControls c;
        c.pointerX = float(CameraDisplay::current().screenWidth / 2) + target.x / scale;
        c.pointerY = float(CameraDisplay::current().screenHeight / 2) + target.y / scale;
        return c;
    });
    for (int i = 0; i < 60 && shipOf(*server)->state == PlayerObject::STATE_FLYING; ++i) frame();
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    frame();
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
    target = V3(0.0f, 0.0f, 0.0f);
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_FLYING);
}

// A coin thrown down onto the floor from just above it bounces back up: the server reflects it
// off the terrain and corrects the client, and it never sinks into the rock.
TEST_P(LevelFloorTest, APickupThrownOntoTheFloorBouncesBackUp) {
    constexpr float kX = -250.0f;
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, GetParam());
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    float top = 0.0f;
    while (top > -1000.0f && !terrainSolidIn(serverGame(), V3(kX, top, 0.0f))) top -= 1.0f;
    ASSERT_GT(top, -1000.0f) << "the floor lies below the point";
    CollectibleCoin* coin = nullptr;
    {
        const RoleRunningScope serverCode(server);
        pickups::spawnCoin(0, kX, top + 40.0f);
        for (BasicLink* c = serverGame()->collectibleLayer->firstChild; c; c = c->next)
            if (auto* found = dynamic_cast<CollectibleCoin*>(static_cast<QovBase*>(c))) coin = found;
        ASSERT_NE(coin, nullptr);
        coin->setMotion(coin->position, V3(0.0f, -200.0f, 0.0f));
    }
    const int32_t uid = coin->objectUID;
    float lowest = coin->position.y;
    bool up = false;
    for (int i = 0; i < 20 && !up; ++i) {
        frame();
        ASSERT_EQ(byUid<CollectibleCoin>(*server, uid), coin);
        lowest = std::min(lowest, coin->position.y);
        up = coin->velocity.y > 0.0f;
    }
    ASSERT_TRUE(up) << "the floor sent it back";
    EXPECT_GT(lowest, top - 20.0f) << "it went into the rock no deeper than a frame's fall";
    frames(2);
    auto* theirs = byUid<CollectibleCoin>(*client, uid);
    ASSERT_NE(theirs, nullptr);
    EXPECT_GT(theirs->velocity.y, 0.0f) << "the client follows the bounce";
    // The client follows a frame behind.
    EXPECT_NEAR(theirs->position.y, coin->position.y, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFloorTest, ::testing::Values(30, 50, 70));

namespace {

std::vector<IceRock*> rocksOf(GameController* game) {
    std::vector<IceRock*> out;
    for (BasicLink* c = game->waveLayerB->firstChild; c; c = c->next)
        if (auto* r = dynamic_cast<IceRock*>(static_cast<QovBase*>(c)); r && !r->bDeleted) out.push_back(r);
    return out;
}

} // namespace

// A large rock thrown straight down onto the floor: at 120 it bursts into two or three medium
// rocks at half its speed, thrown back within a quarter turn of the surface's normal, alike on
// both sides; at 40 it vanishes without fragments.
TEST_F(TerrainPlayTest, AnIceRockThatStrikesTheFloorBurstsOnlyWhenFast) {
    constexpr float kX = -300.0f;
    for (const float speed : {120.0f, 40.0f}) {
        SCOPED_TRACE(speed);
        startGame(NetHost::GAME_LOCAL, 30);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
        float top = 0.0f;
        while (top > -1000.0f && !terrainSolidIn(serverGame(), V3(kX, top, 0.0f))) top -= 1.0f;
        ASSERT_GT(top, -1000.0f) << "the floor lies below the point";
        {
            const RoleRunningScope serverCode(server);
            const RoleClientScope serverOnly;
            spawnLayered(serverGame()->waveLayerB, new IceRock(), [&](IceRock* r) {
                r->construct(IceRock::SIZE_LARGE, kX, top + 2.0f, 0.0f, speed, -kAnglePi / 2.0f);
            });
        }
        frames(3);
        const std::vector<IceRock*> onServer = rocksOf(serverGame()), onClient = rocksOf(clientGame());
        ASSERT_EQ(onServer.size(), onClient.size());
        if (speed < IceRock::kImpactSpeed) {
            EXPECT_TRUE(onServer.empty());
        } else {
            EXPECT_GE(onServer.size(), 2u);
            EXPECT_LE(onServer.size(), 3u);
        }
        for (size_t i = 0; i < onServer.size(); ++i) {
            for (IceRock* r : {onServer[i], onClient[i]}) {
                EXPECT_EQ(r->size, IceRock::SIZE_MEDIUM);
                const float up = std::atan2(r->velocity.y, r->velocity.x);
                EXPECT_NEAR(up, kAnglePi / 2.0f, kAnglePi / 4.0f + 0.2f);
            }
            // The client makes its fragments a frame later, from the call's half-precision point.
            EXPECT_NEAR(onServer[i]->position.x, onClient[i]->position.x, 5.0f);
        }
        EXPECT_TRUE(session->finish());
        session.reset();
    }
}

namespace {

// A bent quad in the level's front layer and a convulsing scenery object pointing at it (or at
// nothing), added alike to every side's level.
struct ConvulsionSetUp {
    SceneryBentQuad* quad = nullptr;
    EditorConvulsingScenery* source = nullptr;
};

ConvulsionSetUp addConvulsingScenery(GameController* game, bool withScenery) {
    EditorLevel* level = levelOfGame(game);
    ConvulsionSetUp s;
    s.quad = new SceneryBentQuad();
    level->layers[EditorLevel::LAYER_FRONT]->addChild(s.quad);
    s.source = new EditorConvulsingScenery();
    s.source->editorObjectUID = 9000;
    s.source->numConvulsions = 3;
    s.source->initialDelay = 2.0;
    s.source->separationDelay = 0.5;
    s.source->pScenery = withScenery ? s.quad : nullptr;
    level->miscList->addChild(s.source);
    return s;
}

} // namespace

// Three convulsions about 2 s after the spawn and 0.5 s apart, added on the client only (a look);
// without scenery (or with scenery that is no bent quad) the driver still counts them.
TEST_F(TerrainPlayTest, AConvulsingSceneryDriverAddsItsConvulsionsOnTheClientAtTheirTimes) {
    for (bool withScenery : {true, false}) {
        SCOPED_TRACE(withScenery);
        startGame(NetHost::GAME_LOCAL, 30);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
        const ConvulsionSetUp onServer = addConvulsingScenery(serverGame(), withScenery);
        const ConvulsionSetUp onClient = addConvulsingScenery(clientGame(), withScenery);
        {
            const RoleRunningScope serverCode(server);
            int32_t sequence = 0;
            QovBase* driver = onServer.source->spawnInGameObject(&sequence);
            ASSERT_NE(driver, nullptr);
            onServer.source->getSpawnedObjectList()->rpcAddChild(driver);
        }
        const double start = session->time();
        std::vector<double> added;
        size_t before = 0;
        for (int i = 0; i < 100; ++i) {
            frame();
            size_t now = 0;
            for (const auto& entry : client->objectMap)
                if (auto* d = dynamic_cast<SceneryConvulsionDriver*>(entry.second)) now = size_t(d->convulsionsAdded());
            if (now > before) added.push_back(session->time() - start);
            before = now;
        }
        ASSERT_EQ(added.size(), 3u);
        const double expected[] = {2.0, 2.5, 3.0};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(added[k], expected[k] - 1e-9) << k;
            // The client makes the driver a frame after the server, and each countdown ends on
            // the first frame at or past its moment.
            EXPECT_LT(added[k], expected[k] + 3 * kFrame) << k;
        }
        EXPECT_EQ(onClient.quad->convulsions().size(), withScenery ? 3u : 0u);
        EXPECT_TRUE(onServer.quad->convulsions().empty());
        TearDown();
        SetUp();
    }
}
