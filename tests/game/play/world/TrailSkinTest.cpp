// Strips along a Bezier path: the half-width from the sprite's height and the width scale, the
// taper towards both ends, the start ramp from the lowest distance, the side split, stretched
// and tiled texture coordinates, distances clamped into the given range, nothing without a
// path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderFixture.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "world/BezierPath.h"
#include "world/TrailSkin.h"

namespace {

class TrailSkinTest : public RenderFixture {
protected:
    TrailSkinTest() {
        settings.bSimulate256x256TextureHW = false;
        texture_ = std::make_unique<Texture>(40, 8, 0);
        sprite.texture = texture_.get();
        sprite.fitToTexture();
        straight.addVertex(0, 0, 0, 100.0f / 3.0f, 0, 0);
        straight.addVertex(100, 0, 0, 100.0f / 3.0f, 0, 0);
    }
    // The strip's vertices: upper (left of the path) and lower edge per segment.
    static const Vertex& upper(const TrailSkin& s, int i) { return s.vertexBuffer.vertexArray[2 * i]; }
    static const Vertex& lower(const TrailSkin& s, int i) { return s.vertexBuffer.vertexArray[2 * i + 1]; }

    Quad sprite;
    BezierPath straight; // along +x, 100 long
    std::unique_ptr<Texture> texture_;
};

TEST_F(TrailSkinTest, WidthFollowsScaleTaperRampAndSplit) {
    struct Case {
        const char* what;
        float widthScale, taper, startRamp, sideSplit;
        float upperY[5], lowerY[5];
    };
    const Case cases[] = {
        {"plain: half-width = sprite height", 1, 0, 0, 0.5f, {8, 8, 8, 8, 8}, {-8, -8, -8, -8, -8}},
        {"width scale 2", 2, 0, 0, 0.5f, {16, 16, 16, 16, 16}, {-16, -16, -16, -16, -16}},
        {"full taper: nothing at the ends", 1, 1, 0, 0.5f, {0, 5.6568542f, 8, 5.6568542f, 0},
         {0, -5.6568542f, -8, -5.6568542f, 0}},
        {"start ramp over one sprite height (8) from the lowest distance", 1, 0, 1, 0.5f, {0, 8, 8, 8, 8},
         {0, -8, -8, -8, -8}},
        {"all on the left", 1, 0, 0, 1.0f, {16, 16, 16, 16, 16}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrailSkin trail(5);
        trail.setTexture(&sprite);
        trail.path = &straight;
        trail.widthScale = c.widthScale;
        trail.taper = c.taper;
        trail.startRamp = c.startRamp;
        trail.sideSplit = c.sideSplit;
        trail.buildAlongPath(0, 100, 0, 100);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(upper(trail, i).x, 25.0f * float(i), 0.5f) << i;
            EXPECT_NEAR(upper(trail, i).y, c.upperY[i], 1e-3f) << i;
            EXPECT_NEAR(lower(trail, i).y, c.lowerY[i], 1e-3f) << i;
        }
        EXPECT_GE(trail.width, 199.0f) << "the bounds hold every vertex";
    }
}

TEST_F(TrailSkinTest, TextureStretchesOnceOrRepeatsEverySpriteWidth) {
    TrailSkin stretched(3), tiled(3);
    for (TrailSkin* t : {&stretched, &tiled}) {
        t->setTexture(&sprite);
        t->path = &straight;
        t->textureOffset = 0.25f;
    }
    tiled.bTiled = true;
    stretched.buildAlongPath(0, 80, 0, 100);
    tiled.buildAlongPath(0, 80, 0, 100);
    const float stretchedU[3] = {0.25f, 0.75f, 1.25f}, tiledU[3] = {0.25f, 1.25f, 2.25f}; // 40 wide
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(upper(stretched, i).u, stretchedU[i]) << i;
        EXPECT_FLOAT_EQ(upper(tiled, i).u, tiledU[i]) << i;
        EXPECT_FLOAT_EQ(upper(tiled, i).v, 0.0f);
        EXPECT_FLOAT_EQ(lower(tiled, i).v, 1.0f);
    }
}

TEST_F(TrailSkinTest, DistancesAreClampedAndNoPathLaysNothing) {
    TrailSkin trail(3);
    trail.setTexture(&sprite);
    trail.buildAlongPath(0, 100, 0, 100); // no path: nothing, no fatal report
    EXPECT_FLOAT_EQ(trail.width, sprite.width);
    trail.path = &straight;
    trail.buildAlongPath(-50, 150, 10, 60);
    EXPECT_NEAR(upper(trail, 0).x, 10.0f, 0.5f);
    EXPECT_NEAR(upper(trail, 1).x, 50.0f, 0.5f);
    EXPECT_NEAR(upper(trail, 2).x, 60.0f, 0.5f);
}

} // namespace
