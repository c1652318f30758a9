// The cut-scene actors and the ship's engine flame: the ship's eased values and its drawn
// width, the puppet's bob and picture, the ladder ribbon along a path, the pilot's exhaust at
// his tail, and the flame's sizes, flicker, particles and detail switch.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "fx/particles/ExhaustParticle.h"
#include "math/Angles.h"
#include "player/SpaceshipExhaust.h"
#include "player/SpaceshipModel.h"
#include "render/Texture.h"
#include "story/CutsceneShip.h"
#include "story/FortuneTeller.h"
#include "story/HenSolo.h"
#include "story/Ladder.h"
#include "story/TweenSprite.h"
#include "story/VevezevPuppet.h"
#include "world/BezierPath.h"

namespace {


class CutsceneActorsTest : public SceneryFixture {
protected:
    CutsceneActorsTest() {
        resources.addResource(sprite(32.0f, 64.0f), u"exhaustSpaceship:0");
        resources.addResource(sprite(32.0f, 64.0f), u"exhaustSpaceship:1");
        resources.addResource(sprite(8.0f, 8.0f), u"particleExhaust:0");
        resources.addResource(sprite(48.0f, 24.0f), u"henSolo:0");
        puppetSheet = sheetOf(u"vevezevPuppet");
        puppetSheet->skins.pop_back(); // three pictures, as the data set has
        resources.addResource(puppetSheet, u"vevezevPuppet");
        ladderSheet = sheetOf(u"ladder"); // first picture 32 high
        resources.addResource(ladderSheet, u"ladder");
        fortuneSheet = sheetOf(u"fortuneTeller");
        resources.addResource(fortuneSheet, u"fortuneTeller");
    }
    Texture* puppetSheet = nullptr;
    Texture* ladderSheet = nullptr;
    Texture* fortuneSheet = nullptr;
};

TEST_F(CutsceneActorsTest, ShipRotationWrapsTakesTheShortWayAndNarrowsTheShipSideways) {
    SpaceshipModel ship;
    ship.setRotation(-kAnglePi / 2);
    EXPECT_NEAR(ship.heading.value, 3 * kAnglePi / 2, 1e-5f) << "-pi/2 is stored as 3pi/2";
    ship.heading.type = 1;
    ship.heading.rate = 1.0f;
    ship.heading.setTarget(0.1f, 0.0f);
    ship.tick(0.0, 0.5);
    EXPECT_GT(ship.heading.value, 3 * kAnglePi / 2) << "towards 2pi + 0.1, not back through pi";

    struct Row {
        float rotation, scale, expectedX;
    } rows[] = {{kAnglePi / 2, 1.0f, 0.85f}, {kAnglePi, 2.0f, 2.0f}, {0.0f, 0.5f, 0.5f}};
    for (const Row& r : rows) {
        ship.setRotation(r.rotation);
        ship.setScale(r.scale);
        ship.tick(0.0, 0.0);
        EXPECT_NEAR(ship.scale.x, r.expectedX, 1e-5f) << "rotation " << r.rotation;
        EXPECT_NEAR(ship.scale.y, r.scale, 1e-6f);
    }
}

TEST_F(CutsceneActorsTest, ShipMovesEasedAndCarriesItsBubbleOnWholePixels) {
    CutsceneShip ship;
    ship.setPositionNow(10.0f, 20.0f, 0.0f);
    ship.moveTo(110.0f, 20.0f, 0.0f, 1, 2.0);
    ship.tick(0.0, 1.0);
    EXPECT_NEAR(ship.position.x, 60.0f, 1e-4f) << "halfway after half the time (linear)";
    ship.tick(0.0, 5.0);
    EXPECT_NEAR(ship.position.x, 110.0f, 1e-4f) << "the move holds its target";

    Renderable bubble;
    ship.speechBubble.setTarget(&bubble);
    ship.bubbleOffset[0] = -20.0f;
    ship.bubbleOffset[1] = 20.0f;
    ship.setPositionNow(10.7f, -3.6f, 0.0f);
    ship.tick(0.0, 0.0);
    EXPECT_EQ(bubble.position.x, -10.0f);
    EXPECT_EQ(bubble.position.y, 17.0f);

    ship.setThrust(2.0f);
    ship.tick(0.0, 0.0);
    ASSERT_NE(ship.exhaust, nullptr);
    EXPECT_FLOAT_EQ(ship.exhaust->length, 64.0f) << "kind 1: length 32 times an intensity above 1";
    EXPECT_NEAR(ship.exhaust->position.x, ship.position.x - 14.0f * ship.scale.x, 1e-3f)
        << "the flame sits at the ship's tail";
}

TEST_F(CutsceneActorsTest, TweenSpriteAddsSpinToItsAngleAndFlipsItsScale) {
    TweenSprite s;
    s.angle.setValue(1.0f);
    s.spin.type = 1;
    s.spin.rate = 0.5f;
    s.spin.setTarget(9.0f, 0.0f);
    s.flip = V3(-1.0f, 1.0f, 1.0f);
    s.setScale(0.5f);
    s.tick(0.0, 1.0);
    EXPECT_NEAR(s.rotation.z, 1.0f + 4.5f, 1e-5f) << "spin is no angle: it grows past a turn";
    EXPECT_FLOAT_EQ(s.scale.x, -0.5f);
    EXPECT_FLOAT_EQ(s.scale.y, 0.5f);
}

TEST_F(CutsceneActorsTest, PuppetBobsAndFlapsFromItsPhase) {
    VevezevPuppet p(5.0f, 7.0f, 0.0f);
    struct Row {
        float phaseAfter, lift;
        int skin;
    } rows[] = {{0.25f, 1.0f, 1}, {0.5f, 2.0f, 2}, {0.0f, 0.0f, 0}, {0.75f, 1.0f, 1}, {0.9f, 0.4f, 0}};
    for (const Row& r : rows) {
        p.phase = r.phaseAfter;
        p.tick(0.0, 0.0);
        EXPECT_NEAR(p.position.y, 7.0f + r.lift, 1e-5f) << "phase " << r.phaseAfter;
        EXPECT_EQ(p.pSkin, puppetSheet->skins[size_t(r.skin)].get()) << "phase " << r.phaseAfter;
    }
    p.phase = 0.9f;
    p.tick(0.0, 0.35);
    EXPECT_NEAR(p.phase, 0.25f, 1e-5f) << "the phase wraps";
}

TEST_F(CutsceneActorsTest, LadderFollowsThePathAndCollapsesOntoItsEnd) {
    BezierPath path;
    path.addVertex(0, 0, 0, 100, 0, 0);
    path.addVertex(300, 0, 0, 100, 0, 0);
    Ladder ladder;
    struct Row {
        float distance;
        int vertices;
    } rows[] = {{0.0f, 4}, {-5.0f, 4}, {100.0f, 20}, {12.0f, 6}};
    for (const Row& r : rows) {
        ladder.build(&path, r.distance);
        EXPECT_EQ(ladder.quad->vertexBuffer.vertices, r.vertices) << "distance " << r.distance;
    }
    ladder.build(&path, 100.0f);
    const Vertex* v = ladder.quad->vertexBuffer.vertexArray;
    EXPECT_NEAR(v[16].x, 96.0f, 0.5f) << "pair 8 at 96";
    EXPECT_NEAR(v[18].x, 100.0f, 0.5f) << "the last pair at the distance";
    EXPECT_NEAR(v[0].y, 16.0f, 1e-3f) << "half the first picture's height to the left";
    EXPECT_NEAR(v[1].y, -16.0f, 1e-3f);
    EXPECT_FLOAT_EQ(v[19].u, 100.0f / float(ladderSheet->width)) << "the picture repeats every texture width";
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[1].v, 32.0f / float(ladderSheet->height)) << "the first picture's height";
}

TEST_F(CutsceneActorsTest, FortuneTellerAlternatesOnceASecond) {
    FortuneTeller f;
    EXPECT_EQ(f.pSkin, nullptr);
    f.tick(0.5, 0.0);
    EXPECT_EQ(f.pSkin, fortuneSheet->skins[0].get());
    f.tick(1.5, 0.0);
    EXPECT_EQ(f.pSkin, fortuneSheet->skins[1].get());
    f.tick(2.2, 0.0);
    EXPECT_EQ(f.pSkin, fortuneSheet->skins[0].get());
}

TEST_F(CutsceneActorsTest, HenSoloDrawsHisFlameBehindHimAtHisTail) {
    HenSolo h;
    EXPECT_EQ(h.exhaust.colour1, 0xFF800000u);
    EXPECT_FLOAT_EQ(h.exhaust.length, 64.0f);
    h.setPositionNow(100.0f, 50.0f, 0.0f);
    h.angle.setValue(kAnglePi);
    h.tick(0.0, 0.0);
    EXPECT_NEAR(h.exhaust.position.x, 114.0f, 1e-3f) << "turned round, his tail is to the right";
    EXPECT_NEAR(h.exhaust.rotation.z, kAnglePi, 1e-5f);
}

TEST_F(CutsceneActorsTest, ExhaustSizesFollowTheThrust) {
    SpaceshipExhaust e;
    e.setThrust(64.0f, 2.0f);
    EXPECT_FLOAT_EQ(e.length, 128.0f);
    EXPECT_FLOAT_EQ(e.flameScale, 2.0f) << "128 over the 64-high flame picture";
    EXPECT_FLOAT_EQ(e.intensity, 2.0f);
    EXPECT_FLOAT_EQ(e.particleTravel, 200.0f);
    e.setThrust(32.0f, 0.5f);
    EXPECT_FLOAT_EQ(e.length, 32.0f) << "an intensity up to 1 leaves the length";

    for (float intensity : {0.5f, 2.0f, 8.0f}) {
        e.setThrust(32.0f, intensity);
        float widest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            e.tick(i * 0.0037, 0.0);
            widest = std::max(widest, e.scale.x / intensity - 1.0f);
        }
        EXPECT_LE(widest, std::min(0.125f * intensity, 0.25f) + 1e-5f) << "intensity " << intensity;
    }
}

TEST_F(CutsceneActorsTest, ExhaustParticlesStreamBackwardsAndFade) {
    seedSharedRandom(7);
    SpaceshipExhaust e;
    e.position = V3(100.0f, 0.0f, 0.0f);
    e.rotation = V3(0.0f, 0.0f, 0.0f);
    e.setThrust(32.0f, 1.0f);
    for (int i = 0; i < 100; ++i) e.tick(i * 0.02, 0.02);
    for (int32_t i = 0; i < SpaceshipExhaust::kParticleCount; ++i) {
        const ExhaustParticle& p = e.particle(i);
        EXPECT_FALSE(p.bHidden);
        EXPECT_LT(p.endPoint.x, p.startPoint.x) << "backwards from a ship facing right";
        EXPECT_NEAR(p.startPoint.distanceTo(p.endPoint), 100.0f, 1e-2f);
        EXPECT_GE(p.startAlpha, 32);
        EXPECT_LE(p.color >> 24, uint32_t(p.startAlpha));
        EXPECT_FLOAT_EQ(p.rate, 1.3f);
    }
}

TEST_F(CutsceneActorsTest, LowDetailLeavesResetParticlesHidden) {
    config.detailLevel = 0;
    SpaceshipExhaust e;
    for (int i = 0; i < 100; ++i) e.tick(i * 0.05, 0.05);
    for (int32_t i = 0; i < SpaceshipExhaust::kParticleCount; ++i) EXPECT_TRUE(e.particle(i).bHidden);
}

} // namespace
