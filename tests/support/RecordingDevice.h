// A recording graphics device for drawing tests: an 800x480 windowed device on the recording
// backend, published to the drawing classes with its settings while the object lives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plat/Graphics.h"
#include "plat/GraphicsRecorder.h"
#include "render/device/RenderDevice.h"

struct RecordingDevice {
    RecordingDevice() {
        plat::GraphicsRecorder::get().reset();
        std::string error;
        graphics = plat::createRecordingGraphics(error);
        plat::PresentParameters parameters;
        parameters.BackBufferWidth = 800;
        parameters.BackBufferHeight = 480;
        parameters.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
        parameters.Windowed = true;
        EXPECT_EQ(graphics->createDevice(0, 1, nullptr, 0, parameters, device), plat::D3D_OK);
        device->setFVF(plat::D3DFVF_QOVVERTEX);
        render_device::publish(device.get(), &settings);
    }
    ~RecordingDevice() {
        render_device::publish(nullptr, nullptr);
        render_device::publishCamera(nullptr);
    }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    render_device::Settings settings;
    std::unique_ptr<plat::Graphics> graphics;
    std::unique_ptr<plat::GraphicsDevice> device;
};
