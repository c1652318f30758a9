// The ice boss over the generated data set (its cubes come from the pixels of its layout
// images in the data archive): the layouts give the cube counts of their marks, and
// in a solo game from the storm level's tenth section (server and client, audits compared) the
// boss builds the same cubes on both sides, runs its four attacks, and its wave ends when its
// last cube is shot away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "StandinDataFolder.h"
#include "bosses/ice/BossIceArmed.h"
#include "bosses/ice/BossIceCube.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "enemies/Chick.h"
#include "formations/Generator.h"
#include "hazards/IceRock.h"
#include "hazards/Thunder.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "render/ArcQuad.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "wire/ResourceResolver.h"

namespace {

class IceBossPlayTest : public LoadedGameFixture {
protected:
    void TearDown() override {
        if (session) {
            EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        }
        session.reset();
        gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
        LoadedGameFixture::TearDown();
    }

    // A solo game of the loaded data at the wave, its levels read from "./levels/".
    void startAt(int32_t wave) {
        loadGame();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(standinDataFolder());
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        installGameplay();
        gameHooks().createBackground = nullptr;
        gameHooks().createStoryOverlay = nullptr;
        gameHooks().stateEntered = [](GameController*, int32_t state) {
            if (NetRole* role = NetRole::running(); role && role->isServer) serverStates().push_back(state);
        };
        serverStates().clear();
        SoloSession::Options options;
        options.screenWidth = 1280;
        options.screenHeight = 768;
        options.clientScreenWidth = 800;
        options.clientScreenHeight = 600;
        options.frameTime = 0.05;
        options.startWave = wave;
        session = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
    }

    static std::vector<int32_t>& serverStates() {
        static std::vector<int32_t> states;
        return states;
    }
    static GameController* game(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    static BossIceArmed* boss(NetRole* role) {
        QovBase* layer = game(role)->waveLayerB;
        for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
            if (auto* b = dynamic_cast<BossIceArmed*>(static_cast<QovBase*>(c)); b && !b->bDeleted) return b;
        return nullptr;
    }
    // Each cube's part, place and size, in the container's order.
    static std::vector<std::tuple<int32_t, float, float, float>> cubeSet(const BossIce* b) {
        std::vector<std::tuple<int32_t, float, float, float>> set;
        for (BasicLink* c = b && b->cubes() ? b->cubes()->firstChild : nullptr; c; c = c->next)
            if (auto* cube = dynamic_cast<BossIceCube*>(static_cast<QovBase*>(c)))
                set.emplace_back(cube->part, cube->localX, cube->localY, cube->scale.x);
        return set;
    }
    // What the boss's attacks hang on it now.
    static void attacksOn(const BossIceArmed* b, std::set<std::string>& seen) {
        for (BasicLink* c = b ? b->firstChild : nullptr; c; c = c->next) {
            auto* o = static_cast<QovBase*>(c);
            if (dynamic_cast<Thunder*>(o)) seen.insert("fan");
            if (auto* g = dynamic_cast<Generator*>(o))
                for (BasicLink* m = g->firstChild; m; m = m->next) {
                    auto* member = static_cast<QovBase*>(m);
                    if (dynamic_cast<Thunder*>(member)) seen.insert("curtain");
                    if (dynamic_cast<BossIceRock*>(member)) seen.insert("rocks");
                    if (dynamic_cast<ChickFrozen*>(member)) seen.insert("chicks");
                }
        }
    }

    std::unique_ptr<SoloSession> session;

private:
    GameHooks savedHooks_;
    FixedScreenEngine screens_{0.05};
    ScreenEngine* previousEngine_ = nullptr;
    std::filesystem::path previousFolder_;
};

// Read from the data archive in the working folder, as a side without the loading screen reads
// them.
TEST_F(IceBossPlayTest, TheGeneratedLayoutsGiveTheCubesOfTheirMarks) {
    const StandinDataFolder data;
    // The arms' strip (marks along a row, taken twice), the two limbs, the round body.
    const size_t expected[BossIce::kParts] = {9, 9, 6, 6, 46};
    for (int32_t i = 0; i < BossIce::kParts; ++i) {
        const std::vector<IceCubeSpot> spots = BossIce::partSpots(i);
        EXPECT_EQ(spots.size(), expected[i]) << "part " << i;
        for (const IceCubeSpot& s : spots) EXPECT_FLOAT_EQ(s.size, 1.0f) << "opaque marks make whole cubes";
    }
}

// A side that draws has the layout skins and bends the arm strips it draws; a side without art
// (a headless server) has neither. Both must put every cube at the same place, and on the
// drawing side that place lies on the drawn part, the arms' cubes on the bent strip.
TEST_F(IceBossPlayTest, ASideWithoutArtPlacesTheCubesOnTheDrawnParts) {
    loadGame();
    if (HasFatalFailure()) return;
    const StandinDataFolder data;
    BossIce drawn;
    ResourceResolver* resolver = ResourceResolver::installed();
    ResourceResolver::install(nullptr);
    BossIce bare;
    ResourceResolver::install(resolver);
    ASSERT_NE(dynamic_cast<ArcQuad*>(drawn.parts[0].pSkin), nullptr) << "the drawing side bends a strip";
    ASSERT_EQ(bare.parts[0].pSkin, nullptr) << "the side without art has no strip";
    for (const float phase : {0.0f, 0.3f, 0.5f, 0.8f}) {
        const BossIce::Breath b = BossIce::breathAt(phase);
        for (BossIce* boss : {&drawn, &bare}) {
            boss->position = V3(120.0f, -40.0f, 0.0f);
            boss->rotation = V3(0.0f, 0.0f, 0.2f);
            boss->scale = V3(BossIce::kBaseScale * b.k, BossIce::kBaseScale / b.k, 1.0f);
            boss->updateVisuals();
            boss->bendParts(b.bend);
        }
        for (int32_t i = 0; i < BossIce::kParts; ++i) {
            const std::vector<IceCubeSpot> spots = BossIce::partSpots(i);
            ASSERT_FALSE(spots.empty()) << "part " << i;
            for (const IceCubeSpot& s : spots) {
                const V3 here = drawn.placeOnPart(i, s.x, s.y), there = bare.placeOnPart(i, s.x, s.y);
                V3 onSkin;
                drawn.parts[i].local2world(&onSkin, s.x, s.y, 0.0f);
                SCOPED_TRACE(testing::Message() << "phase " << phase << ", part " << i << ", spot (" << s.x << ", "
                                                << s.y << ")");
                EXPECT_NEAR(here.x, there.x, 1e-3f);
                EXPECT_NEAR(here.y, there.y, 1e-3f);
                EXPECT_NEAR(here.x, onSkin.x, 0.01f) << "on the drawn part";
                EXPECT_NEAR(here.y, onSkin.y, 0.01f) << "on the drawn part";
            }
        }
    }
}

TEST_F(IceBossPlayTest, TheStormBossBuildsTheSameCubesOnBothSidesAttacksAndLeavesWithItsLastCube) {
    startAt(79);
    if (HasFatalFailure()) return;
    Server* server = session->server();
    NetRole* client = session->client();
    std::set<int32_t> states;
    std::set<std::string> seenServer, seenClient;
    bool compared = false, volleys = false, ended = false;
    int frame = 0;
    for (; frame < 3000 && !ended; ++frame) {
        if (frame % 200 == 0) {
            const RoleRunningScope serverCode(server);
            for (PlayerInfo* player : static_cast<MyRootObject*>(server->root)->players())
                if (player->lives < 10) player->setLives(20);
        }
        // The starting weapon's shots once the boss has shown every attack of its cycle.
        if (volleys && frame % 10 == 0) testAutopilotVolley(server, 1);
        const size_t before = serverStates().size();
        session->frame();
        BossIceArmed* b = boss(server);
        BossIceArmed* mirror = boss(client);
        if (b && mirror && !compared && b->cubeCount() > 0) {
            compared = true;
            EXPECT_EQ(b->cubeCount(), 76) << "every mark of the layouts";
            EXPECT_EQ(cubeSet(b), cubeSet(mirror)) << "the same cubes on both sides";
        }
        if (b) {
            states.insert(b->state);
            attacksOn(b, seenServer);
            if (mirror) {
                EXPECT_EQ(mirror->state, b->state) << "frame " << frame;
                attacksOn(mirror, seenClient);
            }
            volleys = volleys || states.count(3) > 0;
        }
        for (size_t k = before; k < serverStates().size(); ++k)
            ended = ended || serverStates()[k] == GameController::STATE_WAVE_END;
    }
    EXPECT_TRUE(compared) << "the level placed the boss";
    EXPECT_TRUE(ended) << "the wave ends with the boss's last cube, after " << frame << " frames";
    for (int32_t s = 1; s <= 5; ++s) EXPECT_TRUE(states.count(s)) << "state " << s;
    for (const char* a : {"fan", "curtain", "rocks", "chicks"}) {
        EXPECT_TRUE(seenServer.count(a)) << a << " on the server";
        EXPECT_TRUE(seenClient.count(a)) << a << " on the client";
    }
    EXPECT_EQ(boss(server), nullptr);
    EXPECT_EQ(boss(client), nullptr);
}

} // namespace
