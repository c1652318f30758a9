// The level hazards in a solo game on the generated levels (the audit of server and client
// compared in the fixture's teardown): on the water level the jellyfish drift in, sting a ship
// that meets them and are shot down, the submarine fires its volleys on time, the tentacle
// reaches out, recoils when shot and withdraws; on the cave level a plant grows on its stem and
// drops its fruit; on the storm level a strike warns, then hits the ship under it once. Clients
// that join meanwhile agree.
#include <gtest/gtest.h>

#include <vector>

#include "ShipFixture.h"
#include "StandinDataFolder.h"
#include "camera/CameraDisplay.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "hazards/Jellyfish.h"
#include "hazards/Thunder.h"
#include "levels/placements/CavePlant.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "net/RoleRunningScope.h"
#include "pickups/CollectibleFruit.h"
#include "player/PlayerObject.h"
#include "render/Quad.h"
#include "projectiles/BulletTorpedo.h"
#include "session/InstallGameplay.h"

namespace {

template <class T> std::vector<T*> allIn(QovBase* layer) {
    std::vector<T*> out;
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) out.push_back(t);
    return out;
}

class LevelHazardPlayTest : public ShipFixture {
protected:
    // From now on the pointer flies the ship to `*target` (a point of the play field) every
    // frame, as a player's mouse would.
    void steerTo(const V3* target) {
        input->inputMode = QovInput::INPUT_MOUSE;
        session->setControls([this, target](int64_t) {
            const float scale = PlayerInfo::pixelScale(clientGame());
            SoloControls c;
            c.pointerX = float(CameraDisplay::current().screenWidth / 2) + target->x / scale;
            c.pointerY = float(CameraDisplay::current().screenHeight / 2) + target->y / scale;
            return c;
        });
    }

    StandinDataFolder data_;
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

// A ship flown into a jellyfish crashes on both sides, and the crash's 5000 kill the
// jellyfish (2000) too.
TEST_F(LevelHazardPlayTest, AJellyfishStingsTheShipThatMeetsIt) {
    input->inputMode = QovInput::INPUT_MOUSE;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 32);
    std::vector<Jellyfish*> s;
    for (int i = 0; i < 4000 && s.size() < 2; ++i) {
        frame();
        s = allIn<Jellyfish>(serverGame()->waveLayerB);
    }
    ASSERT_EQ(s.size(), 2u);
    // The ship's ring from the wave's start has gone: the ship can be hurt.
    for (int i = 0; i < 200 && shipOf(*server)->ringTime > 0.0; ++i) frame();
    s = allIn<Jellyfish>(serverGame()->waveLayerB);
    ASSERT_EQ(s.size(), 2u);
    V3 target = s[0]->position;
    steerTo(&target);
    const int32_t uid = s[0]->objectUID;
    // The sting destroys the ship; the jellyfish may take the crash too, or live on with
    // health to spare.
    bool stung = false;
    for (int i = 0; i < 100 && !stung; ++i) {
        frame();
        stung = shipOf(*server)->state == PlayerObject::STATE_DESTROYED;
        Jellyfish* j = byUid<Jellyfish>(*server, uid);
        if (j && !j->bDeleted) target = j->position;
    }
    ASSERT_TRUE(stung) << "the jellyfish destroyed the ship";
    frame();
    EXPECT_EQ(shipOf(*client)->state, PlayerObject::STATE_DESTROYED);
    EXPECT_EQ(allIn<Jellyfish>(serverGame()->waveLayerB).size(), allIn<Jellyfish>(clientGame()->waveLayerB).size());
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

// On a screen of 800 x 480 the tentacle's root lies in the sea floor well below the view while
// its body reaches up into it: once out it stays (it went the moment it was out, its root taken
// for the whole body) until the camera passes its withdrawal point.
TEST_F(LevelHazardPlayTest, TheTentacleStaysOutWhileItsBodyReachesIntoTheView) {
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, 36);
    // The body's picture as wide as the stand-in data's (without loaded data its width is
    // taken as 512): 128 units, on both sides before the tentacle comes.
    Quad picture;
    picture.width = picture.height = 128.0f;
    for (GameController* gc : {serverGame(), clientGame()}) {
        auto* level = dynamic_cast<EditorLevel*>(gc->level.get());
        ASSERT_NE(level, nullptr);
        for (EditorTentacle* placed : allIn<EditorTentacle>(level->miscList)) placed->pRefQuad = &picture;
    }
    Tentacle* s = nullptr;
    for (int i = 0; i < 4000 && !(s && s->state == Tentacle::STATE_OUT); ++i) {
        frame();
        const auto found = allIn<Tentacle>(serverGame()->waveLayerB);
        s = found.empty() ? nullptr : found.front();
    }
    ASSERT_NE(s, nullptr) << "the tentacle is there once out";
    ASSERT_EQ(s->state, Tentacle::STATE_OUT);
    ASSERT_NE(s->editorTentacle, nullptr);
    EXPECT_FLOAT_EQ(s->editorTentacle->quadWidth(), 128.0f);
    EXPECT_LT(s->position.y, serverGame()->visibleArea[3]) << "the root lies below the view";
    const float withdrawal = s->editorTentacle->disappearRail.activationLength;
    auto out = [this] { return allIn<Tentacle>(serverGame()->waveLayerB).size() == 1; };
    frames(2);
    ASSERT_TRUE(out()) << "out at rail " << serverGame()->railDistance;
    while (serverGame()->railDistance < withdrawal - 10.0f && out()) frame();
    EXPECT_TRUE(out()) << "gone at rail " << serverGame()->railDistance << ", before its withdrawal point " << withdrawal;
    EXPECT_EQ(allIn<Tentacle>(clientGame()->waveLayerB).size(), 1u);
    for (int i = 0; i < 200 && out(); ++i) frame();
    EXPECT_FALSE(out()) << "it withdraws at its rail point";
}

// The storm level's first strike (wave 70): it warns 0.1 s after it comes on both sides, along
// the placement's path seen through each side's camera, and 1 s later strikes the ship that the
// player flew under it, once, and goes. A client that joins before the strike agrees.
TEST_F(LevelHazardPlayTest, TheStormLevelsStrikeWarnsThenHitsTheShipUnderIt) {
    input->inputMode = QovInput::INPUT_MOUSE;
    // The autopilot's volleys keep the birds off, and the ships take no damage until the strike
    // comes, so that what the ship meets on its way to the strike's place does not end the test.
    autopilot = true;
    startGame(NetHost::GAME_LOCAL, 70);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    late = join();
    std::vector<Thunder*> s;
    for (int i = 0; i < 400 && s.empty(); ++i) {
        frame();
        s = allIn<Thunder>(serverGame()->waveLayerB);
    }
    ASSERT_EQ(s.size(), 1u);
    const double start = session->time();
    Thunder* strike = s.front();
    ASSERT_GT(strike->path.getLength(), 300.0f) << "the placement's path of about 320";
    // Under the middle of the path, a little below it.
    V3 middle;
    strike->path.evaluate(&middle, strike->path.getLength() / 2.0f, nullptr, false, false);
    const V3 target(middle.x, middle.y - 10.0f, 0.0f);
    steerTo(&target);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client), static_cast<NetRole*>(late.get())})
        rootOf(*role)->bInvincibleShips = false;
    double warned = -1.0, struck = -1.0;
    for (int i = 0; i < 60 && struck < 0; ++i) {
        frame();
        const auto theirs = allIn<Thunder>(clientGame()->waveLayerB);
        if (warned < 0 && !theirs.empty() && theirs.front()->state == Thunder::STATE_WARNING) {
            warned = session->time() - start;
            EXPECT_NEAR(theirs.front()->path.getLength(), strike->path.getLength(), 0.5f);
            const auto joined = allIn<Thunder>(rootOf(*late)->gameController->waveLayerB);
            EXPECT_EQ(joined.size(), 1u) << "the joiner sees the strike coming";
        }
        if (shipOf(*server)->state != PlayerObject::STATE_FLYING) struck = session->time() - start;
    }
    const V3 at = shipOf(*server)->position;
    EXPECT_NEAR(at.x, target.x, 20.0f) << "the ship was under the strike";
    EXPECT_NEAR(at.y, target.y, 20.0f);
    EXPECT_NEAR(warned, 0.1, 0.06);
    EXPECT_NEAR(struck, 1.1, 0.06);
    frame();
    EXPECT_NE(shipOf(*client)->state, PlayerObject::STATE_FLYING);
    EXPECT_TRUE(allIn<Thunder>(serverGame()->waveLayerB).empty());
    EXPECT_TRUE(allIn<Thunder>(clientGame()->waveLayerB).empty());
}

// The cave level's first plant (wave 50): its bud grows at the tip of its generated stem within
// a second, stands there as the level scrolls, a client that joins meanwhile finds it tied to
// its own placement, and a shot that kills it drops its fruit on every side.
TEST_F(LevelHazardPlayTest, TheCaveLevelsPlantGrowsOnItsStemAndDropsItsFruit) {
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, 50);
    std::vector<CavePlant*> s;
    for (int i = 0; i < 400 && s.empty(); ++i) {
        frame();
        s = allIn<CavePlant>(serverGame()->waveLayerB);
    }
    ASSERT_EQ(s.size(), 1u);
    CavePlant* plant = s.front();
    ASSERT_NE(plant->editorObject, nullptr);
    ASSERT_NE(plant->editorObject->pBezier, nullptr);
    // The generated stem rises 150 and leans 30 to the right.
    const V3 tip = plant->editorObject->getEndPoint();
    EXPECT_NEAR(tip.x - plant->editorObject->position.x, 30.0f, 1e-3f);
    EXPECT_NEAR(tip.y - plant->editorObject->position.y, 150.0f, 1e-3f);
    frame();
    const auto c = allIn<CavePlant>(clientGame()->waveLayerB);
    ASSERT_EQ(c.size(), 1u);
    ASSERT_NE(c.front()->editorObject, nullptr);
    EXPECT_NE(c.front()->editorObject, plant->editorObject) << "each side's own placement";
    EXPECT_EQ(c.front()->editorObject->editorObjectUID, plant->editorObject->editorObjectUID);
    EXPECT_GT(plant->scale.x, 0.0f);
    EXPECT_LT(plant->scale.x, 1.0f) << "still growing";
    late = join();
    frames(30);
    ASSERT_NE(late->root, nullptr);
    const auto j = allIn<CavePlant>(rootOf(*late)->gameController->waveLayerB);
    ASSERT_EQ(j.size(), 1u);
    for (CavePlant* p : {plant, c.front(), j.front()}) {
        EXPECT_FLOAT_EQ(p->scale.x, 1.0f);
        EXPECT_NEAR(p->position.x, plant->position.x, 1e-2f);
        EXPECT_NEAR(p->position.y, plant->position.y, 1e-2f);
    }
    const uint32_t colour = plant->editorObject->fruitColor;
    for (int i = 0; i < 20 && !allIn<CavePlant>(serverGame()->waveLayerB).empty(); ++i) {
        testAutopilotVolley(server, 2000);
        frame();
    }
    frame();
    EXPECT_TRUE(allIn<CavePlant>(serverGame()->waveLayerB).empty());
    for (GameController* game : {serverGame(), clientGame(), rootOf(*late)->gameController.get()}) {
        const auto fruit = allIn<CollectibleFruit>(game->collectibleLayer);
        ASSERT_EQ(fruit.size(), 1u);
        EXPECT_EQ(fruit.front()->color, colour);
    }
}

} // namespace
