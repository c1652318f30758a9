// What the drawing classes (textures, vertex buffers, skins, renderables) need of the engine
// and its graphics device, in one place: the device to draw on, the device settings that
// decide sizes and colour stages, the art scale, the frame number, the debug-drawing flags,
// the frame statistics and the pointer. The running engine installs a RenderDevice that
// answers from its services; tests publish a recording device. Nothing here reaches the
// engine object itself.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "render/device/FrameStats.h"

namespace plat {
class GraphicsDevice;
}
class Camera;
class QovBase;

namespace render_device {

// The device settings the drawing classes read.
struct Settings {
    // Simulate cards that hold at most 256 x hq2x (512 x hq2x) pixels on a side.
    bool bSimulate256x256TextureHW = true;
    // The device's largest texture side (0: unknown, no limit).
    int32_t maxTextureSide = 0;
    // Set while a screenshot draws its alpha pass: colours are left alone.
    bool bAlphaMaskPass = false;
    int32_t bitsPerPixel = 32;
    float renderScale[3] = {1.0f, 1.0f, 1.0f};
    float screenAspect = 0.6f;
    float viewportAspect = 0.6f;
    // Texts are drawn with their drop shadows; strings may be drawn from the font caches.
    bool bTextShadows = false;
    bool bEnableFontCache = true;
};

} // namespace render_device

// The engine side of the seam. The engine installs one for its lifetime; without one drawing
// has no device, counts nothing, sees no pointer and runs with debug features off.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The engine's graphics device, null while it has none.
    virtual plat::GraphicsDevice* graphicsDevice() = 0;
    // Fills the device settings; false while there is no graphics device (the defaults hold).
    virtual bool readSettings(render_device::Settings& settings) = 0;
    // The art scale of the static configuration (0 or less: unset).
    virtual int32_t artScale() = 0;
    // The static configuration's dither depth for 16-bit textures (0: none).
    virtual int32_t ditherDepth() = 0;
    virtual int32_t frameNumber() = 0;
    // The debug-drawing flags, read and written.
    virtual int32_t& debugFlags() = 0;
    virtual bool debugFeaturesOn() = 0;
    virtual FrameStats& frameStats() = 0;
    // The pointer in screen units; false while there is no input device.
    virtual bool pointerPosition(V3& screenPoint) = 0;
    // The pointer position of the screen (context) that holds the object, in that screen's
    // world at depth 0, as the screen's last tick saw it. Fatal when no screen holds it.
    virtual V3 contextPointer(QovBase* object) = 0;
    // The objects under the pointer and holding the focus (null: none).
    virtual const QovBase* hoverObject() = 0;
    virtual const QovBase* focusObject() = 0;

    static RenderDevice* installed();
    // The engine installs itself while it lives and clears it (null) before it goes.
    static void install(RenderDevice* engine);
};

namespace render_device {

// Publishes a device and its settings in place of the engine's (tests and tools); the
// caller keeps both alive while published and clears them (null) before they go.
void publish(plat::GraphicsDevice* device, Settings* settings);
// The published device, else the engine's graphics device, else null (drawing then does
// nothing and textures get no card copy).
plat::GraphicsDevice* device();
// The published settings, else the engine graphics device's figures, else the defaults.
const Settings& settings();

// The pointer position of the screen (context) that holds the object, as the engine's screens
// see it; false without an engine.
bool contextPointer(QovBase* object, V3& point);

// The camera that culls renderables (the current screen's); null: nothing is culled.
void publishCamera(Camera* camera);
Camera* camera();

// Publishes a camera for the scope's life and puts the previous one back when it ends (also
// when a fatal error leaves the scope in a test).
class PublishedCameraScope {
public:
    explicit PublishedCameraScope(Camera* camera) : previous_(render_device::camera()) { publishCamera(camera); }
    ~PublishedCameraScope() { publishCamera(previous_); }
    PublishedCameraScope(const PublishedCameraScope&) = delete;
    PublishedCameraScope& operator=(const PublishedCameraScope&) = delete;

private:
    Camera* previous_;
};

// The art scale of the static configuration, as the installed file manager carries it (1
// without one).
int32_t hq2x();
// The engine's frame number (0 without an engine), or the published counter of a tool that
// draws frames without an engine (null: none).
int32_t frameNumber();
void publishFrameNumber(const int32_t* counter);
// The engine's debug-drawing flags (0 without an engine) and whether its debug features are
// on (unlocked).
int32_t debugFlags();
void setDebugFlags(int32_t flags);
bool debugFeaturesOn();

// The static configuration's dither depth (0 without an engine).
int32_t ditherDepth();
// The frame statistics to count into; null without an engine (nothing is counted).
FrameStats* frameStats();
// The pointer in screen units; false without an engine or input.
bool pointerPosition(V3& screenPoint);
// The objects under the pointer and holding the input focus (null without an engine).
const QovBase* hoverObject();
const QovBase* focusObject();

// "%s (0x%08x)" of a failing device call's result.
WString resultName(int32_t result);

} // namespace render_device
