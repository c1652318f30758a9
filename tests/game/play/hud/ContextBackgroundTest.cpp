// The in-game background on its own, under a game controller that is not running: the scenery
// layers it puts over the play field, the thunder's timing and flash, the earth's descent and
// its sparks with the local generator's order of draws, the starfields' speed, look and
// hyperspace fade, and the refusal of calls a peer could send out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "effects/SparkParticle.h"
#include "fx/StormForegroundLayer.h"
#include "fx/WaterCausticsLayer.h"
#include "hud/ContextBackground.h"
#include "scene/Starfield.h"
#include "world/CameraOnlyLevel.h"

namespace {

float unitDraw() { return float(nextSharedRandom() >> 16) / 65536.0f; }

class ContextBackgroundTest : public SceneryFixture {
protected:
    void build() {
        game = std::make_unique<GameController>();
        game->contextScenery = new Context();
        background = new ContextBackground();
        game->contextBackground = background;
        game->addChild(background);
        game->addChild(game->contextScenery);
    }
    void withLevel(float cameraY) { game->level = std::make_unique<CameraOnlyLevel>(cameraY); }
    // One frame of the background's own clock.
    void frame(double dt) {
        screens.step = dt;
        background->tick(0.0, dt);
    }
    uint32_t flashAlpha() const { return background->stormFlashSprite->color >> 24; }

    std::unique_ptr<GameController> game;
    ContextBackground* background = nullptr;
};

TEST_F(ContextBackgroundTest, AnotherKindEmptiesTheSceneryAndTheSameKindKeepsIt) {
    build();
    auto* leftover = new QovBase();
    game->contextScenery->addChild(leftover);
    background->local_setSceneryKind(ContextBackground::KIND_NONE);
    EXPECT_EQ(game->contextScenery->firstChild, leftover) << "the same kind changes nothing";

    background->local_setSceneryKind(ContextBackground::KIND_UNDERWATER);
    ASSERT_EQ(game->contextScenery->countChildren(), 1);
    auto* caustics = dynamic_cast<WaterCausticsLayer*>(game->contextScenery->firstChild);
    ASSERT_NE(caustics, nullptr);
    background->local_setSceneryKind(ContextBackground::KIND_UNDERWATER);
    EXPECT_EQ(game->contextScenery->firstChild, caustics);

    background->local_setSceneryKind(ContextBackground::KIND_STORM);
    ASSERT_EQ(game->contextScenery->countChildren(), 1);
    EXPECT_NE(dynamic_cast<StormForegroundLayer*>(game->contextScenery->firstChild), nullptr);
    EXPECT_EQ(static_cast<StormForegroundLayer*>(game->contextScenery->firstChild)->color, 0x10FFFFFFu);

    background->local_setSceneryKind(ContextBackground::KIND_CAVE);
    EXPECT_EQ(game->contextScenery->firstChild, nullptr) << "a kind that adds nothing still empties";

    config.detailLevel = 0;
    background->local_setSceneryKind(ContextBackground::KIND_UNDERWATER);
    EXPECT_EQ(game->contextScenery->firstChild, nullptr) << "no layers with the detail option off";
}

TEST_F(ContextBackgroundTest, ThunderStrikesFirstAfterTenSecondsAndItsFlashFallsQuadratically) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_STORM);
    for (int i = 0; i < 10; ++i) frame(1.0);
    EXPECT_DOUBLE_EQ(background->thunderClock, 10.0);
    EXPECT_EQ(flashAlpha(), 0u) << "no strike at exactly ten seconds";

    seedSharedRandom(4242);
    const float u1 = unitDraw();
    const float u2 = unitDraw();
    seedSharedRandom(4242);
    frame(0.0001);
    EXPECT_EQ(flashAlpha(), 255u) << "full flash right after the strike";
    const float rate = 0.5f + 0.5f * u1;
    EXPECT_FLOAT_EQ(background->flashFade.rate, rate);
    EXPECT_NEAR(background->nextThunderTime, 10.0001 + 5.0 + 25.0 * double(u2), 1e-9);

    // value = 1 - (rate t)^2: slow at first, then faster.
    double t = 0.0001;
    for (double step : {0.1, 0.2, 0.3}) {
        frame(step);
        t += step;
        const double p = std::min(1.0, double(rate) * t);
        const auto expected = static_cast<uint32_t>(255.0 * (1.0 - p * p));
        EXPECT_NEAR(double(flashAlpha()), double(expected), 1.0) << t;
    }
    EXPECT_GT(flashAlpha(), 0u);
    for (int i = 0; i < 40 && background->thunderClock + 0.1 < background->nextThunderTime; ++i) frame(0.1);
    EXPECT_EQ(flashAlpha(), 0u) << "the flash is over before the next strike";
}

TEST_F(ContextBackgroundTest, ThunderClockRunsOnlyWhileTheStormIsShown) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_CAVE);
    for (int i = 0; i < 30; ++i) frame(1.0);
    EXPECT_EQ(background->thunderClock, 0.0);
    background->local_setSceneryKind(ContextBackground::KIND_STORM);
    frame(2.0);
    EXPECT_DOUBLE_EQ(background->thunderClock, 2.0);
}

TEST_F(ContextBackgroundTest, EarthSpriteRunsFromTheTopEdgeToTheBottomEdge) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_EARTH);
    // 800 x 960 sprite over a 480-high field: its top at 240 at the surface, its bottom at
    // -240 at the depth.
    const struct {
        float cameraY, spriteY;
    } rows[] = {{720.0f, -240.0f}, {2000.0f, -240.0f}, {0.0f, 0.0f}, {-720.0f, 240.0f}, {-3000.0f, 240.0f}};
    for (const auto& row : rows) {
        withLevel(row.cameraY);
        frame(0.01);
        EXPECT_FLOAT_EQ(background->earthSprite->position.y, row.spriteY) << row.cameraY;
    }
}

TEST_F(ContextBackgroundTest, SparksDrawTheirFourNumbersInOrderAndStopBelowTheirDepth) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_EARTH);
    withLevel(0.0f); // t = 0.5: half depth, dark red
    seedSharedRandom(99);
    const float u3 = unitDraw(), u4 = unitDraw(), u5 = unitDraw(), u6 = unitDraw();
    seedSharedRandom(99);
    frame(0.01);
    ASSERT_EQ(background->sparks.countChildren(), 1);
    auto* spark = static_cast<SparkParticle*>(background->sparks.firstChild);
    EXPECT_FLOAT_EQ(spark->start.x, -400.0f + u4 * 800.0f);
    EXPECT_FLOAT_EQ(spark->start.y, -240.0f + u3 * 480.0f);
    EXPECT_FLOAT_EQ(spark->speed, 100.0f + 700.0f * u5);
    EXPECT_EQ(spark->color, 0x80800000u);
    EXPECT_NEAR(background->nextSparkTime, 0.01 + 0.05 + 0.15 * double(u6), 1e-6);

    // Sparks live a quarter of a second (rate 4) and then leave the container.
    for (int i = 0; i < 40; ++i) frame(0.01);
    withLevel(-440.0f); // t just above 0.8: none are born any more
    for (int i = 0; i < 60; ++i) frame(0.01);
    EXPECT_EQ(background->sparks.countChildren(), 0);

    config.detailLevel = 0;
    withLevel(0.0f);
    for (int i = 0; i < 30; ++i) frame(0.01);
    EXPECT_EQ(background->sparks.countChildren(), 0) << "no sparks with the detail option off";
}

TEST_F(ContextBackgroundTest, UnderwaterSpriteDarkensWithDepth) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_UNDERWATER);
    frame(0.01);
    EXPECT_EQ(background->underwaterSprite->color, 0xFFFFFFFFu) << "no level: the colour stays";
    EXPECT_FLOAT_EQ(background->underwaterSprite->scale.x, 4.0f);
    withLevel(240.0f);
    frame(0.01);
    EXPECT_EQ(background->underwaterSprite->color, 0xFFFFFFFFu);
    withLevel(-1200.0f);
    frame(0.01);
    EXPECT_EQ(background->underwaterSprite->color, 0xFF808080u);
}

TEST_F(ContextBackgroundTest, StarfieldsEaseToTheSpeedAndHyperspaceFadesInOverFourSeconds) {
    build();
    ASSERT_NE(background->starfield, nullptr);
    ASSERT_NE(background->hyperspaceStarfield, nullptr);
    EXPECT_EQ(background->hyperspaceStarfield->color >> 24, 0u);
    background->local_setSceneryKind(ContextBackground::KIND_SPACE);
    background->setStarfieldSpeed(3000.0f, true);
    EXPECT_EQ(background->starfield->speed.target, 3000.0f);
    EXPECT_EQ(background->hyperspaceStarfield->speed.target, 3000.0f);
    for (int i = 0; i < 20; ++i) frame(0.1);
    EXPECT_NEAR(double(background->hyperspaceStarfield->color >> 24), 127.0, 1.0) << "half way after 2 s";
    for (int i = 0; i < 21; ++i) frame(0.1);
    EXPECT_EQ(background->hyperspaceStarfield->color >> 24, 255u);
    background->setStarfieldSpeed(25.0f, false);
    EXPECT_EQ(background->hyperspaceFade.target, 0.0f);

    background->setScrollAngle(0.5f);
    EXPECT_EQ(background->scrollAngle, 0.5f) << "the angle travels as its raw bits";
    EXPECT_FLOAT_EQ(background->starfield->angle.target, 0.5f);
}

TEST_F(ContextBackgroundTest, NoHyperspaceStarfieldWithTheDetailOptionOff) {
    config.detailLevel = 0;
    build();
    EXPECT_NE(background->starfield, nullptr);
    EXPECT_EQ(background->hyperspaceStarfield, nullptr);
    background->local_setSceneryKind(ContextBackground::KIND_STORM);
    for (int i = 0; i < 10; ++i) frame(1.0);
    frame(0.1);
    EXPECT_GT(flashAlpha(), 0u) << "the thunder still strikes";
    const size_t before = drawCalls();
    background->renderContents();
    EXPECT_EQ(drawCalls() - before, 1u) << "only the storm sprite: the flash is never drawn";
}

TEST_F(ContextBackgroundTest, StarfieldLookFollowsTheFirstUnlockedBackground) {
    build();
    const struct {
        int32_t unlocked;
        int32_t style;
    } rows[] = {{-1, 4}, {0, 0}, {2, 2}, {3, 3}};
    for (const auto& row : rows) {
        for (int i = 0; i < 4; ++i) game->unlockables[i] = i == row.unlocked || (row.unlocked == 2 && i == 3);
        background->local_setStarfieldStyle(ContextBackground::STARFIELD_DEFAULT);
        EXPECT_EQ(background->starfield->style, row.style) << row.unlocked;
        EXPECT_EQ(background->hyperspaceStarfield->style, 4) << "the hyperspace starfield keeps its sprite";
    }
    EXPECT_EQ(assertionOf([&] { background->local_setStarfieldStyle(1); }), u"_style==STARFIELD_DEFAULT");
}

TEST_F(ContextBackgroundTest, CallsOutOfRangeFromAPeerAreRefused) {
    ContextBackgroundRpcSetSceneryKind kind;
    for (int32_t k : {-1, 6, 1000}) {
        std::get<0>(kind.args) = k;
        EXPECT_FALSE(kind.isAcceptable()) << k;
    }
    for (int32_t k = 0; k <= 5; ++k) {
        std::get<0>(kind.args) = k;
        EXPECT_TRUE(kind.isAcceptable()) << k;
    }
    ContextBackgroundRpcSetStarfieldStyle style;
    std::get<0>(style.args) = 1;
    EXPECT_FALSE(style.isAcceptable());
    ContextBackgroundRpcSetStarfieldSpeed speed;
    for (float v : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        std::get<0>(speed.args) = v;
        EXPECT_FALSE(speed.isAcceptable()) << v;
    }
    std::get<0>(speed.args) = 250.0f;
    EXPECT_TRUE(speed.isAcceptable());
}

TEST_F(ContextBackgroundTest, CaveClearsTheScreenToOpaqueBlack) {
    build();
    background->local_setSceneryKind(ContextBackground::KIND_CAVE);
    const size_t before = recorder().commandsOf(plat::GfxCommand::Kind::Clear).size();
    background->renderContents();
    const auto clears = recorder().commandsOf(plat::GfxCommand::Kind::Clear);
    ASSERT_EQ(clears.size(), before + 1);
    EXPECT_EQ(clears.back()->b, 0xFF000000u);
}

} // namespace
