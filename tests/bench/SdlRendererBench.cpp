// The yardstick of SpriteBench: the same frames drawn with SDL2's own 2D renderer instead of
// the engine. Benchmarks are the one place outside platform/ that includes SDL, and only for
// this comparison: same 800 x 480 window, same 256 x 256 atlas of sixteen soft-edged 64 x 64
// sprites, same positions and angles, alpha-blended at alpha 0xC0 with linear filtering,
// SDL_CreateRenderer(accelerated) (its OpenGL renderer on Mesa) and one SDL_RenderCopyEx per
// sprite. Each iteration is one whole frame: clear, draw every sprite, present; items per
// second are sprites per second.
//
// Under SDL's offscreen driver the renderer draws into a surface that presenting does not
// read, and Mesa's software rasteriser then drops a frame's binned work when the next clear
// covers it: a frame that nobody looks at is never drawn. The "Finished" variant reads one
// pixel back after presenting, so every frame is really drawn, as the engine's present
// (which copies its back buffer to the window) always does. Under a real X server both
// variants draw everything.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

struct SdlSprite {
    SDL_Rect source;
    SDL_FRect target;
    double degrees;
};

struct SdlRendererWorld {
    SdlRendererWorld() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            failure = std::string("no SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_ResetAttributes();
        // The engine's sprites are filtered bilinearly; the yardstick does the same work.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = SDL_CreateWindow("Tarvolin Qerlo", 50, 50, kWidth, kHeight, SDL_WINDOW_SHOWN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            failure = std::string("no accelerated renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name ? info.name : "?";

        std::vector<uint32_t> pixels(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int dx = x % 64 - 32, dy = y % 64 - 32;
                const uint32_t alpha = uint32_t(std::max(0, 255 - (dx * dx + dy * dy) / 4));
                pixels[size_t(y) * 256 + size_t(x)] = alpha << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x80;
            }
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
        if (!atlas || SDL_UpdateTexture(atlas, nullptr, pixels.data(), 256 * 4) != 0) {
            failure = std::string("no texture: ") + SDL_GetError();
            return;
        }
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(atlas, 0xC0);
    }
    ~SdlRendererWorld() {
        if (atlas) SDL_DestroyTexture(atlas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The sprites of SpriteBench: world x in [-400, 400), y in [-240, 240) up, turned
    // counter-clockwise by the angle; SDL's y runs down and its angle clockwise.
    void makeSprites(size_t n) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(-400.0f, 400.0f), y(-240.0f, 240.0f), angle(0.0f, 6.28f);
        sprites.clear();
        for (size_t i = 0; i < n; ++i) {
            const int skin = int(i % 16);
            const float px = x(random), py = y(random), a = angle(random);
            sprites.push_back(SdlSprite{SDL_Rect{(skin / 4) * 64, (skin % 4) * 64, 64, 64},
                                        SDL_FRect{kWidth / 2.0f + px - 32.0f, kHeight / 2.0f - py - 32.0f, 64, 64},
                                        -double(a) * 180.0 / 3.14159265358979});
        }
    }

    void frame(bool finished) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SdlSprite& s : sprites)
            SDL_RenderCopyExF(renderer, atlas, &s.source, &s.target, s.degrees, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
        if (finished) {
            uint32_t pixel = 0;
            const SDL_Rect corner{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;
    std::vector<SdlSprite> sprites;
    std::string name;
    std::string failure;
};

void runSdlFrames(benchmark::State& state, bool finished) {
    SdlRendererWorld world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    world.makeSprites(size_t(state.range(0)));
    world.frame(finished);
    for (auto _ : state) world.frame(finished);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(world.name);
}
void BM_SpritesThroughSdlRenderer(benchmark::State& state) { runSdlFrames(state, false); }
void BM_SpritesThroughSdlRendererFinished(benchmark::State& state) { runSdlFrames(state, true); }
BENCHMARK(BM_SpritesThroughSdlRenderer)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_SpritesThroughSdlRendererFinished)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
