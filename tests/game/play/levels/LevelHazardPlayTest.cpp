// The level hazards in a solo game (the audit of server and client compared in the fixture's
// teardown): on the generated water level the jellyfish drift in and the autopilot shoots them,
// the submarine fires its volleys on time, the tentacle reaches out, recoils when shot and
// withdraws; a client that joins meanwhile agrees. A strike placed across the ship warns, then
// hits it once.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "PlayFixture.h"
#include "controller/Spawn.h"
#include "hazards/Jellyfish.h"
#include "hazards/Thunder.h"
#include "levels/CavePlant.h"
#include "levels/EditorBezierPath.h"
#include "levels/EditorCavePlant.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/Submarine.h"
#include "levels/Tentacle.h"
#include "net/RoleRunningScope.h"
#include "pickups/CollectibleFruit.h"
#include "player/PlayerObject.h"
#include "projectiles/BulletTorpedo.h"
#include "session/InstallGameplay.h"

namespace {

// The level files lie beside the program, in "./levels/".
class HazardDataFolder {
public:
    HazardDataFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(QOV_STANDIN_DATA); }
    ~HazardDataFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

template <class T> std::vector<T*> allIn(QovBase* layer) {
    std::vector<T*> out;
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) out.push_back(t);
    return out;
}

class LevelHazardPlayTest : public PlayFixture {
protected:
    HazardDataFolder data_;
};

TEST_F(LevelHazardPlayTest, JellyfishDriftInAndAreShotDown) {
    autopilot = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 32);
    std::vector<Jellyfish*> s, c;
    for (int i = 0; i < 4000 && s.size() < 2; ++i) {
        frame();
        s = allIn<Jellyfish>(serverGame()->waveLayerB);
    }
    ASSERT_EQ(s.size(), 2u);
    frame();
    c = allIn<Jellyfish>(clientGame()->waveLayerB);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(s[0]->points, 7000);
    const V3 first = s[0]->position;
    frames(10);
    s = allIn<Jellyfish>(serverGame()->waveLayerB);
    if (!s.empty()) {
        EXPECT_NE(s[0]->position.x, first.x) << "it drifts";
    }
    for (int i = 0; i < 4000 && serverGame()->wave == 32; ++i) frame();
    EXPECT_EQ(serverGame()->wave, 33);
    EXPECT_TRUE(allIn<Jellyfish>(serverGame()->waveLayerB).empty());
}

// The first volley 12.5 s after the submarine's first tick, three torpedoes a second apart,
// the next volley 12 s after the first shot of the one before; every torpedo on both sides,
// always towards -x. A client that joins in between finds the submarine tied to its placement.
TEST_F(LevelHazardPlayTest, SubmarineFiresItsVolleysOnTime) {
    invincibleShips = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 34);
    Submarine* sub = nullptr;
    for (int i = 0; i < 4000 && !sub; ++i) {
        frame();
        const auto subs = allIn<Submarine>(serverGame()->waveLayerB);
        if (!subs.empty()) sub = subs.front();
    }
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->editorObject, nullptr);
    EXPECT_EQ(sub->health, Submarine::kHealth);
    const double born = session->time();
    std::vector<double> shots;
    size_t seen = 0;
    for (int i = 0; i < 700; ++i) {
        frame();
        if (i == 300) late = join();
        const auto torpedoes = allIn<BulletTorpedo>(serverGame()->enemyShotLayer);
        // Each new torpedo is the last of the layer.
        if (torpedoes.size() > seen) {
            shots.push_back(session->time() - born);
            EXPECT_NEAR(torpedoes.back()->directionVector.x, -1.0f, 1e-3f);
        }
        seen = torpedoes.size();
    }
    ASSERT_GE(shots.size(), 4u);
    const double expected[] = {12.5, 13.5, 14.5, 24.5};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(shots[i], expected[i], 0.11) << i;
    EXPECT_EQ(allIn<BulletTorpedo>(clientGame()->enemyShotLayer).size(),
              allIn<BulletTorpedo>(serverGame()->enemyShotLayer).size());
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    const auto theirs = allIn<Submarine>(joined->waveLayerB);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_NE(theirs.front()->editorObject, nullptr);
}

TEST_F(LevelHazardPlayTest, TentacleReachesOutRecoilsWhenShotAndWithdraws) {
    invincibleShips = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 36);
    Tentacle* s = nullptr;
    for (int i = 0; i < 4000 && !(s && s->state == Tentacle::STATE_OUT); ++i) {
        frame();
        const auto found = allIn<Tentacle>(serverGame()->waveLayerB);
        s = found.empty() ? nullptr : found.front();
    }
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->state, Tentacle::STATE_OUT);
    // The extension travels in halves.
    EXPECT_NEAR(s->extension.value, s->length(), 0.5f);
    frame();
    const auto theirs = allIn<Tentacle>(clientGame()->waveLayerB);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_FLOAT_EQ(theirs.front()->extension.value, s->extension.value);
    // A light blow: one retraction.
    const float out = s->extension.value;
    testAutopilotVolley(server, 100);
    frames(2);
    ASSERT_EQ(s->state, Tentacle::STATE_RECOIL);
    EXPECT_NEAR(s->extension.target, out - 50.0f, 0.5f);
    EXPECT_EQ(theirs.front()->state, Tentacle::STATE_RECOIL);
    // A heavy blow during the recoil does not restart it; it counts into the next recoil.
    testAutopilotVolley(server, 20000);
    frames(2);
    EXPECT_NEAR(s->extension.target, out - 50.0f, 0.5f);
    for (int i = 0; i < 400 && s->state != Tentacle::STATE_RECOVERING; ++i) frame();
    ASSERT_EQ(s->state, Tentacle::STATE_RECOVERING);
    testAutopilotVolley(server, 100);
    frames(2);
    ASSERT_EQ(s->state, Tentacle::STATE_RECOIL);
    EXPECT_FLOAT_EQ(s->extension.target, 0.0f) << "ten retractions after the heavy loss, down to the minimum";
    const int32_t uid = s->objectUID;
    bool gone = false;
    for (int i = 0; i < 4000 && !gone; ++i) {
        frame();
        gone = allIn<Tentacle>(serverGame()->waveLayerB).empty();
    }
    EXPECT_TRUE(gone) << "the tentacle " << uid << " withdraws at its rail point";
    EXPECT_TRUE(allIn<Tentacle>(clientGame()->waveLayerB).empty());
}

TEST_F(LevelHazardPlayTest, StrikeWarnsThenHitsTheShipOnItsPathOnce) {
    emptyWaves = true;
    startGame(NetHost::GAME_LOCAL, 0);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    frames(20);
    const auto shipOf = [](NetRole& role) {
        return dynamic_cast<PlayerObject*>(rootOf(role)->players().at(0)->getShip());
    };
    ASSERT_NE(shipOf(*server), nullptr);
    const V3 at = shipOf(*server)->position;
    {
        const RoleRunningScope serverCode(server);
        GameController* game = serverGame();
        ASSERT_NE(spawnLayered(game->waveLayerB, new Thunder(),
                               [&](Thunder* t) {
                                   t->rpcCreateNavigator();
                                   t->setPath(V3(at.x - 100, at.y, 0), V3(66, 0, 0), V3(at.x + 100, at.y, 0),
                                              V3(66, 0, 0));
                               }),
                  nullptr);
    }
    const double start = session->time();
    double warned = -1.0, struck = -1.0;
    for (int i = 0; i < 60 && struck < 0; ++i) {
        frame();
        // The warning beam itself needs the program's sprites: the state that shows it.
        const auto theirs = allIn<Thunder>(clientGame()->waveLayerB);
        if (warned < 0 && !theirs.empty() && theirs.front()->state == Thunder::STATE_WARNING)
            warned = session->time() - start;
        if (shipOf(*server)->state != PlayerObject::STATE_FLYING) struck = session->time() - start;
    }
    EXPECT_NEAR(warned, 0.1, 0.06);
    EXPECT_NEAR(struck, 1.1, 0.06);
    frame();
    EXPECT_NE(shipOf(*client)->state, PlayerObject::STATE_FLYING);
    EXPECT_TRUE(allIn<Thunder>(serverGame()->waveLayerB).empty());
    EXPECT_TRUE(allIn<Thunder>(clientGame()->waveLayerB).empty());
}

// A cave plant added to the level on both sides (the generated levels of the cave planet are
// still to come): its bud grows at the stem's tip within a second, stands there as the level
// scrolls, and a shot that kills it drops its fruit on both sides.
TEST_F(LevelHazardPlayTest, CavePlantGrowsAndDropsItsFruit) {
    invincibleShips = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 30);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EditorCavePlant* placements[2] = {};
    int side = 0;
    for (GameController* game : {serverGame(), clientGame()}) {
        auto* level = dynamic_cast<EditorLevel*>(game->level.get());
        ASSERT_NE(level, nullptr);
        const V3 camera = level->cameraPosition();
        auto* stem = new EditorBezierPath();
        stem->editorObjectUID = 9000;
        stem->addVertex(0.0f, 0.0f, 0.0f);
        stem->addVertex(40.0f, 200.0f, 0.0f);
        level->bezierList->addChild(stem);
        auto* plant = new EditorCavePlant();
        plant->editorObjectUID = 9001;
        plant->position = V3(camera.x + 200.0f, camera.y - 150.0f, 0.0f);
        plant->pBezier = stem;
        plant->fruitColor = 0xff40ff40u;
        plant->randomSeed = 99;
        level->layers[EditorLevel::LAYER_FRONT]->addChild(plant);
        plant->netPostReplicate2();
        placements[side++] = plant;
    }
    {
        const RoleRunningScope serverCode(server);
        int32_t sequence = 0;
        QovBase* made = placements[0]->spawnInGameObject(&sequence);
        ASSERT_NE(made, nullptr);
        placements[0]->getSpawnedObjectList()->rpcAddChild(made);
    }
    frames(2);
    auto s = allIn<CavePlant>(serverGame()->waveLayerB);
    auto c = allIn<CavePlant>(clientGame()->waveLayerB);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c.front()->editorObject, placements[1]);
    EXPECT_GT(s.front()->scale.x, 0.0f);
    EXPECT_LT(s.front()->scale.x, 1.0f) << "still growing";
    frames(25);
    EXPECT_FLOAT_EQ(s.front()->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(c.front()->scale.x, 1.0f);
    EXPECT_NEAR(s.front()->position.x, c.front()->position.x, 1e-3f);
    const V3 tip = placements[0]->getEndPoint();
    EXPECT_NEAR(tip.x - placements[0]->position.x, 40.0f, 1e-3f);
    EXPECT_NEAR(tip.y - placements[0]->position.y, 200.0f, 1e-3f);
    for (int i = 0; i < 20 && !allIn<CavePlant>(serverGame()->waveLayerB).empty(); ++i) {
        testAutopilotVolley(server, 2000);
        frame();
    }
    frame();
    EXPECT_TRUE(allIn<CavePlant>(serverGame()->waveLayerB).empty());
    const auto fruitS = allIn<CollectibleFruit>(serverGame()->collectibleLayer);
    const auto fruitC = allIn<CollectibleFruit>(clientGame()->collectibleLayer);
    ASSERT_EQ(fruitS.size(), 1u);
    ASSERT_EQ(fruitC.size(), 1u);
    EXPECT_EQ(fruitC.front()->color, 0xff40ff40u);
}

} // namespace
