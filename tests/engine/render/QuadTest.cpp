// Skins and quads on the recording device: fitting, mirroring and pixel-mapped coordinates,
// tapered strips, clipped reference quads, closed rings, arc quads (bend threshold, single
// rebuild, warp and unwarp) and the frame skin's vertex table.
#include <cmath>
#include <cstring>

#include "RenderFixture.h"
#include "render/ArcQuad.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/RefQuadSkin.h"
#include "render/Renderable.h"
#include "render/RingQuad.h"
#include "render/StripQuad.h"
#include "render/Texture.h"

namespace {

class QuadTest : public RenderFixture {
protected:
    QuadTest() { settings.bSimulate256x256TextureHW = false; }

    // An empty texture of exactly w x h art units.
    Texture* texture(int w, int h) {
        textures_.push_back(std::make_unique<Texture>(w, h, 0));
        return textures_.back().get();
    }
    // What the device buffer holds now.
    static std::vector<Vertex> deviceVertices(const VertexBuffer& buffer) {
        const std::vector<uint8_t>* bytes =
            recorder().vertexBufferBytes(plat::GraphicsRecorder::handleOf(buffer.dxVBuffer.get()));
        std::vector<Vertex> out;
        if (!bytes) return out;
        out.resize(bytes->size() / sizeof(Vertex));
        std::memcpy(out.data(), bytes->data(), out.size() * sizeof(Vertex));
        return out;
    }
    static size_t writesOf(const VertexBuffer& buffer) {
        size_t n = 0;
        const uint32_t handle = plat::GraphicsRecorder::handleOf(buffer.dxVBuffer.get());
        for (const plat::GfxCommand* c : recorder().commandsOf(plat::GfxCommand::Kind::VertexBufferWritten))
            n += c->handle == handle;
        return n;
    }

private:
    std::vector<std::unique_ptr<Texture>> textures_;
};

TEST_F(QuadTest, FitsMirrorsAndMapsPixels) {
    Quad quad;
    quad.texture = texture(64, 32);
    quad.u1 = 0.5f;
    quad.fitToTexture();
    EXPECT_FLOAT_EQ(quad.width, 32.0f);
    EXPECT_FLOAT_EQ(quad.height, 32.0f);
    const std::vector<Vertex> v = deviceVertices(quad.vertexBuffer);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, -16.0f);
    EXPECT_FLOAT_EQ(v[0].y, 16.0f);
    EXPECT_FLOAT_EQ(v[3].x, 16.0f);
    EXPECT_FLOAT_EQ(v[3].y, -16.0f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f);

    // Upside down: positive height, v runs from 1 at the top to 0 at the bottom.
    quad.u0 = 0.0f, quad.u1 = 1.0f, quad.v0 = 1.0f, quad.v1 = 0.0f;
    quad.fitToTexture();
    EXPECT_FLOAT_EQ(quad.height, 32.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertexArray[0].v, 1.0f);
    EXPECT_GT(quad.vertexBuffer.vertexArray[0].y, 0.0f);
    // Mirrored u: a negative width, whose vertices put u1 on the left, so the image shows
    // unmirrored.
    quad.u0 = 1.0f, quad.u1 = 0.0f, quad.v0 = 0.0f, quad.v1 = 1.0f;
    quad.fitToTexture();
    EXPECT_FLOAT_EQ(quad.width, -64.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertexArray[1].x, -32.0f);
    EXPECT_FLOAT_EQ(quad.vertexBuffer.vertexArray[1].u, 0.0f);

    // Pixel mapped: u follows x and v follows -y over the texture's art size.
    Quad mapped;
    mapped.texture = quad.texture;
    mapped.bPixelMapped = true;
    mapped.pixelOffset = V3(-32.0f, -16.0f, 0.0f);
    mapped.setSize(64.0f, 32.0f);
    EXPECT_FLOAT_EQ(mapped.vertexBuffer.vertexArray[0].u, 0.0f);
    EXPECT_FLOAT_EQ(mapped.vertexBuffer.vertexArray[0].v, 0.0f);
    EXPECT_FLOAT_EQ(mapped.vertexBuffer.vertexArray[3].u, 1.0f);
    EXPECT_FLOAT_EQ(mapped.vertexBuffer.vertexArray[3].v, 1.0f);
}

TEST_F(QuadTest, SourceRectangleGivesCoordinatesAndArtSize) {
    Quad quad;
    quad.texture = texture(128, 64);
    quad.setSourceRect(ImageRect{.left = 32, .top = 16, .bottom = 48, .right = 96});
    EXPECT_FLOAT_EQ(quad.u0, 0.25f);
    EXPECT_FLOAT_EQ(quad.v0, 0.25f);
    EXPECT_FLOAT_EQ(quad.u1, 0.75f);
    EXPECT_FLOAT_EQ(quad.v1, 0.75f);
    EXPECT_FLOAT_EQ(quad.width, 64.0f);
    EXPECT_FLOAT_EQ(quad.height, 32.0f);
}

TEST_F(QuadTest, StripTapersFromRightToLeft) {
    Quad source;
    source.texture = texture(64, 32);
    StripQuad strip(3);
    strip.copyTexture(&source);
    strip.setTaper(100.0f, 10.0f, 30.0f);
    EXPECT_FLOAT_EQ(strip.width, 100.0f);
    EXPECT_FLOAT_EQ(strip.height, 30.0f);
    const std::vector<Vertex> v = deviceVertices(strip.vertexBuffer);
    ASSERT_EQ(v.size(), 6u);
    const float xs[3] = {50.0f, 0.0f, -50.0f}, ys[3] = {15.0f, 10.0f, 5.0f}, us[3] = {1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v[2 * i].x, xs[i]);
        EXPECT_FLOAT_EQ(v[2 * i].y, ys[i]);
        EXPECT_FLOAT_EQ(v[2 * i + 1].y, -ys[i]);
        EXPECT_FLOAT_EQ(v[2 * i].u, us[i]);
        EXPECT_FLOAT_EQ(v[2 * i].v, 0.0f);
        EXPECT_FLOAT_EQ(v[2 * i + 1].v, 1.0f);
    }
}

TEST_F(QuadTest, ClippedReferenceQuads) {
    Quad reference;
    reference.texture = texture(100, 40);
    reference.fitToTexture();
    RefQuadSkin clip;
    clip.setSkinFromRefQuad(&reference);
    EXPECT_FLOAT_EQ(clip.origin.x, 50.0f); // middle of the right edge
    EXPECT_FLOAT_EQ(clip.origin.y, 0.0f);

    clip.clipHorizontal(0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[i].x, reference.vertexBuffer.vertexArray[i].x);
        EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[i].u, reference.vertexBuffer.vertexArray[i].u);
    }
    clip.clipHorizontal(25.0f, 500.0f); // the right cut is clamped to the whole width
    EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[0].x, -25.0f);
    EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[0].u, 0.25f);
    EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[1].x, -50.0f);
    clip.clipHorizontal(100.0f, 0.0f); // collapses onto the right edge
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(clip.vertexBuffer.vertexArray[i].x, 50.0f);

    clip.clipVertical(10.0f, 20.0f);
    const std::vector<Vertex> v = deviceVertices(clip.vertexBuffer);
    EXPECT_FLOAT_EQ(v[0].y, 10.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.25f);
    EXPECT_FLOAT_EQ(v[2].y, 0.0f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
}

TEST_F(QuadTest, RingClosesOnItsFirstPair) {
    Quad source;
    source.texture = texture(64, 32);
    RingQuad ring(8);
    ring.vertexBuffer.setVertexCount(2 * 8 + 2);
    ring.copyTexture(&source, 2.0f);
    ring.setRadii(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(ring.width, 40.0f);
    const std::vector<Vertex> v = deviceVertices(ring.vertexBuffer);
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].x, 10.0f);
    EXPECT_FLOAT_EQ(v[1].x, 20.0f);
    EXPECT_NEAR(v[4].y, 10.0f, 1e-5); // a quarter turn later
    EXPECT_EQ(v[16].x, v[0].x);
    EXPECT_EQ(v[16].y, v[0].y);
    EXPECT_EQ(v[17].x, v[1].x);
    EXPECT_FLOAT_EQ(v[16].u, 2.0f); // the texture wraps `factor` times
    EXPECT_FLOAT_EQ(v[8].u, 1.0f);
}

TEST_F(QuadTest, ArcQuadBendsAndMapsPointsBothWays) {
    ArcQuad arc;
    arc.texture = texture(100, 20);
    arc.segments = 5;
    arc.setupStrip();
    EXPECT_FLOAT_EQ(arc.halfWidth, 50.0f);
    EXPECT_FLOAT_EQ(arc.halfHeight, 10.0f);
    // Straight: segment 0 at the right end.
    EXPECT_FLOAT_EQ(arc.vertexBuffer.vertexArray[0].x, 50.0f);
    EXPECT_FLOAT_EQ(arc.vertexBuffer.vertexArray[9].x, -50.0f);

    const size_t writes = writesOf(arc.vertexBuffer);
    arc.setBend(0.0005f); // below the threshold: still straight, nothing rebuilt
    EXPECT_EQ(arc.bend, 0.0f);
    EXPECT_EQ(writesOf(arc.vertexBuffer), writes);
    arc.setBend(1.0f);
    arc.setBend(1.0f); // the same bend twice rebuilds once
    EXPECT_EQ(writesOf(arc.vertexBuffer), writes + 1);
    EXPECT_FLOAT_EQ(arc.radius, 100.0f);
    // The left end stays fixed and horizontal for every bend.
    EXPECT_NEAR(arc.vertexBuffer.vertexArray[8].x, -50.0f, 1e-4);
    EXPECT_NEAR(arc.vertexBuffer.vertexArray[8].y, 10.0f, 1e-4);
    EXPECT_NEAR(arc.vertexBuffer.vertexArray[9].y, -10.0f, 1e-4);

    for (float bend : {1.0f, -0.7f, 2.5f, -3.0f}) {
        arc.setBend(bend);
        for (float x : {-50.0f, -20.0f, 0.0f, 33.0f, 50.0f})
            for (float y : {-10.0f, 0.0f, 7.5f}) {
                V3 warped, back;
                arc.warpPoint(&warped, x, y, 0.0f);
                arc.unwarpPoint(&back, warped.x, warped.y, warped.z);
                EXPECT_NEAR(back.x, x, 2e-3) << bend << " " << x << "," << y;
                EXPECT_NEAR(back.y, y, 2e-3) << bend << " " << x << "," << y;
            }
        // The vertices lie where warpPoint puts the straight strip's corners.
        V3 corner;
        arc.warpPoint(&corner, 50.0f, 10.0f, 0.0f);
        EXPECT_NEAR(arc.vertexBuffer.vertexArray[0].x, corner.x, 1e-3);
        EXPECT_NEAR(arc.vertexBuffer.vertexArray[0].y, corner.y, 1e-3);
    }
    arc.setBend(0.0f);
    V3 same;
    arc.unwarpPoint(&same, 3.0f, 4.0f, 5.0f);
    EXPECT_EQ(same.z, 5.0f);
    EXPECT_EQ(same.x, 3.0f);
}

TEST_F(QuadTest, FrameSkinVertexTable) {
    Quad source;
    source.texture = texture(200, 100);
    source.setSourceRect(ImageRect{.left = 0, .top = 0, .bottom = 100, .right = 200});
    struct Row {
        int left, top, bottom, right;
        float xs[4], ys[4];
    };
    const Row rows[] = {
        {25, 25, 25, 25, {-100, -75, 75, 100}, {50, 25, -25, -50}},
        {25, 15, 25, 15, {-100, -75, 85, 100}, {50, 35, -25, -50}},
    };
    for (const Row& r : rows) {
        FrameSkin frame(&source);
        frame.setFrame(r.left, r.top, r.bottom, r.right);
        frame.setSize(200.0f, 100.0f);
        const std::vector<Vertex> v = deviceVertices(frame.vertexBuffer);
        ASSERT_EQ(v.size(), 24u);
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 4; ++c)
                for (int row = 0; row < 2; ++row) {
                    const Vertex& vertex = v[size_t(8 * k + 2 * c + row)];
                    EXPECT_FLOAT_EQ(vertex.x, r.xs[c]);
                    EXPECT_FLOAT_EQ(vertex.y, r.ys[k + row]);
                }
        // Inner texture coordinates follow the borders in image pixels.
        EXPECT_FLOAT_EQ(v[2].u, float(r.left) / 200.0f);
        EXPECT_FLOAT_EQ(v[4].u, float(200 - r.right) / 200.0f);
        EXPECT_FLOAT_EQ(v[8].v, float(r.top) / 100.0f);
        EXPECT_FLOAT_EQ(v[0].u, 0.0f);
        EXPECT_FLOAT_EQ(v[23].v, 1.0f);
    }

    FrameSkin frame(&source);
    frame.setFrame(10, 0, 0, 10);
    frame.setSize(300.0f, 0.0f); // no height: the source's
    EXPECT_FLOAT_EQ(frame.height, 100.0f);
    Renderable owner;
    recorder().commands.clear();
    frame.draw(&owner);
    const auto draws = recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u); // only the middle band
    EXPECT_EQ(draws[0]->b, 8u);
    EXPECT_EQ(draws[0]->c, 6u);
    frame.setFrame(10, 5, 0, 10);
    recorder().commands.clear();
    frame.draw(&owner);
    EXPECT_EQ(recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(), 3u);
}

TEST_F(QuadTest, SkinEdgesAndAnchors) {
    Skin skin;
    skin.width = 10.0f;
    skin.height = 4.0f;
    EXPECT_TRUE(skin.isPointInside(-5.0f, -2.0f, 99.0f));
    EXPECT_FALSE(skin.isPointInside(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(skin.isPointInside(0.0f, 2.0f, 0.0f));
    skin.centre = V3(1.0f, 2.0f, 3.0f);
    skin.getAnchorPoint(0);
    const V3 zero = skin.origin;
    skin.getAnchorPoint(5);
    EXPECT_EQ(skin.origin.x, zero.x);
    EXPECT_EQ(skin.origin.y, zero.y);
    skin.getAnchorPoint(1);
    EXPECT_FLOAT_EQ(skin.origin.x, -4.0f);
    EXPECT_FLOAT_EQ(skin.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(skin.origin.z, 3.0f);
    skin.getAnchorPoint(9);
    EXPECT_FLOAT_EQ(skin.origin.x, 6.0f);
    EXPECT_FLOAT_EQ(skin.origin.y, 4.0f);
}

} // namespace
