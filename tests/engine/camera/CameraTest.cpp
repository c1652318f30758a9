// The screens' camera: the mappings between virtual screen and world at any depth, the view
// rectangle, the pixel snap with texel alignment, and the transforms it hands the device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FatalTrap.h"
#include "ObjectFixture.h"
#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
#include "math/Matrix4.h"
#include "plat/GraphicsEnums.h"

namespace {

// A display published for one test that records the transforms it is given.
struct RecordingDisplay : CameraDisplay {
    struct Call {
        uint32_t state;
        Matrix4 matrix;
    };
    std::vector<Call> calls;
    void setTransform(uint32_t transformState, const Matrix4& matrix) override {
        calls.push_back({transformState, matrix});
    }
};

struct CameraTest : ::testing::Test {
    ScopedObjectList objects;
    RecordingDisplay display;
    CameraTest() { CameraDisplay::setCurrent(&display); }
    ~CameraTest() override { CameraDisplay::setCurrent(nullptr); }
};

void expectV3(const V3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// For results that cancel large terms: 0.6 has no exact float, so d x aspect leaves a rounding
// residue of a few 1e-5 where the exact result is 0.
void expectV3Near(const V3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
}

} // namespace

TEST_F(CameraTest, NewCameraShowsOneUnitPerScreenUnitOnPlaneZero) {
    Camera camera;
    expectV3(camera.position, 0.0f, 0.0f, -400.0f);
    expectV3(camera.target, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(camera.aspectRatio, 0.6f);
    EXPECT_EQ(camera.roll, 0.0f);
    EXPECT_TRUE(camera.bPixelSnap);

    expectV3(camera.worldToScreen(0.0f, 0.0f, 0.0f), 400.0f, 240.0f, 0.0f);
    const struct {
        float sx, sy, z;
        float wx, wy;
    } mappings[] = {
        {0.0f, 0.0f, 0.0f, -400.0f, -240.0f},
        {800.0f, 480.0f, 0.0f, 400.0f, 240.0f},
        // Twice the distance from the eye: twice the scale, about the screen's (0, 0) corner.
        {400.0f, 240.0f, 400.0f, 400.0f, 240.0f},
        {0.0f, 0.0f, 400.0f, -400.0f, -240.0f},
    };
    for (const auto& m : mappings) {
        const V3 world = camera.screenToWorld(m.sx, m.sy, m.z);
        expectV3(world, m.wx, m.wy, m.z);
        expectV3(camera.worldToScreen(world.x, world.y, world.z), m.sx, m.sy, m.z);
    }

    float rect[4];
    EXPECT_EQ(camera.getViewRect(rect, 0.0f), rect);
    EXPECT_FLOAT_EQ(rect[0], -400.0f);
    EXPECT_FLOAT_EQ(rect[1], 240.0f);
    EXPECT_FLOAT_EQ(rect[2], 400.0f);
    EXPECT_FLOAT_EQ(rect[3], -240.0f);
    camera.getViewRect(rect, 400.0f);
    EXPECT_FLOAT_EQ(rect[0], -800.0f);
    EXPECT_FLOAT_EQ(rect[1], 480.0f);
    EXPECT_FLOAT_EQ(rect[2], 800.0f);
    EXPECT_FLOAT_EQ(rect[3], -480.0f);

    // At the eye's depth the mapping divides by zero, as designed.
    EXPECT_TRUE(std::isinf(camera.worldToScreen(1.0f, 1.0f, -400.0f).x));
}

TEST_F(CameraTest, CameraFartherBackShowsTheDoubledViewOfTheSameCentre) {
    Camera camera;
    camera.position.z = -800.0f;
    camera.tick(0.0, 0.0);
    expectV3Near(camera.screenToWorld(400.0f, 240.0f, 0.0f), 0.0f, 0.0f, 0.0f);
    expectV3(camera.screenToWorld(0.0f, 0.0f, 0.0f), -800.0f, -480.0f, 0.0f);

    // A moved target moves the whole mapping with it.
    camera.position = V3(100.0f, 50.0f, -400.0f);
    camera.target = V3(100.0f, 50.0f, 0.0f);
    camera.tick(0.0, 0.0);
    expectV3Near(camera.screenToWorld(400.0f, 240.0f, 0.0f), 100.0f, 50.0f, 0.0f);
}

TEST_F(CameraTest, PixelSnapCutsTowardZeroThenAddsTheTexelAlignment) {
    display.viewportWidth = 1600;
    display.viewportHeight = 960; // half a virtual unit per pixel: offsets 0.25 and -0.25
    Camera camera;
    camera.position = V3(10.7f, -3.7f, -400.0f);
    camera.target = V3(-2.5f, 7.9f, 3.0f);
    camera.tick(0.0, 0.0);
    expectV3(camera.viewEye, 10.25f, -3.25f, -400.0f);
    expectV3(camera.viewTarget, -1.75f, 6.75f, 3.0f);

    camera.bPixelSnap = false;
    camera.tick(0.0, 0.0);
    expectV3(camera.viewEye, 10.95f, -3.95f, -400.0f);
    expectV3(camera.viewTarget, -2.25f, 7.65f, 3.0f);

    // The configured alignment, scaled by the viewport.
    display.texelAlignmentX = 0.0f;
    display.texelAlignmentY = 1.0f;
    display.viewportWidth = 400;
    display.viewportHeight = 240;
    camera.tick(0.0, 0.0);
    expectV3(camera.viewEye, 10.7f, -1.7f, -400.0f);
}

TEST_F(CameraTest, RenderSetsProjectionThenViewAndDrawsNothing) {
    Camera camera;
    camera.addChild(new QovBase); // children are not rendered: nothing to observe but no crash
    camera.render();
    ASSERT_EQ(display.calls.size(), 2u);
    EXPECT_EQ(display.calls[0].state, plat::D3DTS_PROJECTION);
    EXPECT_EQ(display.calls[1].state, plat::D3DTS_VIEW);

    Matrix4 projection;
    matrixPerspectiveLH(projection, 2.0f, 1.2f, 1.0f, 1048576.0f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(display.calls[0].matrix.m[r][c], projection.m[r][c]);

    // The view looks from the aligned eye (0.5, -0.5, -400) straight along +z.
    const Matrix4& view = display.calls[1].matrix;
    V3 p;
    v3TransformCoord(p, V3(0.5f, -0.5f, 0.0f), view);
    expectV3(p, 0.0f, 0.0f, 400.0f);

    // Rolled a quarter turn, world +x points up on the screen.
    display.calls.clear();
    camera.roll = 1.5707964f;
    camera.render();
    v3TransformNormal(p, V3(1.0f, 0.0f, 0.0f), display.calls[1].matrix);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

TEST_F(CameraTest, CreatedByClassWithTheDisplayOfItsTime) {
    display.screenAspect = 0.75f;
    EXPECT_EQ(Camera::classRecord.getName(), u"Camera");
    EXPECT_EQ(Camera::classRecord.pParent, &QovBase::classRecord);
    std::unique_ptr<QovBase> made(static_cast<QovBase*>(Camera::classRecord.factory()));
    auto* camera = dynamic_cast<Camera*>(made.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->aspectRatio, 0.75f); // taken once, at construction
    display.screenAspect = 0.5f;
    camera->tick(0.0, 0.0);
    EXPECT_EQ(camera->aspectRatio, 0.75f);
    expectV3(camera->viewTarget, 0.5f, -0.5f, 0.0f); // derived at construction, before any tick
}

TEST(CameraDisplay, DefaultsWhenNoneIsPublished) {
    CameraDisplay::setCurrent(nullptr);
    const CameraDisplay& d = CameraDisplay::current();
    EXPECT_EQ(d.screenWidth, 800);
    EXPECT_EQ(d.screenHeight, 480);
    EXPECT_EQ(d.screenAspect, 0.6f);
    EXPECT_EQ(d.texelAlignmentX, 0.5f);
    EXPECT_EQ(d.texelAlignmentY, -0.5f);
}
