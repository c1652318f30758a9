// The ground of the benchmarks that draw through the engine on the OpenGL backend: an object
// list, a file manager, and an 800 x 480 window with its device on Mesa (SDL's offscreen
// driver unless SDL_VIDEODRIVER names another), published to the drawing classes. When no
// window can be opened, `failure` says why and `device` stays null.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/RenderDevice.h"

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 480;

// Waits until the current GL context has drawn everything it was given. Looked up each time:
// every world loads the GL library anew.
inline void finishDrawing() {
    using Finish = void (*)();
    if (const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))) finish();
}

struct GlBenchWorld {
    GlBenchWorld() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ObjectList::setCurrent(&objects);
        state.log = [](const std::string&, const WString&) {};
        files = std::make_unique<FileManager>(state);
        FileManager::install(files.get());
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kWidth, kHeight, gl, error)) {
            failure = error;
            return;
        }
        device = gl.device.get();
        render_device::publish(device, &settings);
    }
    // What a derived world draws with is gone by now: its members go before these.
    ~GlBenchWorld() {
        render_device::publish(nullptr, nullptr);
        device = nullptr;
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
        FileManager::install(nullptr);
        files.reset();
        ObjectList::setCurrent(nullptr);
    }
    GlBenchWorld(const GlBenchWorld&) = delete;
    GlBenchWorld& operator=(const GlBenchWorld&) = delete;

    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> files;
    plat::testing::WindowedGlDevice gl;
    plat::GraphicsDevice* device = nullptr;
    render_device::Settings settings;
    std::string failure;
};
