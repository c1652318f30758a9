// The engine's answer to what the drawing classes ask: its graphics device and settings, its
// frame number and debug state, its frame statistics and the input pointer and focus.
#pragma once

#include "render/device/RenderDevice.h"

class Qov;

class QovRenderDevice : public RenderDevice {
public:
    explicit QovRenderDevice(Qov& engine) : engine_(engine) {}

    plat::GraphicsDevice* graphicsDevice() override;
    bool readSettings(render_device::Settings& settings) override;
    int32_t artScale() override;
    int32_t ditherDepth() override;
    int32_t frameNumber() override;
    int32_t& debugFlags() override;
    bool debugFeaturesOn() override;
    FrameStats& frameStats() override;
    bool pointerPosition(V3& screenPoint) override;
    V3 contextPointer(QovBase* object) override;
    const QovBase* hoverObject() override;
    const QovBase* focusObject() override;

private:
    Qov& engine_;
};
