// The blending camera: no moves, chained moves collapsing, a waiting move counted as the
// previous one, jumps cancelling moves, the roll shake, and an eye never snapped.
#include <gtest/gtest.h>

#include <cmath>

#include "FatalTrap.h"
#include "camera/BlendingCamera.h"
#include "camera/CameraDisplay.h"
#include "camera/EasingCamera.h"
#include "screen/ContextBlender.h"

namespace {

EasingCamera* addMove(BlendingCamera& camera, float x, float y, float z, double duration, double delay = 0.0) {
    auto* move = new EasingCamera(x, y, z);
    move->curveType = 1; // linear, so positions are easy to compute
    move->duration = duration;
    move->delay = delay;
    camera.addChild(move);
    return move;
}

void expectAt(const BlendingCamera& camera, float x, float y, float z) {
    EXPECT_NEAR(camera.position.x, x, 1e-3f);
    EXPECT_NEAR(camera.position.y, y, 1e-3f);
    EXPECT_NEAR(camera.position.z, z, 1e-3f);
    EXPECT_NEAR(camera.target.x, x, 1e-3f);
    EXPECT_NEAR(camera.target.y, y, 1e-3f);
}

TEST(BlendingCameraTest, WithoutMovesTheCameraStaysAtItsBase) {
    BlendingCamera camera;
    const V3 base = camera.basePosition;
    EXPECT_EQ(base.z, -400.0f);
    for (int i = 0; i < 5; ++i) camera.update(double(i), 0.5);
    expectAt(camera, base.x, base.y, base.z);
}

TEST(BlendingCameraTest, TwoMovesCollapseFromTheFront) {
    BlendingCamera camera;
    camera.setPosition(0, 0, -400);
    EasingCamera* a = addMove(camera, 100, 0, -400, 1.0);
    addMove(camera, 100, 50, -400, 2.0);
    camera.update(0.0, 0.5);
    // Half way to A (50, 0); from there a quarter of the way to B.
    expectAt(camera, 50 + 0.25f * 50, 0.25f * 50, -400);
    camera.update(0.0, 0.5);
    EXPECT_EQ(camera.countChildren(), 2); // A finished, B not yet: A still leads
    expectAt(camera, 100, 25, -400);
    EXPECT_EQ(a->progress, 1.0f);
    camera.update(0.0, 1.0);
    EXPECT_EQ(camera.countChildren(), 1); // B finished: A is dropped
    expectAt(camera, 100, 50, -400);
    camera.update(0.0, 1.0);
    expectAt(camera, 100, 50, -400);
}

TEST(BlendingCameraTest, AWaitingMoveCountsAsThePreviousOne) {
    BlendingCamera camera;
    camera.setPosition(0, 0, -400);
    EasingCamera* waiting = addMove(camera, 500, 500, -400, 1.0, 10.0);
    addMove(camera, 0, 80, -400, 1.0);
    camera.update(0.0, 0.5);
    EXPECT_EQ(waiting->delay, 9.5);
    expectAt(camera, 0, 40, -400);
    camera.update(0.0, 0.5);
    EXPECT_EQ(camera.countChildren(), 1); // the waiting move was the previous one
    expectAt(camera, 0, 80, -400);
}

TEST(BlendingCameraTest, SettingThePositionCancelsMoves) {
    BlendingCamera camera;
    addMove(camera, 100, 0, -400, 1.0);
    addMove(camera, 200, 0, -400, 1.0);
    camera.update(0.0, 0.25);
    camera.setPosition(-30, 10, -300);
    EXPECT_EQ(camera.countChildren(), 0);
    expectAt(camera, -30, 10, -300);
    camera.update(0.0, 1.0);
    expectAt(camera, -30, 10, -300);
}

TEST(BlendingCameraTest, TheShakeDecaysAndTheEyeIsNeverSnapped) {
    BlendingCamera camera;
    camera.setPosition(10.7f, -3.2f, -400);
    camera.shakeAmplitude = 0.01;
    camera.shakeDuration = 1.0;
    camera.shakeTime = 0.0;
    camera.update(0.0, 0.125);
    EXPECT_NEAR(camera.roll, std::cos(0.125 * 32) * 0.875 * 0.01, 1e-7);
    camera.update(0.0, 0.5);
    EXPECT_NEAR(camera.roll, std::cos(0.625 * 32) * 0.375 * 0.01, 1e-7);
    camera.update(0.0, 1.0);
    EXPECT_EQ(camera.shakeTime, 1.0);
    EXPECT_EQ(camera.roll, 0.0f);
    camera.update(0.0, 1.0);
    EXPECT_EQ(camera.roll, 0.0f);

    // The texel alignment moves eye and look-at point; whole units are not forced.
    const CameraDisplay& display = CameraDisplay::current();
    EXPECT_FLOAT_EQ(camera.viewEye.x, 10.7f + display.texelAlignmentX);
    EXPECT_FLOAT_EQ(camera.viewEye.y, -3.2f + display.texelAlignmentY);
    EXPECT_FLOAT_EQ(camera.viewTarget.x, 10.7f + display.texelAlignmentX);
}

TEST(BlendingCameraTest, BlenderScreensUseABlendingCamera) {
    ContextBlender screen;
    EXPECT_EQ(testUtf8(screen.getRuntimeClass()->name), "ContextBlender");
    ASSERT_NE(dynamic_cast<BlendingCamera*>(screen.camera), nullptr);
    EXPECT_EQ(screen.blendingCamera(), screen.camera);
    auto* made = static_cast<QovBase*>(ContextBlender::classRecord.factory());
    EXPECT_NE(dynamic_cast<ContextBlender*>(made), nullptr);
    made->destroy();
}

} // namespace
