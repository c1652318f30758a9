// Creation from the configuration, failures of creation, new video settings, device reset,
// the frame's viewport and bars, the global render states and presentation.
#include "GraphicsTestFixture.h"
#include "core/ErrorManager.h"
#include "util/CommandLine.h"

namespace {

class GraphicsDeviceTest : public GraphicsTestFixture {};

using Kind = plat::GfxCommand::Kind;

std::string windowed(int width) { return "videoModeWidth=" + std::to_string(width) + "\r\nbFullScreen=No\r\n"; }

} // namespace

TEST_F(GraphicsDeviceTest, AFreshConfigurationGainsEveryKeyAndSafeModePersists) {
    commandLineArguments = {u"-safe"};
    start();
    EXPECT_FALSE(graphics().bFullScreen);
    EXPECT_EQ(graphics().videoModeWidth, 800);
    EXPECT_EQ(graphics().screenAspect, 0.6f);
    EXPECT_EQ(recorder().createFlags, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    stop();
    const std::string config = env.dataFile("RaxVesperil.cfg");
    for (const char* line :
         {"videoModeWidth=800\r\n", "videoModeHeight=600\r\n", "texelAlignment.x=0.50000000\r\n",
          "texelAlignment.y=-0.50000000\r\n", "texelAlignment.z=0.00000000\r\n", "bFullScreen=No\r\n",
          "bBilinearFilter=Yes\r\n", "bUseHardwareTL=Yes\r\n", "bUseVSync=No\r\n", "bEnableFontCache=Yes\r\n",
          "bSimulate256x256TextureHW=Yes\r\n", "bAllowLetterbox=Yes\r\n"})
        EXPECT_NE(config.find(line), std::string::npos) << line;
}

TEST_F(GraphicsDeviceTest, WithoutHardwareTransformTheDeviceUsesSoftwareVertexProcessing) {
    const std::string line = "QovGraphics::QovGraphics(): Hardware T&L is not available (or disabled).";
    recorder().caps.DevCaps = 0;
    start();
    EXPECT_EQ(recorder().createFlags, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    stop();
    EXPECT_TRUE(logged(line));

    recorder().reset();
    start("bUseHardwareTL=No\r\n");
    EXPECT_EQ(recorder().createFlags, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    stop();
    EXPECT_TRUE(logged(line));
}

TEST_F(GraphicsDeviceTest, EachFailureOfCreationIsFatalWithItsDesignedText) {
    recorder().createFailure = "no driver";
    EXPECT_FATAL(start(), u"Could not create DirectX object. Make sure you have DirectX 9.0c (or later) installed.");
    recorder().reset();
    recorder().capsResult = plat::D3DERR_NOTAVAILABLE;
    EXPECT_FATAL(start(), u"Cannot find Direct3D hardware acceleration on your primary display device.");
    recorder().reset();
    recorder().createDeviceResult = plat::D3DERR_OUTOFVIDEOMEMORY;
    try {
        start();
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "D3DERR_OUTOFVIDEOMEMORY (0x8876017c)");
        EXPECT_EQ(testUtf8(fatal.report.statement).rfind("dxD3D->CreateDevice( D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,", 0),
                  0u);
    }
}

TEST_F(GraphicsDeviceTest, OnlySizeFullScreenLetterboxOrVsyncChangesRequestARestart) {
    scriptModes({{800, 480}, {1024, 768}});
    start("videoModeWidth=800\r\nvideoModeHeight=480\r\n");
    struct Change {
        const char* name;
        int width, height;
        bool fullScreen, letterbox, bilinear, vsync;
        bool restart;
    };
    const Change changes[] = {
        {"nothing", 800, 480, true, true, true, false, false},
        {"negative sizes keep the current ones", -1, -1, true, true, true, false, false},
        {"filter only", 800, 480, true, true, false, false, false},
        {"width", 1024, 480, true, true, true, false, true},
        {"height", 800, 768, true, true, true, false, true},
        {"windowed", 800, 480, false, true, true, false, true},
        {"letterbox", 800, 480, true, false, true, false, true},
        {"vsync", 800, 480, true, true, true, true, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        QovGraphics& g = graphics();
        g.changePresentationParameters(800, 480, true, true, true, false);
        qov->bResetPresentation = false;
        recorder().commands.clear();
        g.changePresentationParameters(c.width, c.height, c.fullScreen, c.letterbox, c.bilinear, c.vsync);
        EXPECT_EQ(qov->bResetPresentation, c.restart);
        EXPECT_EQ(g.videoModeWidth, c.width < 0 ? 800 : c.width);
        EXPECT_EQ(g.bBilinearFilter, c.bilinear);
        // Without a restart the states apply at once, the filter with them.
        EXPECT_EQ(recorder().commandsOf(Kind::SetSamplerState).empty(), c.restart);
        if (!c.restart) {
            EXPECT_EQ(recorder().samplerState(0, plat::D3DSAMP_MINFILTER),
                      c.bilinear ? plat::D3DTEXF_LINEAR : plat::D3DTEXF_POINT);
        }
    }
    stop();
    EXPECT_TRUE(logged("QovGraphics::changePresentationParameters(): Restarting to apply configuration."));
}

TEST_F(GraphicsDeviceTest, AResetAppliesNewSettingsAndAFailedOneChangesNothing) {
    recorder().workArea = plat::GfxRect{0, 0, 1920, 1040};
    start(windowed(640));
    QovGraphics& g = graphics();
    EXPECT_EQ(g.renderScale.x, 0.625f);
    // A failed reset: false, and render scale and states stay.
    recorder().resetResults.push_back(plat::D3DERR_DEVICELOST);
    recorder().commands.clear();
    g.videoModeWidth = 1280;
    EXPECT_FALSE(g.restorePresentation(true));
    EXPECT_EQ(g.renderScale.x, 0.625f);
    EXPECT_TRUE(recorder().commandsOf(Kind::SetRenderState).empty());
    // The next one succeeds: the device gets the new size and every object hears of it.
    EXPECT_TRUE(g.restorePresentation(true));
    EXPECT_EQ(recorder().presentParameters.BackBufferWidth, 1280u);
    EXPECT_EQ(g.renderScale.x, 1.0f);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_ALPHATESTENABLE), 1u);
    stop();
    EXPECT_TRUE(
        logged("QovGraphics::restorePresentation(): dxDevice->Reset() returned D3DERR_DEVICELOST (0x88760868)."));
    EXPECT_TRUE(logged("QovGraphics::restorePresentation(): dxDevice->Reset() returned S_OK."));
}

TEST_F(GraphicsDeviceTest, AModeChangeTheDeviceRefusesGoesBackToThePreviousSettings) {
    scriptModes({{800, 480}, {1024, 768}});
    start("videoModeWidth=800\r\nvideoModeHeight=480\r\nbFullScreen=No\r\n");
    QovGraphics& g = graphics();
    const plat::PresentParameters before = recorder().presentParameters;
    struct Case {
        const char* name;
        plat::GfxResult refusal;
        bool fallsBack; // a lost device keeps the change for the next attempt
    } cases[] = {{"a mode the display cannot take", plat::D3DERR_NOTAVAILABLE, true},
                 {"a back buffer too large", plat::D3DERR_INVALIDCALL, true},
                 {"a lost device", plat::D3DERR_DEVICELOST, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two changes before the reset: the fallback is to the settings before the first.
        g.changePresentationParameters(1024, 768, false, true, true, false);
        g.changePresentationParameters(1024, 768, true, false, true, true);
        recorder().resetResults.push_back(c.refusal);
        EXPECT_EQ(g.restorePresentation(true), c.fallsBack);
        if (!c.fallsBack) {
            EXPECT_FALSE(g.takeRefusedChange());
            EXPECT_EQ(g.videoModeWidth, 1024);
            ASSERT_TRUE(g.restorePresentation(true)); // the device is back: the change holds
            EXPECT_TRUE(g.bFullScreen);
            g.changePresentationParameters(800, 480, false, true, true, false);
            ASSERT_TRUE(g.restorePresentation(true));
            continue;
        }
        EXPECT_TRUE(g.takeRefusedChange());
        EXPECT_FALSE(g.takeRefusedChange()) << "told once";
        EXPECT_EQ(g.videoModeWidth, 800);
        EXPECT_EQ(g.videoModeHeight, 480);
        EXPECT_FALSE(g.bFullScreen);
        EXPECT_TRUE(g.bAllowLetterbox);
        EXPECT_FALSE(g.bUseVSync);
        EXPECT_TRUE(recorder().presentParameters.Windowed);
        EXPECT_EQ(recorder().presentParameters.BackBufferWidth, before.BackBufferWidth);
        EXPECT_EQ(recorder().presentParameters.BackBufferHeight, before.BackBufferHeight);
    }
    // With the previous settings refused as well the reset fails, as any failed reset does.
    g.changePresentationParameters(1024, 768, false, true, true, false);
    recorder().resetResults.push_back(plat::D3DERR_NOTAVAILABLE);
    recorder().resetResults.push_back(plat::D3DERR_NOTAVAILABLE);
    EXPECT_FALSE(g.restorePresentation(true));
    EXPECT_EQ(g.videoModeWidth, 800);
    stop();
    EXPECT_TRUE(logged("QovGraphics::restorePresentation(): Could not apply 1024x768 (full screen); going back to "
                       "800x480 (window)."));
}

TEST_F(GraphicsDeviceTest, RenderScaleFollowsTheViewportInThreeBands) {
    struct Band {
        int width;
        float x, y, z;
    };
    // Windowed widths give viewports of width x 0.6 width.
    for (const Band& b : {Band{640, 0.625f, 0.625f, 0.5f}, Band{800, 1.0f, 1.0f, 1.0f}, Band{1000, 0.8f, 0.8f, 1.0f},
                          Band{1200, 1.0f, 1.0f, 1.0f}, Band{1600, 1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(b.width);
        recorder().reset();
        recorder().workArea = plat::GfxRect{0, 0, 1920, 1040};
        start(windowed(b.width));
        EXPECT_EQ(graphics().viewportWidth, b.width);
        EXPECT_FLOAT_EQ(graphics().renderScale.x, b.x);
        EXPECT_FLOAT_EQ(graphics().renderScale.y, b.y);
        EXPECT_EQ(graphics().renderScale.z, b.z);
        stop();
    }
}

TEST_F(GraphicsDeviceTest, TheFrameClearsTheBarsBlackAndDrawsInsideTheViewport) {
    scriptModes({{1280, 1024}});
    start("videoModeWidth=1280\r\nvideoModeHeight=1024\r\n");
    QovGraphics& g = graphics();
    recorder().commands.clear();
    g.beginScene();
    g.prepareViewport();
    g.clear(0xFF336699u);
    g.endScene();
    g.flip();

    const auto viewports = recorder().commandsOf(Kind::SetViewport);
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports[0]->viewport.Height, 1024u);
    EXPECT_EQ(viewports[1]->viewport.Y, 128u);
    EXPECT_EQ(viewports[1]->viewport.Height, 768u);
    const auto clears = recorder().commandsOf(Kind::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0]->b, 0xFF000000u);
    EXPECT_EQ(clears[1]->b, 0xFF336699u);
    const std::vector<uint32_t>& picture = recorder().backBuffer;
    EXPECT_EQ(picture[127 * 1280 + 640], 0xFF000000u);
    EXPECT_EQ(picture[128 * 1280 + 0], 0xFF336699u);
    EXPECT_EQ(picture[895 * 1280 + 1279], 0xFF336699u);
    EXPECT_EQ(picture[896 * 1280 + 640], 0xFF000000u);
    EXPECT_EQ(recorder().commandsOf(Kind::Present).size(), 1u);
}

TEST_F(GraphicsDeviceTest, TheBarsAreRedWhileTheDebugFeaturesAreOn) {
    start("", "[Qov]\r\ndebugCode=" + std::to_string(QOV_DEBUG_ACCESS_CODE) + "\r\n");
    recorder().commands.clear();
    graphics().prepareViewport();
    EXPECT_EQ(recorder().commandsOf(Kind::Clear).at(0)->b, 0xFFFF0000u);
}

TEST_F(GraphicsDeviceTest, GlobalStatesDrawWithTheTextureFactorAndTheMaskPassDrawsWhite) {
    start("bBilinearFilter=No\r\n");
    QovGraphics& g = graphics();
    EXPECT_EQ(recorder().renderState(plat::D3DRS_LIGHTING), 0u);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_SRCBLEND), plat::D3DBLEND_SRCALPHA);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_DESTBLEND), plat::D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_ALPHAFUNC), plat::D3DCMP_GREATER);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_CULLMODE), plat::D3DCULL_NONE);
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_MODULATE);
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLORARG2), plat::D3DTA_TFACTOR);
    EXPECT_EQ(recorder().samplerState(0, plat::D3DSAMP_MAGFILTER), plat::D3DTEXF_POINT);
    EXPECT_EQ(recorder().commandsOf(Kind::SetFVF).at(0)->a, 0x142u);

    g.bAlphaMaskPass = true;
    g.setGlobalRenderState();
    EXPECT_EQ(recorder().textureStageState(0, plat::D3DTSS_COLOROP), plat::D3DTOP_SELECTARG2);
    EXPECT_EQ(recorder().renderState(plat::D3DRS_TEXTUREFACTOR), 0xFFFFFFFFu);
    g.bAlphaMaskPass = false;

    recorder().validateResult = plat::D3DERR_INVALIDCALL;
    recorder().validatePasses = 0;
    g.setGlobalRenderState();
    recorder().presentResults.push_back(plat::D3DERR_DEVICELOST);
    g.flip();
    stop();
    EXPECT_TRUE(logged("QovGraphics::setGlobalRenderState(): Device validation: PASSED (S_OK, 1 passes required)."));
    EXPECT_TRUE(
        logged("QovGraphics::setGlobalRenderState(): Device validation: FAILED (D3DERR_INVALIDCALL (0x8876086c), 0 "
               "passes required)."));
    EXPECT_TRUE(logged("QovGraphics::flip(): Present failed with code D3DERR_DEVICELOST (0x88760868)."));
}

TEST_F(GraphicsDeviceTest, FullScreenSetsAnIdentityGammaRampAndLeavesFullScreenWhenItGoes) {
    start(windowed(800));
    EXPECT_EQ(recorder().gammaRampsSet, 0);
    stop();
    EXPECT_TRUE(recorder().commandsOf(Kind::Reset).empty());

    recorder().reset();
    start();
    ASSERT_EQ(recorder().gammaRampsSet, 1);
    EXPECT_EQ(recorder().gammaRamp.red[1], 256);
    EXPECT_EQ(recorder().gammaRamp.blue[255], 255 * 256);
    stop();
    const auto resets = recorder().commandsOf(Kind::Reset);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_TRUE(resets[0]->parameters.Windowed);
}

// A window always waits for the vertical retrace (the default interval); full screen waits
// only when asked to.
TEST_F(GraphicsDeviceTest, PresentationWaitsForTheRetraceInAWindowAndInFullScreenOnlyWithVsync) {
    struct Case {
        const char* keys;
        uint32_t interval;
    } cases[] = {
        {"bFullScreen=No\r\nbUseVSync=No\r\n", plat::D3DPRESENT_INTERVAL_DEFAULT},
        {"bFullScreen=No\r\nbUseVSync=Yes\r\n", plat::D3DPRESENT_INTERVAL_DEFAULT},
        {"bFullScreen=Yes\r\nbUseVSync=No\r\n", plat::D3DPRESENT_INTERVAL_IMMEDIATE},
        {"bFullScreen=Yes\r\nbUseVSync=Yes\r\n", plat::D3DPRESENT_INTERVAL_ONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        recorder().reset();
        start(c.keys);
        EXPECT_EQ(recorder().presentParameters.PresentationInterval, c.interval);
        stop();
    }
}

TEST_F(GraphicsDeviceTest, TheDeviceStateComesFromTheDevice) {
    start();
    recorder().cooperativeLevels = {plat::D3DERR_DEVICELOST, plat::D3DERR_DEVICENOTRESET};
    EXPECT_EQ(graphics().testCooperativeLevel(), QovGraphics::D3DERR_DEVICELOST);
    EXPECT_EQ(graphics().testCooperativeLevel(), QovGraphics::D3DERR_DEVICENOTRESET);
    EXPECT_EQ(graphics().testCooperativeLevel(), 0);
    graphics().releaseDevice();
    EXPECT_EQ(graphics().testCooperativeLevel(), QovGraphics::D3DERR_DEVICELOST);
    EXPECT_FALSE(graphics().restorePresentation(true));
}
