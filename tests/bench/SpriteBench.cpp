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
#include "render/detail/RenderDevice.h"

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
        window = plat::testing::createRealWindow({"Tarvolin Qerlo", 50, 50, int(kWidth), int(kHeight)}, error);
        if (!window) {
            failure = "no window: " + error;
            return;
        }
        graphics = plat::createGlGraphics(error);
        if (!graphics) {
            failure = "no GL: " + error;
            return;
        }
        plat::PresentParameters parameters;
        parameters.BackBufferWidth = kWidth;
        parameters.BackBufferHeight = kHeight;
        parameters.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = true;
        parameters.PresentationInterval = plat::D3DPRESENT_INTERVAL_IMMEDIATE;
        if (graphics->createDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, window.get(),
                                   plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, parameters, device) != plat::D3D_OK) {
            failure = "no device";
            return;
        }
        using namespace plat;
        device->setRenderState(D3DRS_LIGHTING, 0);
        device->setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->setFVF(D3DFVF_QOVVERTEX);
        float projection[16] = {};
        projection[0] = 2.0f / kWidth;
        projection[5] = 2.0f / kHeight;
        projection[10] = 1.0f;
        projection[15] = 1.0f;
        device->setTransform(D3DTS_PROJECTION, projection);
        device->setViewport(Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f});
        render_device::publish(device.get(), &settings);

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
            quad->setSourceRect(ImageRect{(i / 4) * 64, (i % 4) * 64, (i / 4) * 64 + 64, (i % 4) * 64 + 64});
            skins.push_back(std::move(quad));
        }
    }
    ~SpriteWorld() {
        sprites.clear();
        skins.clear();
        atlas.reset();
        render_device::publish(nullptr, nullptr);
        device.reset();
        graphics.reset();
        window.reset();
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
    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::Graphics> graphics;
    std::unique_ptr<plat::GraphicsDevice> device;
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
