// Frames of N alpha-blended, rotated sprites from one atlas drawn through Renderable and Quad
// on the OpenGL backend (Mesa, SDL's offscreen driver unless SDL_VIDEODRIVER names another),
// 800 x 480 like the game's screen. Each iteration is one whole frame: begin, clear, draw
// every sprite, end, present, then wait until the driver has drawn the frame (glFinish), so
// that no frame leaves work for the next; items per second are sprites per second. The CPU
// column is the whole process's time (the driver rasterises on threads of its own).
// SdlRendererBench.cpp draws the same frames with SDL's own renderer as the yardstick (its
// "Finished" variant ends frames alike); presenting does not wait for the display.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GlBenchWorld.h"
#include "effects/EmitterParticle.h"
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

struct SpriteWorld : GlBenchWorld {
    SpriteWorld() {
        if (!device) return;
        device->setSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_LINEAR);
        device->setSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_LINEAR);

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
    // A second atlas of the same sprites without an alpha channel: drawn without blending.
    void makeOpaqueAtlas() {
        opaque = std::make_unique<Texture>(256, 256, 8);
        MemoryImageFile* image = opaque->getSavedSourceData();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image->pImageData[y * 256 + x] = UColor(0xFF000000u | uint32_t(y) << 16 | 0x40);
        opaque->copyImageData(image);
        opaque->bHasAlpha = false;
        for (int i = 0; i < 16; ++i) {
            auto quad = std::make_unique<Quad>();
            quad->texture = opaque.get();
            const int left = (i / 4) * 64, top = (i % 4) * 64;
            quad->setSourceRect(ImageRect{.left = left, .top = top, .bottom = top + 64, .right = left + 64});
            opaqueSkins.push_back(std::move(quad));
        }
    }

    ~SpriteWorld() {
        particles.clear();
        opaqueSkins.clear();
        opaque.reset();
        sprites.clear();
        skins.clear();
        atlas.reset();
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

    // The same sprites, every other one from the opaque atlas, every third one tinted.
    void mixSprites() {
        makeOpaqueAtlas();
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (i % 2 == 1) sprites[i]->setSkin(opaqueSkins[i % opaqueSkins.size()].get());
            if (i % 3 == 0) sprites[i]->color = 0xC0FF8040u;
        }
    }

    // Particles thrown from the centre that live far longer than the run, ticked every frame.
    void makeParticles(size_t n) {
        // The atlas's sixteen sprites become its skins: the particles' animation frames.
        atlas->skins.clear();
        for (int i = 0; i < 16; ++i) {
            auto* quad = new Quad();
            quad->texture = atlas.get();
            const int left = (i / 4) * 64, top = (i % 4) * 64;
            quad->setSourceRect(ImageRect{.left = left, .top = top, .bottom = top + 64, .right = left + 64});
            atlas->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(-400.0f, 400.0f), y(-240.0f, 240.0f), angle(0.0f, 6.28f),
            speed(50.0f, 400.0f);
        for (size_t i = 0; i < n; ++i) {
            const float px = x(random), py = y(random);
            particles.push_back(std::make_unique<EmitterParticle>(px, py, 0.0f, speed(random), angle(random), 1.0f,
                                                                  0xC0FFFFFFu, atlas.get(), 0.001));
        }
    }

    void frame() {
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (auto& sprite : sprites) sprite->render();
        for (auto& particle : particles) {
            particle->tick(0.0, 1.0 / 60.0);
            particle->render();
        }
        device->endScene();
        device->present();
        finishDrawing();
    }

    std::unique_ptr<Texture> atlas;
    std::vector<std::unique_ptr<Quad>> skins;
    std::vector<std::unique_ptr<Renderable>> sprites;
    std::unique_ptr<Texture> opaque;
    std::vector<std::unique_ptr<Quad>> opaqueSkins;
    std::vector<std::unique_ptr<EmitterParticle>> particles;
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
BENCHMARK(BM_SpritesThroughRenderables)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The sprites of BM_SpritesThroughRenderables with mixed tints, blending switches and two
// textures; its rate at the same count is the yardstick.
void BM_MixedSpritesThroughRenderables(benchmark::State& state) {
    SpriteWorld world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    world.makeSprites(size_t(state.range(0)));
    world.mixSprites();
    world.frame();
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MixedSpritesThroughRenderables)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Live particles spread over the screen like the sprites, each ticked (frame, ease-out position, transform) and drawn
// every frame; BM_SpritesThroughRenderables at the same count is the yardstick.
void BM_ParticlesTickedAndDrawn(benchmark::State& state) {
    SpriteWorld world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    world.makeParticles(size_t(state.range(0)));
    world.frame();
    for (auto _ : state) world.frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlesTickedAndDrawn)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
