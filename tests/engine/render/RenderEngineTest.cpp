// The drawing classes inside a whole engine on the headless platform: the per-frame use
// counts of textures, the arc quad's previous-frame values, release through the engine's
// mode steps, and the debug overlays that the engine's debug flags switch on.
#include <gtest/gtest.h>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "base/ResidentBytes.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "plat/GraphicsRecorder.h"
#include "render/ArcQuad.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

namespace {

using Kind = plat::GfxCommand::Kind;

class RenderEngineTest : public ::testing::Test {
protected:
    RenderEngineTest() {
        env.writeStaticConfig();
        plat::GraphicsRecorder::get().reset();
        engine = std::make_unique<Qov>(nullptr, nullptr);
    }
    ~RenderEngineTest() override { engine.reset(); }

    static plat::GraphicsRecorder& recorder() { return plat::GraphicsRecorder::get(); }
    std::vector<const plat::GfxCommand*> draws() const { return recorder().commandsOf(Kind::DrawPrimitive); }

    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};

TEST_F(RenderEngineTest, TexturesCountOncePerFrameAndGoOnFreeze) {
    ASSERT_NE(engine->pQovGraphics->dxDevice, nullptr);
    Texture a(16, 16, 0), b(16, 16, 0);
    engine->frameCounter = 5;
    engine->frameStats.texturesUsed = engine->frameStats.texturePixelsUsed = 0;
    a.apply();
    a.apply();
    b.apply();
    EXPECT_EQ(engine->frameStats.texturesUsed, 2);
    EXPECT_EQ(engine->frameStats.texturePixelsUsed, 2 * 256 * 256);
    engine->frameCounter = 6;
    a.apply();
    EXPECT_EQ(engine->frameStats.texturesUsed, 3);

    // purge keeps what was used this frame or the one before.
    engine->frameCounter = 7;
    a.purge();
    b.purge();
    EXPECT_NE(a.dxTexture, nullptr);
    EXPECT_EQ(b.dxTexture, nullptr);

    // The engine's step down to FROZEN releases every card texture; the next use makes it
    // again.
    b.apply();
    const int32_t memory = residentTextureBytes;
    engine->changeQOVmode(Qov::MODE_FROZEN);
    EXPECT_EQ(a.dxTexture, nullptr);
    EXPECT_EQ(b.dxTexture, nullptr);
    EXPECT_EQ(memory - residentTextureBytes, 2 * 256 * 256 * 4);
    engine->changeQOVmode(Qov::MODE_OK);
    a.apply();
    EXPECT_NE(a.dxTexture, nullptr);
    EXPECT_EQ(b.dxTexture, nullptr);
}

TEST_F(RenderEngineTest, ArcQuadKeepsTheStartOfTheFrame) {
    Texture texture(100, 20, 0);
    ArcQuad arc;
    arc.texture = &texture;
    arc.segments = 4;
    arc.setupStrip();
    engine->frameCounter = 10;
    arc.setBend(0.5f);
    engine->frameCounter = 11;
    arc.setBend(1.0f);
    arc.setBend(1.5f); // a second change in the same frame keeps the saved values
    EXPECT_FLOAT_EQ(arc.previousBend, 0.5f);
    EXPECT_FLOAT_EQ(arc.bend, 1.5f);
    // The previous shape maps points as the bend of 0.5 did.
    V3 warped, back;
    arc.warpPointPrevious(&warped, 10.0f, 3.0f, 0.0f);
    arc.unwarpPointPrevious(&back, warped.x, warped.y, 0.0f);
    EXPECT_NEAR(back.x, 10.0f, 1e-3);
    EXPECT_NEAR(back.y, 3.0f, 1e-3);
    // In a later frame the previous mapping is the current one.
    engine->frameCounter = 12;
    V3 now, previous;
    arc.unwarpPoint(&now, warped.x, warped.y, 0.0f);
    arc.unwarpPointPrevious(&previous, warped.x, warped.y, 0.0f);
    EXPECT_EQ(now.x, previous.x);
    EXPECT_EQ(now.y, previous.y);
}

TEST_F(RenderEngineTest, DebugOverlaysDrawExtraRangesAndCircles) {
    Texture texture(32, 32, 0);
    Renderable r;
    r.setSkin(texture.skins[0].get());
    r.color = 0x80FFFFFFu;
    engine->frameCounter = 3;

    recorder().commands.clear();
    engine->debugLevel = DEBUG_HIGHLIGHT | DEBUG_OUTLINE;
    r.render();
    auto d = draws();
    ASSERT_EQ(d.size(), 3u); // the quad, its white highlight, its outline
    EXPECT_EQ(d[1]->handle, 0u);
    EXPECT_EQ(d[1]->vertices[0].colour, 0x40FFFFFFu);
    EXPECT_EQ(d[2]->a, plat::D3DPT_LINESTRIP);
    EXPECT_EQ(engine->debugLevel, DEBUG_HIGHLIGHT | DEBUG_OUTLINE);
    EXPECT_EQ(r.pSkin->vertexBuffer.vertexArray[1].colour, 0x80FFFFFFu); // the saved colour put back

    recorder().commands.clear();
    engine->debugLevel = DEBUG_COLLISION_CIRCLE | DEBUG_BOUNDS_CIRCLE;
    r.render();
    d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1]->a, plat::D3DPT_LINELIST);
    EXPECT_EQ(d[1]->c, 32u); // 64 vertices, 32 dashes
    EXPECT_EQ(d[1]->vertices[0].colour, 0x40FF0000u);
    EXPECT_EQ(d[2]->c, 34u); // the bounds circle and the two strokes of the cross
    EXPECT_EQ(d[2]->vertices[64].colour, 0x80FFFFFFu);
    EXPECT_NEAR(d[2]->vertices[0].x, r.boundsCentre.x + r.boundsRadius, 1e-4);

    // Objects updated in this frame are highlighted while flag 0x80 is set.
    recorder().commands.clear();
    engine->debugLevel = DEBUG_MARK_UPDATED;
    r.updateVisuals();
    r.render();
    EXPECT_EQ(draws().size(), 2u);
    engine->frameCounter = 4;
    recorder().commands.clear();
    r.render();
    EXPECT_EQ(draws().size(), 1u);
    EXPECT_EQ(engine->debugLevel, DEBUG_MARK_UPDATED);
}

} // namespace
