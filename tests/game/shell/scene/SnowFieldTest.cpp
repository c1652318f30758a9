// The snow field: its flake count from the density, the wrap box that follows the camera, the
// drift and the frame cycle over the sprite's skins.
#include <gtest/gtest.h>

#include "FrontSceneFixture.h"
#include "base/SharedRandom.h"
#include "camera/Camera.h"
#include "scene/SnowField.h"

namespace {

class SnowFieldTest : public FrontSceneFixture {};

} // namespace

TEST_F(SnowFieldTest, TheDensityGivesTheFlakeCountAndEveryFlakeStartsInsideTheBox) {
    spriteTexture(u"snowFlake", 4);
    struct Case {
        float density;
        int32_t count;
    } cases[] = {{1.0f, 128}, {0.5f, 64}, {1.0f / 256.0f, 0}, {0.0f, 0}};
    for (const Case& c : cases) {
        SnowField field(screen->camera, 2.0f, c.density);
        EXPECT_EQ(field.count, c.count) << c.density;
        for (int32_t i = 0; i < field.count; ++i) {
            const SnowFlake& flake = field.flakes[i];
            EXPECT_GE(flake.x, -800.0f);
            EXPECT_LT(flake.x, 800.0f);
            EXPECT_GE(flake.y, -480.0f);
            EXPECT_LT(flake.y, 480.0f);
            EXPECT_LE(flake.z, 0.0f);
            EXPECT_GE(flake.z, -266.0f); // 800 / -3, rounded toward zero
            EXPECT_GE(flake.phase, 0.0f);
            EXPECT_LT(flake.phase, 6.2831855f);
            EXPECT_EQ(flake.color >> 24, 128u);
            EXPECT_FLOAT_EQ(flake.scale.x, 0.5f);
            EXPECT_FLOAT_EQ(flake.rotation.z, 2.0707965f);
        }
    }
}

TEST_F(SnowFieldTest, FlakesDriftUpAndLeftAndWrapAroundTheBoxThatFollowsTheCamera) {
    spriteTexture(u"snowFlake", 4);
    SnowField field(screen->camera, 1.0f, 1.0f / 64.0f); // two flakes
    ASSERT_EQ(field.count, 2);
    SnowFlake& a = field.flakes[0];
    SnowFlake& b = field.flakes[1];
    struct Case {
        float cameraX, cameraY, x, y, wantX, wantY; // want: after a tick of 0.5 s
    } cases[] = {
        {0.0f, 0.0f, 10.0f, 20.0f, 6.0f, 28.0f},    // inside: only the drift
        {0.0f, 0.0f, 0.0f, 241.0f, -4.0f, -231.0f}, // past the top: one box height lower
        {0.0f, 0.0f, -401.0f, 0.0f, 395.0f, 8.0f},  // past the left: one box width to the right
        {1000.0f, 0.0f, 0.0f, 0.0f, 796.0f, 8.0f},  // the camera moved: one box size per tick
        {0.0f, -500.0f, 0.0f, 0.0f, -4.0f, -472.0f},
    };
    for (const Case& c : cases) {
        screen->camera->position.x = c.cameraX;
        screen->camera->position.y = c.cameraY;
        a.x = c.x, a.y = c.y;
        b.x = b.y = 0.0f;
        field.tick(0.0, 0.5);
        EXPECT_FLOAT_EQ(a.x, c.wantX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(a.y, c.wantY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(a.position.x, a.x);
        EXPECT_FLOAT_EQ(a.position.y, a.y);
    }
}

TEST_F(SnowFieldTest, AFlakeShowsEveryFrameButTheLastForAnEqualShareOfItsCycle) {
    for (int frames : {1, 2, 5}) {
        Texture* sprite = spriteTexture(u"snowFlake" + utf8ToWString(std::to_string(frames)), frames);
        engine->pResourceManager->resourcesByName[u"snowFlake"] = sprite;
        SnowField field(screen->camera, 1.0f, 1.0f / 128.0f);
        SnowFlake& flake = field.flakes[0];
        const int shown = frames > 1 ? frames - 1 : 1;
        for (int k = 0; k < shown; ++k) {
            // The tick adds 2 dt to the phase: start each frame's share in its middle.
            flake.phase = (float(k) + 0.5f) / float(shown) * 6.2831855f - 0.02f;
            field.tick(0.0, 0.01);
            EXPECT_EQ(flake.pSkin, sprite->skins[size_t(k)].get()) << frames << " frames, share " << k;
        }
        engine->pResourceManager->resourcesByName.erase(u"snowFlake");
    }
}

TEST_F(SnowFieldTest, DrawsEveryFlakeItselfAndNoChildren) {
    spriteTexture(u"snowFlake", 2);
    SnowField field(screen->camera, 1.0f, 1.0f / 32.0f);
    field.tick(0.0, 0.01);
    plat::GraphicsRecorder::get().commands.clear();
    field.render();
    int draws = 0;
    for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
        if (c.kind == plat::GfxCommand::Kind::DrawPrimitive) ++draws;
    EXPECT_EQ(draws, 4);
}
