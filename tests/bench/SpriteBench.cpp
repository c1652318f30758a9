// Frames of N alpha-blended, rotated sprites from one atlas drawn through Renderable and Quad
// on the OpenGL backend (Mesa, SDL's offscreen driver unless SDL_VIDEODRIVER names another),
// 800 x 480 like the game's screen. Each iteration is one whole frame: begin, clear, draw
// every sprite, end, present; items per second are sprites per second. SdlRendererBench.cpp
// draws the same frames with SDL's own renderer as the yardstick; like it, presenting does
// not wait for the display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "image/MemoryImageFile.h"
#include "math/Matrix4.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/Window.h"
#include "plat/testing/WindowProbe.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

namespace {

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 480;

struct SpriteWorld {
    SpriteWorld() {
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
        device->setSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_LINEAR);
        device->setSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_LINEAR);
        render_device::publish(device, &settings);

        // One 256 x 256 atlas of sixteen 64 x 64 sprites with soft alpha, filled through the
        // kept image as the font cache fills its pages.
        atlas = std::make_unique<Texture>(256, 256, 8);
        MemoryImageFile* image = atlas->getSavedSourceData();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int dx = x % 64 - 32, dy = y % 64 - 32;
                const uint32_t alpha = uint32_t(std::max(0, 255 - (dx * dx + dy * dy) / 4));
                image->pImageData[y * 256 + x] = UColor(alpha << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x80);
            }
        atlas->copyImageData(image);
        for (int i = 0; i < 16; ++i) {
            auto quad = std::make_unique<Quad>();
            quad->texture = atlas.get();
            const int left = (i / 4) * 64, top = (i % 4) * 64;
            quad->setSourceRect(ImageRect{.left = left, .top = top, .bottom = top + 64, .right = left + 64});
            skins.push_back(std::move(quad));
        }
    }
    ~SpriteWorld() {
        sprites.clear();
        skins.clear();
        atlas.reset();
        render_device::publish(nullptr, nullptr);
        device = nullptr;
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
        FileManager::install(nullptr);
        files.reset();
        ObjectList::setCurrent(nullptr);
    }

    void makeSprites(size_t n) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(-400.0f, 400.0f), y(-240.0f, 240.0f), angle(0.0f, 6.28f);
        sprites.clear();
        for (size_t i = 0; i < n; ++i) {
            auto sprite = std::make_unique<Renderable>();
            sprite->setSkin(skins[i % skins.size()].get());
            const V3 position(x(random), y(random), 0.0f), rotation(0.0f, 0.0f, angle(random));
            sprite->setup(nullptr, &position, &rotation, nullptr, nullptr, nullptr);
            sprite->color = 0xC0FFFFFFu;
            sprites.push_back(std::move(sprite));
        }
    }

    void frame() {
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (auto& sprite : sprites) sprite->render();
        device->endScene();
        device->present();
    }

    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> files;
    plat::testing::WindowedGlDevice gl;
    plat::GraphicsDevice* device = nullptr;
    render_device::Settings settings;
    std::unique_ptr<Texture> atlas;
    std::vector<std::unique_ptr<Quad>> skins;
    std::vector<std::unique_ptr<Renderable>> sprites;
    std::string failure;
};

void BM_SpritesThroughRenderables(benchmark::State& state) {
    SpriteWorld world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    world.makeSprites(size_t(state.range(0)));
    world.frame(); // the first frame creates the card texture
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpritesThroughRenderables)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
