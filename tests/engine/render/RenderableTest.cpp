// Renderables and vertex buffers on the recording device: the transform chain, bounds,
// culling at the view's edges, strict collision, point mapping and its fatal cases, the
// recorded draw (colour stages, texture factor, blending around opaque textures) and the
// primitive counts.
#include <cmath>
#include <numbers>

#include "RenderFixture.h"
#include "camera/Camera.h"
#include "property/PropertyContainer.h"
#include "render/DrawFunctions.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"
#include "wire/Packet.h"

namespace {

using Kind = plat::GfxCommand::Kind;

// A plain skin of w x h (its size corner gives the bounding radius).
std::unique_ptr<Skin> boxSkin(float w, float h) {
    auto skin = std::make_unique<Skin>();
    skin->width = w;
    skin->height = h;
    return skin;
}

void expectNear(const V3& got, float x, float y, float z) {
    EXPECT_NEAR(got.x, x, 1e-4);
    EXPECT_NEAR(got.y, y, 1e-4);
    EXPECT_NEAR(got.z, z, 1e-4);
}

class RenderableTest : public RenderFixture {};

TEST_F(RenderableTest, PlainTransformIsPositionMinusOrigin) {
    Renderable r;
    r.updateVisuals();
    EXPECT_EQ(r.boundsRadius, 0.0f);
    expectNear(r.boundsCentre, 0, 0, 0);
    EXPECT_FALSE(r.isPointInside(0, 0, 0));

    auto skin = boxSkin(20, 10);
    skin->origin = V3(2, 3, 0);
    r.setSkin(skin.get());
    r.setPosition(10, 20, 5);
    Matrix4 expected = Matrix4::identity();
    expected.m[3][0] = 8, expected.m[3][1] = 17, expected.m[3][2] = 5;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(r.xform.m[i][j], expected.m[i][j]) << i << j;
    expectNear(r.boundsCentre, 8, 17, 5);
    EXPECT_NEAR(r.boundsRadius, std::sqrt(125.0f), 1e-4);

    // The same skin again recomputes nothing; a null skin in setup keeps the skin.
    skin->origin = V3(0, 0, 0);
    r.setSkin(skin.get());
    EXPECT_FLOAT_EQ(r.xform.m[3][0], 8.0f);
    r.setup(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(r.pSkin, skin.get());
    EXPECT_FLOAT_EQ(r.xform.m[3][0], 10.0f);
}

TEST_F(RenderableTest, TransformChainOrder) {
    Renderable r;
    r.bHasInvXform = true;
    Matrix4 pre, post;
    matrixScaling(pre, 2, 2, 2);
    matrixTranslation(post, 100, 0, 0);
    const V3 position(10, 20, 0), rotation(0, 0, std::numbers::pi_v<float> / 2), scale(2, 1, 1);
    r.setup(nullptr, &position, &rotation, &scale, &pre, &post);
    r.setPostScale(1, 3, 1);
    // (1,0,0): x2 by the pre matrix, x2 by scale, turned onto +y by the roll, x3 by the
    // post-scale, moved by the position and the post matrix.
    V3 world;
    r.local2world(&world, 1, 0, 0);
    expectNear(world, 110, 32, 0);
    V3 back;
    r.world2local(&back, world.x, world.y, world.z);
    expectNear(back, 1, 0, 0);

    // Set back to the identity, a matrix no longer applies; set again, it applies anew.
    const Matrix4 identity = Matrix4::identity();
    r.setPreXform(&identity);
    r.setPostXform(&identity);
    r.local2world(&world, 1, 0, 0);
    expectNear(world, 10, 26, 0);
    r.setPostXform(&post);
    r.local2world(&world, 1, 0, 0);
    expectNear(world, 110, 26, 0);
    r.setup(nullptr, nullptr, nullptr, nullptr, &pre, &identity);
    r.local2world(&world, 1, 0, 0);
    expectNear(world, 10, 32, 0);

    // Yaw turns about y, pitch about x: a yaw of a quarter turn sends +x to -z.
    Renderable yaw;
    const V3 turn(0, std::numbers::pi_v<float> / 2, 0);
    yaw.setup(nullptr, nullptr, &turn, nullptr, nullptr, nullptr);
    yaw.local2world(&world, 1, 0, 0);
    expectNear(world, 0, 0, -1);
}

TEST_F(RenderableTest, ScaleModesUseTheDeviceFigures) {
    settings.renderScale[0] = 0.625f, settings.renderScale[1] = 0.5f, settings.renderScale[2] = 0.5f;
    settings.screenAspect = 0.6f, settings.viewportAspect = 0.75f;
    Renderable r;
    r.scaleMode = 2;
    r.updateVisuals();
    EXPECT_FLOAT_EQ(r.xform.m[0][0], 0.625f);
    EXPECT_FLOAT_EQ(r.xform.m[1][1], 0.5f);
    r.scaleMode = 1;
    r.updateVisuals();
    EXPECT_FLOAT_EQ(r.xform.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(r.xform.m[1][1], 0.8f);
}

TEST_F(RenderableTest, FatalCasesOfTheInverseAndTheBounds) {
    Renderable r;
    V3 out;
    try {
        r.world2local(&out, 0, 0, 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "bHasInvXform");
    }
    EXPECT_FALSE(r.isMouseInside());
    r.bHasInvXform = true;
    EXPECT_FATAL(r.setScale(0, 1, 1), u"Matrix inversion failed.");

    Renderable skipped, other;
    skipped.bSkipVisibility = true;
    EXPECT_THROW(skipped.isPointInsideBounds(0, 0, 0, 1), FatalThrown);
    EXPECT_THROW(skipped.isPointInsideCollisionBounds(0, 0, 0), FatalThrown);
    try {
        other.collide(&skipped);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "!bSkipVisibility && !other->bSkipVisibility");
    }
}

TEST_F(RenderableTest, BoundsAndCollisionAreStrict) {
    auto skin = boxSkin(6, 8); // radius 5
    Renderable a, b;
    a.setSkin(skin.get());
    b.setSkin(skin.get());
    b.setPosition(10, 0, 0);
    EXPECT_NEAR(a.boundsRadius, 5.0f, 1e-6);
    EXPECT_FALSE(a.collide(&b)); // exactly r1 + r2 apart
    b.setPosition(9.99f, 0, 0);
    EXPECT_TRUE(a.collide(&b));
    b.collisionSensitivity = 0.5f;
    EXPECT_FALSE(a.collide(&b));

    EXPECT_FALSE(a.isPointInsideBounds(5, 0, 0, 1));
    EXPECT_TRUE(a.isPointInsideBounds(4.99f, 0, 0, 1));
    EXPECT_TRUE(a.isPointInsideBounds(9, 0, 0, 2));
    a.collisionSensitivity = 0.5f;
    EXPECT_FALSE(a.isPointInsideCollisionBounds(2.5f, 0, 0));
    EXPECT_TRUE(a.isPointInsideCollisionBounds(2.4f, 0, 0));

    // The skin's own rectangle decides the point test, in local space.
    a.bHasInvXform = true;
    a.setPosition(100, 0, 0);
    EXPECT_TRUE(a.isPointInside(97, -4, 0));
    EXPECT_FALSE(a.isPointInside(103, 0, 0));
}

TEST_F(RenderableTest, CullingCountsTheEdgeAsVisible) {
    Camera camera;
    camera.viewEye = V3(0, 0, -400);
    camera.viewTarget = V3(0, 0, 0);
    camera.aspectRatio = 0.6f;
    render_device::publishCamera(&camera);
    auto skin = boxSkin(6, 8); // radius 5
    Renderable r;
    r.setSkin(skin.get());
    struct Row {
        float x, y, z;
        bool visible;
    };
    const Row rows[] = {
        {405, 0, 0, true},   {405.5f, 0, 0, false}, {-405, 0, 0, true}, {-406, 0, 0, false},
        {0, 245, 0, true},   {0, 246, 0, false},    {0, -245, 0, true}, {0, -245.5f, 0, false},
        {805, 0, 400, true}, {806, 0, 400, false},  {0, 0, -400, true}, {20, 0, -800, false},
    };
    for (const Row& row : rows) {
        r.setPosition(row.x, row.y, row.z);
        r.updateVisibility();
        EXPECT_EQ(r.bVisible, row.visible) << row.x << "," << row.y << "," << row.z;
    }
    r.bSkipVisibility = true;
    r.updateVisibility();
    EXPECT_TRUE(r.bVisible);
}

TEST_F(RenderableTest, RenderRecordsStagesFactorAndBlending) {
    settings.bSimulate256x256TextureHW = false;
    Texture texture(32, 32, 0);
    texture.bHasAlpha = false;
    Renderable r;
    r.setSkin(texture.skins[0].get());
    r.setPosition(5, 6, 0);
    r.color = 0x80FF0000u;
    recorder().commands.clear();
    r.render();
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_MODULATE);
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_ALPHAOP), plat::D3DTOP_MODULATE);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_TEXTUREFACTOR), 0x80FF0000u);
    const auto transforms = recorder().commandsOf(Kind::SetTransform);
    ASSERT_FALSE(transforms.empty());
    EXPECT_EQ(transforms.back()->a, plat::D3DTS_WORLD);
    EXPECT_FLOAT_EQ(transforms.back()->matrix[12], 5.0f);
    const auto draws = recorder().commandsOf(Kind::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->a, plat::D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(draws[0]->c, 2u);
    EXPECT_EQ(draws[0]->handle, plat::GraphicsRecorder::handleOf(texture.dxTexture.get()));
    // Blending off for the opaque texture's draw only.
    std::vector<uint32_t> blend;
    for (const plat::GfxCommand* c : recorder().commandsOf(Kind::SetRenderState))
        if (c->a == plat::D3DRS_ALPHABLENDENABLE) blend.push_back(c->b);
    EXPECT_EQ(blend, (std::vector<uint32_t>{0, 1}));

    r.color = 0xFFFFFFFFu;
    r.render();
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_SELECTARG1);
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_ALPHAOP), plat::D3DTOP_SELECTARG1);

    settings.bAlphaMaskPass = true; // the screenshot's alpha pass leaves colours alone
    r.color = 0x20202020u;
    r.render();
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_SELECTARG1);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_TEXTUREFACTOR), 0xFFFFFFFFu);

    recorder().commands.clear();
    r.bHidden = true;
    r.render();
    EXPECT_TRUE(recorder().commands.empty());
}

TEST_F(RenderableTest, OwnedSkinGoesWithItsObjectAndIsNoProperty) {
    Renderable owner;
    owner.bOwnsSkin = true;
    owner.setSkin(new Skin());
    const int before = objects.count();
    {
        const std::unique_ptr<PropertyContainer> owned = owner.getProperties();
        bool hasSkin = false;
        for (BasicLink* l = owned->firstChild; l; l = l->next) hasSkin |= static_cast<Property*>(l)->name == u"pSkin";
        EXPECT_FALSE(hasSkin);
    }

    Renderable* temporary = new Renderable();
    temporary->bOwnsSkin = true;
    temporary->setSkin(new Skin());
    delete temporary;
    EXPECT_EQ(objects.count(), before);

    Renderable sharer;
    const std::unique_ptr<PropertyContainer> shared = sharer.getProperties();
    std::vector<std::u16string> names;
    for (BasicLink* l = shared->firstChild; l; l = l->next) names.push_back(static_cast<Property*>(l)->name);
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names[names.size() - 6], u"collisionSensitivity");
    EXPECT_EQ(names[names.size() - 2], u"color");
    EXPECT_EQ(names.back(), u"pSkin");
}

TEST_F(RenderableTest, ReadingFromAPacketRecomputesTheTransform) {
    Renderable source;
    source.setPosition(7, 8, 9);
    Packet packet;
    source.netSerialize(&packet);
    packet.rewindToRead();
    Renderable copy;
    copy.netSerialize(&packet);
    EXPECT_FALSE(packet.hasError());
    EXPECT_FLOAT_EQ(copy.xform.m[3][0], 7.0f);
    EXPECT_FLOAT_EQ(copy.xform.m[3][2], 9.0f);
}

// netSerialize keeps the object's descriptor tree: later calls write the members' current
// values, and a change of skin ownership (which decides whether the skin is described)
// rebuilds it.
TEST_F(RenderableTest, TheKeptDescriptorTreeWritesCurrentValuesAndFollowsSkinOwnership) {
    const auto bytesOf = [](Renderable& r) {
        Packet packet;
        r.netSerialize(&packet);
        return std::vector<uint8_t>(packet.data(), packet.data() + packet.size());
    };
    Renderable kept;
    const std::vector<uint8_t> withSkinReference = bytesOf(kept);
    kept.setPosition(3, 4, 5);
    kept.bOwnsSkin = true;
    const std::vector<uint8_t> afterChange = bytesOf(kept);

    Renderable fresh;
    fresh.bOwnsSkin = true;
    fresh.setPosition(3, 4, 5);
    EXPECT_EQ(afterChange, bytesOf(fresh));
    EXPECT_NE(afterChange.size(), withSkinReference.size());
    kept.bOwnsSkin = false;
    EXPECT_EQ(bytesOf(kept).size(), withSkinReference.size());
}

TEST_F(RenderableTest, PrimitiveCountsAndRanges) {
    struct Row {
        int32_t type, n, primitives;
        uint32_t d3dType;
    };
    const Row rows[] = {{0, 5, 5, plat::D3DPT_POINTLIST},     {1, 5, 2, plat::D3DPT_LINELIST},
                        {2, 5, 4, plat::D3DPT_LINESTRIP},     {3, 7, 2, plat::D3DPT_TRIANGLELIST},
                        {4, 7, 5, plat::D3DPT_TRIANGLESTRIP}, {5, 7, 5, plat::D3DPT_TRIANGLEFAN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(VertexBuffer::primitiveCount(row.type, row.n), row.primitives);
        VertexBuffer buffer(row.n);
        for (int i = 0; i < row.n; ++i) buffer.vertexArray[i] = Vertex{float(i), 0, 0, 0xFF00FF00u, 0, 0};
        buffer.upload();
        recorder().commands.clear();
        buffer.draw(nullptr, row.type, 0, -1);
        const auto draws = recorder().commandsOf(Kind::DrawPrimitive);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->a, row.d3dType);
        EXPECT_EQ(draws[0]->c, uint32_t(row.primitives));
        EXPECT_EQ(recorder().renderState(plat::D3DRS_TEXTUREFACTOR), 0xFF00FF00u);
        EXPECT_EQ(recorder().commandsOf(Kind::SetTexture).back()->handle, 0u);
    }
    EXPECT_FATAL(VertexBuffer::primitiveCount(6, 3), u"Unknown primitive type 6");

    VertexBuffer buffer(8);
    buffer.upload();
    recorder().commands.clear();
    buffer.draw(nullptr, PRIMITIVE_LINESTRIP, 2, -1);
    const auto draws = recorder().commandsOf(Kind::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->b, 2u);
    EXPECT_EQ(draws[0]->vertices.size(), 6u);

    const plat::GraphicsVertexBuffer* device = buffer.dxVBuffer.get();
    buffer.setVertexCount(8);
    EXPECT_EQ(buffer.dxVBuffer.get(), device);
    buffer.setVertexCount(0);
    EXPECT_EQ(buffer.dxVBuffer, nullptr);
    EXPECT_EQ(buffer.vertexArray, nullptr);
    recorder().commands.clear();
    buffer.draw(nullptr, PRIMITIVE_LINESTRIP, 0, -1);
    EXPECT_TRUE(recorder().commands.empty());
}

TEST_F(RenderableTest, FailedDeviceBufferIsFatalAndFailedLockIsSkipped) {
    recorder().createVertexBufferResult = plat::D3DERR_OUTOFVIDEOMEMORY;
    try {
        VertexBuffer buffer(4);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "D3DERR_OUTOFVIDEOMEMORY (0x8876017c)");
    }
    recorder().createVertexBufferResult = plat::D3D_OK;
    VertexBuffer buffer(4);
    recorder().lockResult = plat::D3DERR_INVALIDCALL;
    recorder().commands.clear();
    buffer.upload();
    EXPECT_TRUE(recorder().commandsOf(Kind::VertexBufferWritten).empty());
    recorder().lockResult = plat::D3D_OK;
}

} // namespace

namespace {

TEST_F(RenderableTest, DrawingHelpersUseIdentityAndNoTexture) {
    recorder().commands.clear();
    drawFilledRect(DrawRect{-10, 5, 10, -5}, 0xFF112233u);
    drawRectOutline(DrawRect{-10, 5, 10, -5}, 0xFF112233u);
    drawLine(DrawSegment{0, 0, 3, 4}, 0xFFABCDEFu, 0);
    const auto draws = recorder().commandsOf(Kind::DrawPrimitive);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->a, plat::D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(draws[0]->vertices[3].x, 10.0f);
    EXPECT_EQ(draws[0]->vertices[3].y, -5.0f);
    EXPECT_EQ(draws[1]->vertices.size(), 5u);
    EXPECT_EQ(draws[1]->vertices[4].x, -10.0f);
    EXPECT_EQ(draws[2]->vertices[1].colour, 0xFFABCDEFu);
    for (const plat::GfxCommand* d : draws) EXPECT_EQ(d->handle, 0u);
    EXPECT_FLOAT_EQ(recorder().commandsOf(Kind::SetTransform).back()->matrix[12], 0.0f);
}

} // namespace
