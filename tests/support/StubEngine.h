// Just enough engine for drawing and game code run without one: no graphics device or
// pointer, the debug flags and the frame statistics, with the debug features on, and a frame
// number the test moves as the engine's frame loop would (it stands still unless moved).
#pragma once

#include <cstdint>

#include "render/device/RenderDevice.h"

class StubEngine : public RenderDevice {
public:
    plat::GraphicsDevice* graphicsDevice() override { return nullptr; }
    bool readSettings(render_device::Settings&) override { return false; }
    int32_t artScale() override { return 1; }
    int32_t ditherDepth() override { return 0; }
    int32_t frameNumber() override { return frame; }
    int32_t& debugFlags() override { return flags; }
    bool debugFeaturesOn() override { return true; }
    FrameStats& frameStats() override { return stats; }
    bool pointerPosition(V3&) override { return false; }
    V3 contextPointer(QovBase*) override { return V3(); }
    const QovBase* hoverObject() override { return nullptr; }
    const QovBase* focusObject() override { return nullptr; }

    int32_t frame = 0;
    int32_t flags = 0;
    FrameStats stats;
};
