// New video settings through the engine's frame: the request waits for the end of the
// frame, the engine walks down to FROZEN, the device is reset there with the new settings
// and the engine comes back to OK; device resources live through it.
#include "GraphicsTestFixture.h"

namespace {

class GraphicsFrameTest : public GraphicsTestFixture {};

using Kind = plat::GfxCommand::Kind;

} // namespace

TEST_F(GraphicsFrameTest, SwitchingBetweenFullScreenAndWindowedWalksTheFrozenPath) {
    scriptModes({{800, 480}, {1024, 768}});
    recorder().workArea = plat::GfxRect{0, 0, 1920, 1040};
    start("videoModeWidth=800\r\nvideoModeHeight=480\r\n");
    QovGraphics& g = graphics();
    std::unique_ptr<plat::GraphicsTexture> texture;
    ASSERT_EQ(g.dxDevice->createTexture(4, 4, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, texture),
              plat::D3D_OK);
    const uint32_t handle = plat::GraphicsRecorder::handleOf(texture.get());

    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "to full screen" : "to windowed");
        recorder().commands.clear();
        qov->frame(nullptr);
        g.changePresentationParameters(1024, 768, fullScreen, true, true, false);
        EXPECT_TRUE(recorder().commandsOf(Kind::Reset).empty()); // nothing before the frame ends
        qov->frame(nullptr);                                     // ends in FROZEN
        EXPECT_EQ(qov->qovMode, Qov::MODE_FROZEN);
        qov->frame(nullptr); // resets and steps to PAUSED
        qov->frame(nullptr); // back to OK
        EXPECT_EQ(qov->qovMode, Qov::MODE_OK);
        const auto resets = recorder().commandsOf(Kind::Reset);
        ASSERT_EQ(resets.size(), 1u);
        EXPECT_EQ(resets[0]->parameters.Windowed, !fullScreen);
        EXPECT_EQ(g.bFullScreen, fullScreen);
        EXPECT_NE(recorder().texturePixels(handle), nullptr);
        // The reset put the states back to Direct3D's defaults; the engine's are set again.
        EXPECT_EQ(recorder().renderState(plat::D3DRS_ALPHABLENDENABLE), 1u);
    }
    EXPECT_EQ(g.backBufferWidth, 1024);
}
