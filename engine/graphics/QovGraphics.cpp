// The graphics device's configuration, creation and shutdown.
#include "graphics/QovGraphics.h"

#include "base/Fatal.h"
#include "base/Log.h"
#include "base/ResultName.h"
#include "base/Text.h"
#include "config/ConfigKeys.h"
#include "config/MemoryIniFile.h"
#include "graphics/DrawingWarmUp.h"
#include "plat/Window.h"
#include "util/CommandLine.h"

QOV_RUNTIME_CLASS_ROOT(QovGraphics, nullptr)

namespace {

// A plain literal, not a string object: the configuration is saved from the engine's
// destructor, which also runs when a library ends the process through exit() (the X client
// when its display goes), after the objects of this file are gone.
constexpr const char16_t* kSection = u"QovGraphics";
constexpr int32_t kMaxVideoModeSide = 16384;

} // namespace

QovGraphics::QovGraphics(const GraphicsEngineState& engine) : engine_(engine) {
    QOV_LOG(u"Starting...");
    screenWidth = 800;
    screenHeight = 480;

    MemoryIniFile& config = *engine_.config;
    // -1: the desktop's size; otherwise pixels, up to the largest texture a device makes.
    videoModeWidth = configInt(config, kSection, u"videoModeWidth", -1, -1, kMaxVideoModeSide);
    videoModeHeight = configInt(config, kSection, u"videoModeHeight", -1, -1, kMaxVideoModeSide);
    // Device pixels: a shift of more than one pixel only blurs the picture.
    texelAlignment.x = static_cast<float>(configDouble(config, kSection, u"texelAlignment.x", 0.5, -1.0, 1.0));
    texelAlignment.y = static_cast<float>(configDouble(config, kSection, u"texelAlignment.y", -0.5, -1.0, 1.0));
    texelAlignment.z = static_cast<float>(configDouble(config, kSection, u"texelAlignment.z", 0.0, -1.0, 1.0));
    bFullScreen = configBool(config, kSection, u"bFullScreen", true);
    bBilinearFilter = configBool(config, kSection, u"bBilinearFilter", true);
    bUseHardwareTL = configBool(config, kSection, u"bUseHardwareTL", true);
    bUseVSync = configBool(config, kSection, u"bUseVSync", false);
    bEnableFontCache = configBool(config, kSection, u"bEnableFontCache", true);
    bSimulate256x256TextureHW = configBool(config, kSection, u"bSimulate256x256TextureHW", true);
    bAllowLetterbox = configBool(config, kSection, u"bAllowLetterbox", true);

    // Only the members change: the next configuration save makes the safe mode stick.
    if (hasCommandLineArgument(u"-safe")) {
        videoModeWidth = 800;
        videoModeHeight = 600;
        bFullScreen = false;
    }

    screenAspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);

    std::string reason;
    dxD3D = plat::createGraphics(plat::D3D_SDK_VERSION, reason);
    if (!dxD3D) {
        QOV_LOG(u"%s", utf8ToWString(reason));
        QOV_ERROR(u"Could not create DirectX object. Make sure you have DirectX 9.0c (or later) installed.");
    }
    if (plat::Window* window = engineWindow()) QOV_LOG(u"Video driver: %s", utf8ToWString(window->driver()));
    if (!plat::gfxSucceeded(dxD3D->getDeviceCaps(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, caps)))
        QOV_ERROR(u"Cannot find Direct3D hardware acceleration on your primary display device.");

    dumpAdapterInfo();
    dumpDeviceCaps();

    QOV_LOG(u"Supported adapter modes:");
    for (plat::D3DFORMAT format :
         {plat::D3DFMT_X8R8G8B8, plat::D3DFMT_A8R8G8B8, plat::D3DFMT_R5G6B5, plat::D3DFMT_X1R5G5B5}) {
        const uint32_t count = dxD3D->getAdapterModeCount(plat::D3DADAPTER_DEFAULT, format);
        for (uint32_t i = 0; i < count; ++i) {
            plat::DisplayMode mode;
            dxD3D->enumAdapterModes(plat::D3DADAPTER_DEFAULT, format, i, mode);
            QOV_LOG(u" %dx%d %s @ %d Hz.", mode.Width, mode.Height, getFormatName(mode.Format), mode.RefreshRate);
            addVideoMode(static_cast<int32_t>(mode.Width), static_cast<int32_t>(mode.Height));
        }
    }
    if (!debugLocked()) {
        addVideoMode(320, 240);
        addVideoMode(480, 360);
    }
    QOV_LOG(u"Sorted adapter modes:");
    for (const VideoMode* mode : videoModes()) QOV_LOG(u" %s", getModeName(*mode));

    bAllowTL = bUseHardwareTL && (caps.DevCaps & plat::D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    if (bAllowTL)
        QOV_LOG(u"Using hardware T&L.");
    else
        QOV_LOG(u"Hardware T&L is not available (or disabled).");

    const plat::GfxResult modeResult = dxD3D->getAdapterDisplayMode(plat::D3DADAPTER_DEFAULT, desktopMode);
    if (!plat::gfxSucceeded(modeResult))
        QOV_FAIL_STATEMENT(resultCodeName(modeResult),
                           u"dxD3D->GetAdapterDisplayMode( D3DADAPTER_DEFAULT, &desktopMode )");
    QOV_LOG(u"Desktop resolution is %dx%d %s @ %d Hz.", desktopMode.Width, desktopMode.Height,
            getFormatName(desktopMode.Format), desktopMode.RefreshRate);

    if (videoModeWidth < 0) videoModeWidth = static_cast<int32_t>(desktopMode.Width);
    if (videoModeHeight < 0) videoModeHeight = static_cast<int32_t>(desktopMode.Height);

    if (!dxD3D->getWorkArea(workArea))
        workArea =
            plat::GfxRect{0, 0, static_cast<int32_t>(desktopMode.Width), static_cast<int32_t>(desktopMode.Height)};

    buildPresentParameters(d3dpp);
    const plat::GfxResult created = dxD3D->createDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, engineWindow(),
                                                        bAllowTL ? plat::D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                                 : plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                                        d3dpp, dxDevice);
    if (!plat::gfxSucceeded(created) || !dxDevice)
        QOV_FAIL_STATEMENT(resultCodeName(created),
                           u"dxD3D->CreateDevice( D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, qov->hWindowHandle, "
                           u"bAllowTL?D3DCREATE_HARDWARE_VERTEXPROCESSING:D3DCREATE_SOFTWARE_VERTEXPROCESSING, &d3dpp, "
                           u"&dxDevice )");

    QOV_LOG(u"Available texture memory: %lu", dxDevice->getAvailableTextureMem());
    if (bFullScreen) resetGammaRamp();
    restorePresentation(false);
    QOV_LOG(u"Started.");
}

QovGraphics::~QovGraphics() {
    if (bFullScreen && dxDevice) {
        bFullScreen = false;
        restorePresentation(true);
    }
    releaseDevice();
    modeList.deleteChildren();
    // Last: leaving full screen above matches a mode again, which republishes the display.
    if (&CameraDisplay::current() == &cameraDisplay) CameraDisplay::setCurrent(nullptr);
}

void QovGraphics::onQOVmodeChange(int, int) {}

void QovGraphics::releaseDevice() {
    drawingWarmUp_.reset();
    dxDevice.reset();
    dxD3D.reset();
}

void QovGraphics::saveConfiguration() {
    MemoryIniFile& config = *engine_.config;
    config.setInt(kSection, u"videoModeWidth", videoModeWidth);
    config.setInt(kSection, u"videoModeHeight", videoModeHeight);
    config.setBool(kSection, u"bFullScreen", bFullScreen);
    config.setBool(kSection, u"bBilinearFilter", bBilinearFilter);
    config.setBool(kSection, u"bUseVSync", bUseVSync);
    config.setBool(kSection, u"bAllowLetterbox", bAllowLetterbox);
    config.setDouble(kSection, u"texelAlignment.x", texelAlignment.x);
    config.setDouble(kSection, u"texelAlignment.y", texelAlignment.y);
    config.setDouble(kSection, u"texelAlignment.z", texelAlignment.z);
}

void QovGraphics::buildPresentParameters(plat::PresentParameters& parameters) {
    calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);
    parameters = plat::PresentParameters{};
    parameters.BackBufferWidth = static_cast<uint32_t>(backBufferWidth);
    parameters.BackBufferHeight = static_cast<uint32_t>(backBufferHeight);
    parameters.BackBufferFormat = backBufferFormat;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = !bFullScreen;
    parameters.PresentationInterval = !bFullScreen ? plat::D3DPRESENT_INTERVAL_DEFAULT
                                      : bUseVSync  ? plat::D3DPRESENT_INTERVAL_ONE
                                                   : plat::D3DPRESENT_INTERVAL_IMMEDIATE;
    bitsPerPixel = D3DFORMAT2bits(backBufferFormat);
}

void QovGraphics::resetGammaRamp() {
    plat::GammaRamp ramp;
    for (int i = 0; i < 256; ++i) {
        const auto value = static_cast<uint16_t>(i * 256);
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = value;
    }
    dxDevice->setGammaRamp(0, plat::D3DSGR_NO_CALIBRATION, ramp);
}
