// The underwater level's sea floor in a solo game (the audit of server and client compared in
// the fixture's teardown): both sides and a late joiner read the terrain and its decorations,
// the floor is solid below its swell and reflects what falls into it, and a ship that the floor
// reaches crashes on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "ShipFixture.h"
#include "controller/Spawn.h"
#include "hazards/IceRock.h"
#include "levels/EditorConvulsingScenery.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorTerrain.h"
#include "levels/SceneryBentQuad.h"
#include "levels/SceneryTerrainDeco.h"
#include "math/Angles.h"
#include "levels/TerrainDecoSkin.h"

namespace {

// The level files lie beside the program, in "./levels/".
class TerrainDataFolder {
public:
    TerrainDataFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(QOV_STANDIN_DATA);
    }
    ~TerrainDataFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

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
    TerrainDataFolder data_;
};

} // namespace

TEST_F(TerrainPlayTest, TheSeaFloorIsReadOnEverySideAndIsSolidBelowItsSwell) {
    startGame(NetHost::GAME_LOCAL, 30);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    late = join();
    frames(40);
    ASSERT_NE(late->root, nullptr);
    for (GameController* game : {serverGame(), clientGame(), rootOf(*late)->gameController}) {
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
        EXPECT_TRUE(EditorTerrain::solidAt(game, V3(0.0f, -600.0f, 0.0f)));
        EXPECT_FALSE(EditorTerrain::solidAt(game, V3(0.0f, 0.0f, 0.0f)));
        EXPECT_FALSE(EditorTerrain::solidAt(game, V3(0.0f, -1000.0f, 0.0f)));
        // Something falling into the floor is sent back up.
        V3 velocity(0.0f, -100.0f, 0.0f);
        EXPECT_TRUE(EditorTerrain::bounceAt(game, V3(0.0f, -400.0f, 0.0f), velocity));
        EXPECT_GT(velocity.y, 90.0f);
    }
}

// The floor raised around the ship on both sides (the middle of its band, about 480 below the
// view's centre, brought to the ship): the ship crashes on both, and once the floor is lowered
// again it comes back.
TEST_F(TerrainPlayTest, AShipThatTheFloorReachesCrashesOnBothSides) {
    startGame(NetHost::GAME_LOCAL, 30);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    frames(4);
    ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    auto raise = [this](float dy) {
        for (GameController* game : {serverGame(), clientGame()}) {
            EditorTerrain* floor = floorOf(game);
            floor->position.y += dy;
            floor->updateVisuals();
        }
    };
    const float dy = shipOf(*server)->position.y + 480.0f;
    raise(dy);
    frames(2);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
    raise(-dy);
    frames(int(PlayerObject::kRespawnDelay / kFrame) + 3);
    EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
}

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
        while (top > -1000.0f && !EditorTerrain::solidAt(serverGame(), V3(kX, top, 0.0f))) top -= 1.0f;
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
