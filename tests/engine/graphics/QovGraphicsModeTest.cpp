// The mode list, the mode match with its viewport, the coordinate mapping, and the settings
// that bad configurations carry (they fall back to a valid mode instead of stopping).
#include "GraphicsTestFixture.h"
#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
#include "plat/Window.h"
#include "util/CommandLine.h"

namespace {

class GraphicsModeTest : public GraphicsTestFixture {};

struct MatchCase {
    const char* name;
    std::string keys;
    std::vector<std::pair<uint32_t, uint32_t>> modes;
    plat::GfxRect workArea;
    int backBufferWidth, backBufferHeight;
    int left, top, right, bottom;
    int videoModeWidth, videoModeHeight;
    bool fullScreen;
};

const plat::GfxRect kWide{0, 0, 1920, 1040};

std::string request(int width, int height, bool fullScreen, bool letterbox = true) {
    return "videoModeWidth=" + std::to_string(width) + "\r\nvideoModeHeight=" + std::to_string(height) +
           "\r\nbFullScreen=" + (fullScreen ? "Yes" : "No") + "\r\nbAllowLetterbox=" + (letterbox ? "Yes" : "No") +
           "\r\n";
}

} // namespace

TEST_F(GraphicsModeTest, EveryDesignedRequestGetsItsBackBufferAndViewport) {
    const std::vector<std::pair<uint32_t, uint32_t>> common = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};
    const MatchCase cases[] = {
        {"16:9 stretched", request(1920, 1080, true), common, kWide, 1920, 1080, 0, 0, 1920, 1080, 1920, 1080, true},
        {"5:4 letterboxed", request(1280, 1024, true), common, kWide, 1280, 1024, 0, 128, 1280, 896, 1280, 1024, true},
        {"4:3 letterboxed", request(1024, 768, true), common, kWide, 1024, 768, 0, 77, 1024, 691, 1024, 768, true},
        {"2.4 pillarboxed",
         request(1920, 800, true),
         {{1920, 800}},
         kWide,
         1920,
         800,
         294,
         0,
         1626,
         800,
         1920,
         800,
         true},
        {"2.4 stretched without boxing",
         request(1920, 800, true, false),
         {{1920, 800}},
         kWide,
         1920,
         800,
         0,
         0,
         1920,
         800,
         1920,
         800,
         true},
        {"window 1024", request(1024, 9999, false), common, kWide, 1024, 614, 0, 0, 1024, 614, 1024, 9999, false},
        {"window 3000 limited twice", request(3000, 1, false), common, kWide, 1666, 1000, 0, 0, 1666, 1000, 3000, 1,
         false},
        {"best mode inside the request",
         request(1000, 700, true),
         {{800, 600}, {1024, 768}},
         kWide,
         800,
         600,
         0,
         60,
         800,
         540,
         800,
         600,
         true},
        // Mended: a request below every listed mode takes the smallest one instead of stopping.
        {"full screen below every mode", request(300, 200, true), common, kWide, 800, 600, 0, 60, 800, 540, 800, 600,
         true},
        // Mended: a window width of 0 from a hand-edited file becomes the smallest window.
        {"window width 0", request(0, 0, false), common, kWide, 320, 192, 0, 0, 320, 192, 320, 0, false},
        {"a driver without sizes runs windowed",
         request(1024, 768, true),
         {{0, 0}},
         kWide,
         1024,
         614,
         0,
         0,
         1024,
         614,
         1024,
         768,
         false},
        {"no format at all runs windowed",
         request(1024, 768, true),
         {},
         kWide,
         1024,
         614,
         0,
         0,
         1024,
         614,
         1024,
         768,
         false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().reset();
        recorder().modes.clear();
        for (auto [w, h] : c.modes)
            recorder().modes[plat::D3DFMT_X8R8G8B8].push_back(plat::DisplayMode{w, h, 60, plat::D3DFMT_X8R8G8B8});
        recorder().desktop = plat::DisplayMode{1920, 1080, 60, plat::D3DFMT_X8R8G8B8};
        recorder().workArea = c.workArea;
        start(c.keys);
        const QovGraphics& g = graphics();
        EXPECT_EQ(g.backBufferWidth, c.backBufferWidth);
        EXPECT_EQ(g.backBufferHeight, c.backBufferHeight);
        EXPECT_EQ(g.viewportRect.left, c.left);
        EXPECT_EQ(g.viewportRect.top, c.top);
        EXPECT_EQ(g.viewportRect.right, c.right);
        EXPECT_EQ(g.viewportRect.bottom, c.bottom);
        EXPECT_EQ(g.viewportWidth, c.right - c.left);
        EXPECT_EQ(g.viewportHeight, c.bottom - c.top);
        EXPECT_EQ(g.videoModeWidth, c.videoModeWidth);
        EXPECT_EQ(g.videoModeHeight, c.videoModeHeight);
        EXPECT_EQ(g.bFullScreen, c.fullScreen);
        EXPECT_EQ(recorder().presentParameters.BackBufferWidth, uint32_t(c.backBufferWidth));
        EXPECT_EQ(recorder().presentParameters.Windowed, !c.fullScreen);
        stop();
    }
}

TEST_F(GraphicsModeTest, TheMatchLogsEachStepWithTheDesignedTexts) {
    scriptModes({{800, 600}, {1280, 1024}});
    start(request(1280, 1024, true));
    stop();
    const std::string prefix = "QovGraphics::calcClosestMatchParameters(): ";
    for (const std::string line :
         {"Requested mode 1280x1024, fullscreen D3DFMT_X8R8G8B8 (32bpp).", "Checking for video format D3DFMT_X8R8G8B8.",
          "Found.", "Best mode found 1280x1024 (window 1280x1024), fullscreen D3DFMT_X8R8G8B8 (32bpp).",
          "Window aspect ratio = 1.250000, fov aspect ratio = 1.666667", "bCloseEnough=0", "Letterboxing.",
          "Viewport 1280x768 (0,128)-(1280,896)"})
        EXPECT_TRUE(logged(prefix + line)) << line;
}

TEST_F(GraphicsModeTest, BadVideoSettingsFallBackWithAWarning) {
    scriptModes({{800, 600}, {1024, 768}});
    start(request(300, 200, true));
    EXPECT_TRUE(logged("QovGraphics::calcClosestMatchParameters(): WARNING: No listed mode fits into 300x200; using "
                       "800x600 instead."));
    stop();
    recorder().reset();
    start(request(0, 0, false));
    EXPECT_TRUE(logged("QovGraphics::calcClosestMatchParameters(): WARNING: Window width 0 is too small; using 320 "
                       "instead."));
    EXPECT_GT(graphics().viewportAspect, 0.0f);
    stop();
    // The next start finds the repaired values in the file.
    EXPECT_NE(env.dataFile("RaxVesperil.cfg").find("videoModeWidth=320\r\n"), std::string::npos);
}

TEST_F(GraphicsModeTest, TheModeListHasEachSizeOnceSortedAndNamedByItsRatio) {
    recorder().modes.clear();
    const auto add = [](plat::D3DFORMAT format, uint32_t w, uint32_t h, uint32_t hz) {
        recorder().modes[format].push_back(plat::DisplayMode{w, h, hz, format});
    };
    add(plat::D3DFMT_X8R8G8B8, 1920, 1080, 60);
    add(plat::D3DFMT_X8R8G8B8, 1920, 1080, 75);
    add(plat::D3DFMT_X8R8G8B8, 1360, 768, 60);
    add(plat::D3DFMT_X8R8G8B8, 1600, 1024, 60);
    add(plat::D3DFMT_X8R8G8B8, 1360, 765, 60);
    add(plat::D3DFMT_R5G6B5, 1920, 1080, 60);
    add(plat::D3DFMT_R5G6B5, 800, 600, 60);
    add(plat::D3DFMT_X1R5G5B5, 2560, 1280, 60);
    start();
    std::vector<std::string> names;
    for (const VideoMode* mode : graphics().videoModes()) names.push_back(testUtf8(graphics().getModeName(*mode)));
    EXPECT_EQ(names, (std::vector<std::string>{"800x600 (4:3)", "1360x765 (16:9)", "1360x768 (16:9)", "1600x1024",
                                               "1920x1080 (16:9)", "2560x1280 (2:1)"}));
    stop();
    const std::string prefix = "QovGraphics::QovGraphics(): ";
    EXPECT_TRUE(logged(prefix + " 1920x1080 D3DFMT_X8R8G8B8 @ 75 Hz."));
    EXPECT_TRUE(logged(prefix + " 800x600 D3DFMT_R5G6B5 @ 60 Hz."));
    EXPECT_TRUE(logged(prefix + "Sorted adapter modes:"));
    EXPECT_TRUE(logged(prefix + " 1600x1024"));
}

TEST_F(GraphicsModeTest, TheSmallDebugModesAreListedOnlyWhileTheDebugFeaturesAreOn) {
    scriptModes({{800, 600}});
    start();
    EXPECT_EQ(graphics().videoModes().size(), 1u);
    stop();
    start("", "[Qov]\r\ndebugCode=" + std::to_string(QOV_DEBUG_ACCESS_CODE) + "\r\n");
    std::vector<std::pair<int, int>> sizes;
    for (const VideoMode* mode : graphics().videoModes()) sizes.emplace_back(mode->width, mode->height);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{320, 240}, {480, 360}, {800, 600}}));
}

TEST_F(GraphicsModeTest, WindowPixelsMapOntoTheFieldAndBarsClampToItsEdge) {
    scriptModes({{1920, 800}});
    start(request(1920, 800, true)); // pillarboxed: (294,0)-(1626,800)
    const QovGraphics& g = graphics();
    const V3 topLeft = g.windowToScreen(294.0f, 0.0f, 7.0f);
    EXPECT_EQ(topLeft.x, 0.0f);
    EXPECT_EQ(topLeft.y, 480.0f);
    EXPECT_EQ(topLeft.z, 7.0f);
    EXPECT_EQ(g.windowToScreen(100.0f, 400.0f, 0.0f).x, 0.0f);
    EXPECT_EQ(g.windowToScreen(1900.0f, 900.0f, 0.0f).y, 0.0f);
    const V3 centre = g.windowToScreen(960.0f, 400.0f, 0.0f);
    EXPECT_EQ(centre.x, 400.0f);
    EXPECT_EQ(centre.y, 240.0f);
    const V3 back = g.screenToWindow(800.0f, 0.0f, 1.0f);
    EXPECT_EQ(back.x, 1626.0f);
    EXPECT_EQ(back.y, 800.0f);
}

// A window shows the back buffer stretched over its client area when its manager or the user
// gives it another size after a switch (the wizard's or the graphics options' switch from full
// screen to a window, the safe mode's window). After each switch a click where the shown
// picture has a button (the network wizard's Next, 305 units right of the middle and 200 below
// it) lands on that button, whatever size the window has; full screen stays one to one.
TEST_F(GraphicsModeTest, AClickLandsOnTheButtonWhereverThePictureIsShown) {
    struct Switch {
        const char* what;
        std::string keys;
        std::vector<std::pair<int, int>> shown; // the window sizes the picture is shown in
    };
    const Switch switches[] = {
        // 1260 x 756 on a 1280 x 1024 desktop: as asked, shrunk to three quarters by a window
        // manager, enlarged by the user out of the game's aspect.
        {"a window", request(1280, 1024, false), {{1260, 756}, {946, 568}, {1600, 900}}},
        {"full screen", request(1280, 1024, true), {{1280, 1024}}},
        // The safe mode's 800 x 600 window, drawn as 800 x 480, and resized by the user.
        {"the safe window", request(800, 600, false), {{800, 480}, {1000, 700}}},
    };
    scriptModes({{800, 600}, {1280, 1024}});
    recorder().workArea = plat::GfxRect{0, 0, 1280, 1024};
    std::string error;
    plat::WindowShape shape;
    shape.title = "t";
    const std::unique_ptr<plat::Window> window = plat::createWindow(shape, error);
    ASSERT_TRUE(window) << error;
    for (const Switch& s : switches) {
        env.writeUserConfig("[QovGraphics]\r\n" + s.keys);
        engine = std::make_unique<Qov>(nullptr, window.get());
        QovGraphics& g = graphics();
        const float viewportW = float(g.viewportRect.right - g.viewportRect.left);
        const float viewportH = float(g.viewportRect.bottom - g.viewportRect.top);
        // The button's pixel of the back buffer.
        const float bx = float(g.viewportRect.left) + viewportW * 705.0f / 800.0f;
        const float by = float(g.viewportRect.top) + viewportH * (480.0f - 40.0f) / 480.0f;
        for (auto [width, height] : s.shown) {
            SCOPED_TRACE(std::string(s.what) + " shown in " + std::to_string(width) + " x " + std::to_string(height));
            if (!g.bFullScreen) window->setClientSize(width, height);
            g.flip();
            const V3 click = g.windowToScreen(bx * float(width) / float(g.backBufferWidth),
                                              by * float(height) / float(g.backBufferHeight), 0.0f);
            EXPECT_NEAR(click.x, 705.0f, 1.0f);
            EXPECT_NEAR(click.y, 40.0f, 1.0f);
        }
        stop();
    }
}

TEST_F(GraphicsModeTest, CamerasSeeTheChosenViewportAndDrawThroughTheDevice) {
    scriptModes({{800, 600}, {1280, 1024}});
    start(request(1280, 1024, true) + "texelAlignment.x=0.25\r\n");
    const CameraDisplay& display = CameraDisplay::current();
    EXPECT_EQ(display.viewportWidth, 1280);
    EXPECT_EQ(display.viewportHeight, 768);
    EXPECT_FLOAT_EQ(display.texelAlignmentX, 0.25f);
    EXPECT_FLOAT_EQ(display.texelAlignmentY, -0.5f);

    recorder().commands.clear();
    Camera camera;
    camera.render();
    const auto transforms = recorder().commandsOf(plat::GfxCommand::Kind::SetTransform);
    ASSERT_EQ(transforms.size(), 2u);
    EXPECT_EQ(transforms[0]->a, uint32_t(plat::D3DTS_PROJECTION));
    EXPECT_EQ(transforms[1]->a, uint32_t(plat::D3DTS_VIEW));

    stop();
    EXPECT_NE(&CameraDisplay::current(), &display) << "a deleted device stays published";
}
