// The wobbling sprite: it draws a named sprite through its own fan skin, reshapes the rim from
// the screen's clock every tick and spins only when it has a spin rate.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiFixture.h"
#include "scene/WobbleFanQuad.h"
#include "scene/WobbleSprite.h"

namespace {

class WobbleSpriteTest : public GuiFixture {
protected:
    Quad* sprite() { return static_cast<Quad*>(engine->pResourceManager->lookup(u"gui-game-panel:2")); }

    // The triangle fans drawn with the sprite's texture in the last draw().
    std::vector<plat::GfxCommand> fansDrawn() {
        const uint32_t handle = textureHandle(sprite()->texture);
        std::vector<plat::GfxCommand> out;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == handle && c.a == plat::D3DPT_TRIANGLEFAN)
                out.push_back(c);
        return out;
    }
};

} // namespace

TEST_F(WobbleSpriteTest, OwnsAFanOverTheNamedSpriteThatShowsNothingBeforeItsFirstTick) {
    auto* node = new WobbleSprite(sprite(), 0.5f, 2.0);
    screen->addChild(node);
    EXPECT_TRUE(node->bOwnsSkin);
    WobbleFanQuad* fan = node->fan();
    ASSERT_EQ(node->pSkin, fan);
    EXPECT_EQ(fan->texture, sprite()->texture);
    EXPECT_FLOAT_EQ(fan->u0, sprite()->u0);
    EXPECT_FLOAT_EQ(fan->v1, sprite()->v1);
    EXPECT_FLOAT_EQ(node->spinRate, 0.5f);
    EXPECT_DOUBLE_EQ(node->wobbleRate, 2.0);
    const Vertex* v = fan->vertexBuffer.vertexArray;
    EXPECT_FLOAT_EQ(v[1].u, sprite()->u1);  // angle 0: the sprite's right edge
    EXPECT_FLOAT_EQ(v[17].v, sprite()->v0); // a quarter turn: its top edge
    for (int i = 0; i < 66; ++i) EXPECT_EQ(std::hypot(v[i].x, v[i].y), 0.0f) << i;
}

TEST_F(WobbleSpriteTest, TickReshapesTheRimFromTheClockAndSpinsByTheRate) {
    struct Case {
        float spinRate;
        double wobbleRate;
    };
    for (const Case& c : {Case{0.0f, 1.0}, Case{0.5f, 3.0}, Case{-2.0f, 0.0}}) {
        WobbleSprite node(sprite(), c.spinRate, c.wobbleRate);
        node.rotation.z = 0.25f;
        const double time = 1.5, dt = 0.125;
        node.tick(time, dt);
        // At angle 0 both waves are at the phase itself.
        const float phase = float(c.wobbleRate * time);
        const float f = 1.0f + 0.25f * std::cos(phase) + 0.125f * std::cos(phase);
        WobbleFanQuad* fan = node.fan();
        const float width = float(fan->texture->width);
        EXPECT_FLOAT_EQ(fan->vertexBuffer.vertexArray[1].x, f * fan->edgeRadii[0] * width);
        EXPECT_EQ(fan->vertexBuffer.vertexArray[65].x, fan->vertexBuffer.vertexArray[1].x);
        // Spin rate 0 leaves the rotation alone; otherwise it turns by rate times dt.
        EXPECT_FLOAT_EQ(node.rotation.z, 0.25f + c.spinRate * float(dt));
    }
}

TEST_F(WobbleSpriteTest, DrawsOneFanTintedAtTheCentre) {
    auto* node = new WobbleSprite(sprite(), 0.0f, 1.0);
    node->color = 0x80FF0000u;
    screen->addChild(node);
    step();
    draw();
    step(); // the centre's tint reaches the device with the upload after the draw that set it
    draw();
    const std::vector<plat::GfxCommand> fans = fansDrawn();
    ASSERT_EQ(fans.size(), 1u);
    ASSERT_EQ(fans[0].vertices.size(), 66u);
    EXPECT_EQ(fans[0].c, 64u);
    EXPECT_EQ(fans[0].vertices[0].colour, 0x80FF0000u);
    EXPECT_EQ(fans[0].vertices[1].colour, 0xFFFFFFFFu);
    EXPECT_GT(fans[0].vertices[1].x, 0.0f); // the rim is out
    EXPECT_FLOAT_EQ(fans[0].vertices[1].u, sprite()->u1);
}
