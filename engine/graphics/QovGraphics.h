// The engine's one graphics device owner: reads the [QovGraphics] settings, lists the
// adapter's display modes, matches the requested mode to a back buffer and a viewport that
// shows the fixed 800 x 480 screen space, creates the device on the engine's window, and runs
// the frame's side of it: global render states, viewport and bars, presentation, device
// reset, window placement, screenshots, and the adapter and capability log.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "camera/CameraDisplay.h"
#include "graphics/GraphicsEngineState.h"
#include "graphics/VideoMode.h"
#include "math/V3.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "plat/Graphics.h"

class DrawingWarmUp;
class FrameRoot;
class MemoryImageFile;

class QovGraphics {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Result codes the engine's frame compares with testCooperativeLevel().
    static constexpr int32_t D3DERR_DEVICENOTRESET = plat::D3DERR_DEVICENOTRESET;
    static constexpr int32_t D3DERR_DEVICELOST = plat::D3DERR_DEVICELOST;

    // Reads the [QovGraphics] settings and opens the device on the engine's window (none
    // without a window). Every failure of creation is fatal.
    explicit QovGraphics(const GraphicsEngineState& engine);
    // Leaves full screen first (a reset to windowed), then releases the device.
    virtual ~QovGraphics();
    // Told of every engine mode step; the device itself does nothing with it.
    virtual void onQOVmodeChange(int oldMode, int newMode);

    QovGraphics(const QovGraphics&) = delete;
    QovGraphics& operator=(const QovGraphics&) = delete;

    // ---- Configuration and creation.
    // Writes the video settings back into [QovGraphics] of the user configuration.
    void saveConfiguration();
    // Runs the mode match and fills the presentation parameters for creation and resets.
    void buildPresentParameters(plat::PresentParameters& parameters);

    // ---- Modes, mode match and viewport.
    // Lists a size once, sorted by width, then height.
    void addVideoMode(int32_t width, int32_t height);
    // "%dx%d (%d:%d)", or "%dx%d" when the size has no recognised ratio.
    WString getModeName(const VideoMode& mode) const;
    // Chooses the back-buffer format and size and the viewport for a request.
    void calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height);
    // Window (back-buffer) pixels, y down, to screen units, y up, and back. z passes through.
    V3 windowToScreen(float x, float y, float z) const;
    V3 screenToWindow(float x, float y, float z) const;
    // The modes of modeList in list order.
    std::vector<const VideoMode*> videoModes() const;

    // ---- The frame's side.
    // The device's state: D3D_OK (0) while it can draw; D3DERR_DEVICENOTRESET when a reset
    // would work now; anything else when it is lost. Without a device: D3DERR_DEVICELOST.
    int32_t testCooperativeLevel();
    // The scene brackets the engine's frame puts around its drawing.
    void beginScene();
    void endScene();
    // Right after beginScene: the whole back buffer cleared (black, red while the debug
    // features are on, so the bars show), then the viewport set to viewportRect. Before the
    // clear, once a picture of the device has been shown, a few milliseconds of the drawing
    // warm-up run while it lasts.
    void prepareViewport();
    // Whether the device still has stage set-ups to draw once before play (see
    // DrawingWarmUp): a driver compiling its programs at first use does it on the frames
    // of the screens shown meanwhile (a game's start waits for it).
    bool drawingWarmingUp() const { return drawingWarmUp_ != nullptr; }
    // Clears the current viewport to an ARGB colour.
    void clear(uint32_t argb);
    // Presents; a failure is only logged (the next device test finds a lost device).
    void flip();
    // What a presentation reports (see afterPresent): the monotonic clock's seconds right after
    // it, and the game thread's processor time, page faults and involuntary switches (the
    // system gave its processor to another task while it could have run) since the previous
    // report ended (since the thread began, for the first).
    struct PresentedFrame {
        double seconds = 0.0;
        double cpuMs = 0.0;
        int64_t pageFaults = 0;
        int64_t involuntarySwitches = 0;
    };
    // Called right after each presentation, where set (a test switch's frame log); its own time
    // and faults count in no frame.
    static void (*afterPresent)(const PresentedFrame& frame);
    // The fixed render, texture-stage and sampler states everything is drawn under.
    void setGlobalRenderState();
    // Resets the device with the current settings when asked (false when that fails: nothing
    // else changes then), then renderScale, render states, window placement and, after a
    // reset, every object's onPresentationRestored. When the reset after a settings change
    // fails for any reason but a lost device (a mode the display or the driver cannot take),
    // the settings from before the change come back, with a log line, and the device is reset
    // to them instead; only when that fails too is the result false.
    bool restorePresentation(bool resetDevice);
    // Style and placement of the engine's window for the current mode.
    void placeWindow();
    // New video settings from the options: a change of size, full screen, letterboxing or
    // vsync asks the engine for a device restart at the end of the frame; a filter change
    // alone applies at once. The settings in use before the change are kept until the reset
    // has worked: a reset that the device refuses goes back to them (see restorePresentation).
    void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                      bool bilinearFilter, bool vsync);
    // True once after a requested change that the device refused and that was undone; the
    // game reads it (and clears it) to tell the player.
    bool takeRefusedChange();
    // Writes the back buffer as TGA (alpha from a mask pass that draws `screen` again), BMP or
    // JPEG, chosen by ".tga", ".bmp" or ".jpg" in the name; anything else writes nothing, and
    // so does a capture that fails.
    void saveScreenshot(FrameRoot* screen, const WString& fileName);
    // The back buffer as a new image, or null when it cannot be read.
    std::unique_ptr<MemoryImageFile> captureBackBuffer();
    // Releases the device and the Direct3D object (the fatal-error path).
    void releaseDevice();
    // Sets the identity gamma ramp (full screen only).
    void resetGammaRamp();

    // ---- Diagnostics and format names.
    static WString getFormatName(plat::D3DFORMAT format);
    static int32_t D3DFORMAT2bits(plat::D3DFORMAT format);
    void dumpAdapterInfo();
    void dumpDeviceCaps();

    // ---- Fields, in the designed order.
    V3 renderScale;
    V3 texelAlignment{0.5f, -0.5f, 0.0f};
    bool bFullScreen = true;
    bool bBilinearFilter = true;
    bool bUseVSync = false;
    bool bEnableFontCache = true;
    bool bUseHardwareTL = true;
    bool bSimulate256x256TextureHW = true;
    int32_t screenWidth = 800;
    int32_t screenHeight = 480;
    int32_t videoModeWidth = -1;
    int32_t videoModeHeight = -1;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    int32_t bitsPerPixel = 0;
    float screenAspect = 480.0f / 800.0f;
    float viewportAspect = 0.0f;
    bool bAlphaMaskPass = false;
    bool bTextShadows = false;
    QovBase modeList;
    // left, top, bottom, right in back-buffer pixels.
    struct ViewportRect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        int32_t right = 0;
    } viewportRect;
    std::unique_ptr<plat::GraphicsDevice> dxDevice;

    // The cameras' view of this device: the screen, the viewport and the texel alignment as
    // chosen by the last mode match, with the projection and view going to dxDevice.
    class DeviceCameraDisplay : public CameraDisplay {
    public:
        explicit DeviceCameraDisplay(QovGraphics& owner) : owner_(owner) {}
        void setTransform(uint32_t transformState, const Matrix4& matrix) override;

    private:
        QovGraphics& owner_;
    };
    DeviceCameraDisplay cameraDisplay{*this};
    GraphicsEngineState engine_;
    plat::Window* engineWindow() const { return engine_.window; }
    bool debugLocked() const { return !engine_.debugLocked || *engine_.debugLocked; }
    // Copies the current screen, viewport and texel alignment into cameraDisplay and
    // publishes it to the cameras.
    void publishCameraDisplay();
    bool bAllowLetterbox = true;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    plat::DisplayMode desktopMode;
    plat::GfxRect workArea;
    std::unique_ptr<plat::Graphics> dxD3D;
    plat::DeviceCaps caps;
    plat::D3DFORMAT backBufferFormat = plat::D3DFMT_UNKNOWN;

    // The presentation parameters of the last creation or reset.
    plat::PresentParameters d3dpp;
    // Whether the device was created with hardware vertex processing.
    bool bAllowTL = false;

    // The settings a pending change replaced, to go back to when the device refuses it.
    struct PresentationSettings {
        int32_t width = 0;
        int32_t height = 0;
        bool fullScreen = false;
        bool allowLetterbox = false;
        bool vsync = false;
    };
    PresentationSettings currentSettings() const;
    bool bChangePending_ = false;
    bool bChangeRefused_ = false;
    // The drawing warm-up of the device's last creation or reset while it lasts, and whether a
    // picture has been presented since it was made (the first picture does not wait for it).
    std::unique_ptr<DrawingWarmUp> drawingWarmUp_;
    bool warmUpAfterPicture_ = false;
    PresentationSettings beforeChange_;
    // Gives afterPresent the presentation's figures.
    static void reportPresentation();

    // The smallest window width a configuration may ask for; smaller ones (0 from a
    // hand-edited file) would leave no picture and divide by zero.
    static constexpr int32_t kMinimumWindowWidth = 320;
};
