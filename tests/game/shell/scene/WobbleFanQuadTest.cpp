// The wobbling fan skin: the texture coordinates follow the sprite's rectangle, the shape is
// collapsed until the first update, and the rim swings between 0.625 and 1.375 of the edge.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiFixture.h"
#include "scene/WobbleFanQuad.h"

namespace {
class WobbleFanQuadTest : public GuiFixture {};
} // namespace

TEST_F(WobbleFanQuadTest, FollowsTheSpriteRectangleAndWobblesItsRim) {
    Texture* sheet = texture(u"gui-game-panel"); // four 64 x 32 frames side by side
    auto* sprite = static_cast<Quad*>(sheet->skins[1].get());
    WobbleFanQuad fan;
    fan.setSkin(sprite);
    ASSERT_EQ(fan.vertexBuffer.vertices, 66);
    const Vertex* v = fan.vertexBuffer.vertexArray;
    const float uc = (sprite->u0 + sprite->u1) * 0.5f, vc = (sprite->v0 + sprite->v1) * 0.5f;
    EXPECT_FLOAT_EQ(v[0].u, uc);
    EXPECT_FLOAT_EQ(v[0].v, vc);
    EXPECT_FLOAT_EQ(v[1].u, sprite->u1); // angle 0: the right edge
    EXPECT_FLOAT_EQ(v[1].v, vc);
    EXPECT_FLOAT_EQ(v[17].u, uc); // a quarter turn: the top edge of the rectangle
    EXPECT_FLOAT_EQ(v[17].v, sprite->v0);
    // Not square: the radii follow the rectangle, half its width across, half its height up.
    EXPECT_FLOAT_EQ(fan.edgeRadii[0], (sprite->u1 - sprite->u0) * 0.5f);
    EXPECT_FLOAT_EQ(fan.edgeRadii[16], (sprite->v1 - sprite->v0) * 0.5f);
    EXPECT_NE(fan.edgeRadii[0], fan.edgeRadii[16]);
    for (int i = 0; i < 66; ++i) {
        EXPECT_EQ(v[i].x, 0.0f);
        EXPECT_EQ(v[i].y, 0.0f);
    }

    fan.updateShape(0.0f);
    const float width = float(sheet->width);
    // At angle 0 with phase 0 both waves peak: f = 1.375.
    EXPECT_FLOAT_EQ(v[1].x, 1.375f * fan.edgeRadii[0] * width);
    EXPECT_NEAR(v[1].y, 0.0f, 1e-4f);
    EXPECT_EQ(v[65].x, v[1].x);
    for (int i = 0; i < 64; ++i) {
        const float r = std::hypot(v[i + 1].x, v[i + 1].y) / (fan.edgeRadii[i] * width);
        EXPECT_GE(r, 0.625f - 1e-5f);
        EXPECT_LE(r, 1.375f + 1e-5f);
    }
}
