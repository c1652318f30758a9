// Text lines per frame through the engine's bitmap font and its cache, against SDL2_ttf as
// the yardstick (linked into the benchmarks only): TTF_RenderUTF8_Blended and a texture upload
// for every line every frame, and the same with each line's texture made once and kept. Both
// sides draw 800 x 480 frames on Mesa (SDL's offscreen driver unless SDL_VIDEODRIVER names
// another); the SDL side reads one pixel back after presenting so that every frame is really
// drawn. Items per second are lines per second. The "Changing" variants give 200 of the
// lines a new text every frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "font/FontQuad.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

namespace {

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 480;
constexpr int kChanging = 200;

// Short lines like a score table's: "Player 17 - 4812 points".
std::string lineText(int i, int frame, bool changing) {
    const int score = changing && i < kChanging ? frame * 7 + i : i * 37;
    return "Player " + std::to_string(i) + " - " + std::to_string(score) + " points";
}

struct EngineText {
    EngineText() {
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
        device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
        device->setRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
        device->setRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
        device->setTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
        device->setTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TFACTOR);
        device->setTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
        device->setTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TFACTOR);
        render_device::publish(device, &settings);
        render_device::publishFrameNumber(&frameNumber);
        // A glyph page of the printable ASCII characters, 7 x 13 each with soft edges.
        page = std::make_unique<Texture>(256, 64, 8);
        MemoryImageFile* image = page->getSavedSourceData();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
                image->pImageData[y * 256 + x] = UColor((x % 7 == 0 || y % 13 == 0 ? 0x40u : 0xFFu) << 24 | 0xFFFFFF);
        page->copyImageData(image);
        for (Skin* skin : page->skins) skin->destroy();
        page->skins.clear();
        for (int i = 0; i < 94; ++i) {
            auto* quad = new Quad();
            quad->texture = page.get();
            const int left = (i % 36) * 7, top = (i / 36) * 13;
            quad->setSourceRect(ImageRect{.left = left, .top = top, .bottom = top + 13, .right = left + 7});
            page->skins.push_back(quad);
        }
        font = std::make_unique<FontQuad>();
        font->name = u"fontBench";
        font->addSourceTexture(page.get(), 0x21, true);
        font->finishLoading();
    }
    ~EngineText() {
        font.reset();
        page.reset();
        render_device::publishFrameNumber(nullptr);
        render_device::publish(nullptr, nullptr);
        device = nullptr;
        gl.device.reset();
        gl.graphics.reset();
        gl.window.reset();
        FileManager::install(nullptr);
        files.reset();
        ObjectList::setCurrent(nullptr);
    }

    void frame(int lines, bool changing) {
        ++frameNumber;
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < lines; ++i) {
            const std::string text = lineText(i, frameNumber, changing);
            const float x = float(i % 4) * 200.0f - 390.0f, y = 235.0f - float(i / 4 % 32) * 15.0f;
            font->drawTextAt(x, y, 0.0f, 0xFFFFFFFFu, 0, WString(text.begin(), text.end()));
        }
        device->endScene();
        device->present();
    }

    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> files;
    plat::testing::WindowedGlDevice gl;
    plat::GraphicsDevice* device = nullptr;
    render_device::Settings settings;
    int32_t frameNumber = 0;
    std::unique_ptr<Texture> page;
    std::unique_ptr<FontQuad> font;
    std::string failure;
};

struct TtfText {
    TtfText() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            failure = std::string("no SDL video or TTF: ") + SDL_GetError();
            return;
        }
        SDL_GL_ResetAttributes();
        window = SDL_CreateWindow("Tarvolin Qerlo", 50, 50, kWidth, kHeight, SDL_WINDOW_SHOWN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        font = TTF_OpenFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 13);
        if (!renderer || !font) failure = std::string("no renderer or font: ") + SDL_GetError();
    }
    ~TtfText() {
        for (SDL_Texture* t : kept) SDL_DestroyTexture(t);
        if (font) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Texture* render(const std::string& text) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    // cached: every line's texture is kept from the first frame (lines that change are
    // rendered again).
    void frame(int lines, bool cached, bool changing) {
        ++frameNumber;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (cached && kept.size() != size_t(lines)) {
            for (int i = 0; i < lines; ++i) kept.push_back(render(lineText(i, 0, false)));
        }
        for (int i = 0; i < lines; ++i) {
            const bool fresh = !cached || (changing && i < kChanging);
            SDL_Texture* texture = fresh ? render(lineText(i, frameNumber, changing)) : kept[size_t(i)];
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            const SDL_Rect target{(i % 4) * 200 + 10, (i / 4 % 32) * 15 + 5, w, h};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
            if (fresh) SDL_DestroyTexture(texture);
        }
        SDL_RenderPresent(renderer);
        uint32_t pixel = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    std::vector<SDL_Texture*> kept;
    int frameNumber = 0;
    std::string failure;
};

void runEngine(benchmark::State& state, bool changing) {
    EngineText world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    const int lines = int(state.range(0));
    world.frame(lines, changing); // warms the cache
    for (auto _ : state) world.frame(lines, changing);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void runTtf(benchmark::State& state, bool cached, bool changing) {
    TtfText world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    const int lines = int(state.range(0));
    world.frame(lines, cached, changing);
    for (auto _ : state) world.frame(lines, cached, changing);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TextLinesThroughFontCache(benchmark::State& state) { runEngine(state, false); }
void BM_TextLinesThroughFontCacheChanging(benchmark::State& state) { runEngine(state, true); }
void BM_TextLinesThroughTtfEachFrame(benchmark::State& state) { runTtf(state, false, false); }
void BM_TextLinesThroughTtfCached(benchmark::State& state) { runTtf(state, true, false); }
void BM_TextLinesThroughTtfCachedChanging(benchmark::State& state) { runTtf(state, true, true); }
BENCHMARK(BM_TextLinesThroughFontCache)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextLinesThroughFontCacheChanging)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextLinesThroughTtfEachFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextLinesThroughTtfCached)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextLinesThroughTtfCachedChanging)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
