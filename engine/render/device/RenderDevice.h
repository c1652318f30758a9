// What the drawing classes (textures, vertex buffers, skins, renderables) need of the engine
// and its graphics device, in one place: the device to draw on, the device settings that
// decide sizes and colour stages, the art scale, the frame number and the debug-drawing
// flags. They come from the engine's graphics service; tests publish a recording device.
#pragma once

#include <cstdint>

#include "base/WString.h"

namespace plat {
class GraphicsDevice;
}
class Camera;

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

// Publishes a device and its settings in place of the engine's (tests and tools); the
// caller keeps both alive while published and clears them (null) before they go.
void publish(plat::GraphicsDevice* device, Settings* settings);
// The published device, else the engine's graphics device, else null (drawing then does
// nothing and textures get no card copy).
plat::GraphicsDevice* device();
// The published settings, else the engine graphics device's figures, else the defaults.
const Settings& settings();

// The camera that culls renderables (the current screen's); null: nothing is culled.
void publishCamera(Camera* camera);
Camera* camera();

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

// "%s (0x%08x)" of a failing device call's result.
WString resultName(int32_t result);

} // namespace render_device
