// Text lines per frame through the engine's bitmap font and its cache, and through its outline
// font (each new string rasterised from the yardstick's font file), against SDL2_ttf as
// the yardstick (linked into the benchmarks only): TTF_RenderUTF8_Blended and a texture upload
// for every line every frame, and the same with each line's texture made once and kept.
// Like is compared with like: both sides draw 800 x 480 frames on the same Mesa driver (SDL's
// offscreen driver unless SDL_VIDEODRIVER names another) at the same places, blend by source
// alpha with point sampling, draw glyph cells of the yardstick font's size (the "px/line"
// counter shows the pixels each side covers per line), and end every frame the same way:
// present, then wait until the driver has drawn it (glFinish), so that no side leaves work
// for the next frame. Items per second are lines per second. The "Changing" variants give 200
// of the lines a new text every frame. Wall time is the measure; the CPU column is the whole
// process's time (the driver rasterises on threads of its own). The "MiB" counter is the
// growth of the process's allocated memory while the 2,000 lines are made the first time
// (after one short frame has made the driver compile what it draws with): for the engine the
// font cache's textures with everything the engine and the driver hold for them, for the
// yardstick with kept textures its 2,000 textures. BM_TextObjectsEveryFrameNewAgainstTtf
// measures the program's own path (a text object per line, drawn by its parent's walk) against
// the yardstick in turns. Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true so that the sides
// share the machine's load alike.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlBenchWorld.h"
#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "font/FontGDI.h"
#include "font/FontQuad.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "text/TextRenderable.h"

namespace {

constexpr int kChanging = 200;
constexpr const char* kYardstickFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr int kYardstickPoints = 13;

// The yardstick font's line height and mean advance over the benchmark's lines, so that the
// engine's glyph cells cover as many pixels as the yardstick's text.
struct CellSize {
    int width = 7, height = 13;
};
CellSize yardstickCell() {
    CellSize cell;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return cell;
    if (TTF_Font* font = TTF_OpenFont(kYardstickFont, kYardstickPoints)) {
        const std::string sample = "Player 17 - 4812 points";
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, sample.c_str(), &w, &h) == 0 && w > 0) {
            cell.width = std::max(1, int(float(w) / float(sample.size()) + 0.5f));
            cell.height = std::max(1, TTF_FontHeight(font));
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return cell;
}

// The bytes the process has allocated and not freed, in MiB (the driver's textures included).
double allocatedMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Short lines like a score table's: "Player 17 - 4812 points".
std::string lineText(int i, int frame, bool changing) {
    const int score = changing && i < kChanging ? frame * 7 + i : i * 37;
    return "Player " + std::to_string(i) + " - " + std::to_string(score) + " points";
}

// The same, with the 200 changing lines spread over the frame (every tenth line), so that new
// strings go into cache textures that lines drawn before them in the frame have read.
std::string spreadLineText(int i, int frame) {
    const int score = i % 10 == 0 ? frame * 7 + i : i * 37;
    return "Player " + std::to_string(i) + " - " + std::to_string(score) + " points";
}

// Every line with a new text every frame.
std::string everyLineChangingText(int i, int frame) {
    return "Player " + std::to_string(i) + " - " + std::to_string(frame * 7 + i) + " points";
}

struct EngineText : GlBenchWorld {
    EngineText() {
        if (!device) return;
        device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
        device->setRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
        device->setRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
        device->setTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
        device->setTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TFACTOR);
        device->setTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
        device->setTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TFACTOR);
        render_device::publishFrameNumber(&frameNumber);
        // A glyph page of the printable ASCII characters in cells of the yardstick's size,
        // with soft edges.
        const CellSize cell = yardstickCell();
        const int perRow = 256 / cell.width;
        page = std::make_unique<Texture>(256, 128, 8);
        MemoryImageFile* image = page->getSavedSourceData();
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x)
                image->pImageData[y * 256 + x] =
                    UColor((x % cell.width == 0 || y % cell.height == 0 ? 0x40u : 0xFFu) << 24 | 0xFFFFFF);
        page->copyImageData(image);
        page->skins.clear();
        for (int i = 0; i < 94; ++i) {
            auto* quad = new Quad();
            quad->texture = page.get();
            const int left = (i % perRow) * cell.width, top = (i / perRow) * cell.height;
            quad->setSourceRect(
                ImageRect{.left = left, .top = top, .bottom = top + cell.height, .right = left + cell.width});
            page->skins.push_back(std::unique_ptr<Skin>(quad));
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
        finishDrawing();
    }

    // Texture pixels one cached line covers on the screen.
    double pixelsPerLine() {
        const std::string text = lineText(0, 0, false);
        const FontQuad::RawSize size = font->measureTextRaw(false, nullptr, 0, WString(text.begin(), text.end()));
        return double(size.width) * size.height;
    }

    int32_t frameNumber = 0;
    std::unique_ptr<Texture> page;
    std::unique_ptr<FontQuad> font;
};

// The same lines through the engine's outline font, which rasterises each new string with the
// yardstick's own font file at the yardstick's line height and keeps it in its cache rows.
struct EngineOutlineText : GlBenchWorld {
    EngineOutlineText() {
        if (!device) return;
        render_device::publishFrameNumber(&frameNumber);
        font = std::make_unique<FontGDI>(yardstickLineHeight(), 1.0f, 1.0f, 1.0f, u"Arial");
    }
    ~EngineOutlineText() {
        font.reset();
        render_device::publishFrameNumber(nullptr);
    }

    static int yardstickLineHeight() {
        int height = yardstickCell().height;
        return height > 0 ? height : 15;
    }

    void frame(int lines, bool changing) {
        ++frameNumber;
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < lines; ++i) {
            const std::string text = everyLineChanging       ? everyLineChangingText(i, frameNumber)
                                     : changing && spread ? spreadLineText(i, frameNumber)
                                                          : lineText(i, frameNumber, changing);
            const float x = float(i % 4) * 200.0f - 390.0f, y = 235.0f - float(i / 4 % 32) * 15.0f;
            font->drawTextAt(x, y, 0.0f, 0xFFFFFFFFu, 0, WString(text.begin(), text.end()));
        }
        device->endScene();
        device->present();
        finishDrawing();
    }

    double pixelsPerLine() {
        const std::string text = lineText(0, 0, false);
        const FontGDI::RawSize size = font->measureTextRaw(nullptr, nullptr, WString(text.begin(), text.end()));
        return double(size.width) * size.height;
    }

    int32_t frameNumber = 0;
    bool spread = false;
    bool everyLineChanging = false;
    std::unique_ptr<FontGDI> font;
};

// The program's own way with outline-font text: one text object per line (a caption of a
// screen), drawn each frame by the walk of its parent, in the outline font of its font (the
// bitmap font's own outline font set to the yardstick's font file and line height, as the
// outline font above); the lines' texts are set anew every frame. No drop shadow, as the
// yardstick draws none.
struct EngineTextObjects : EngineText {
    EngineTextObjects() {
        if (!device) return;
        font->pGDIFont = new FontGDI(EngineOutlineText::yardstickLineHeight(), 1.0f, 1.0f, 1.0f, u"Arial");
    }
    ~EngineTextObjects() { root.deleteChildren(); }

    void frame(int count, bool) {
        ++frameNumber;
        while (int(lines.size()) < count) {
            const int i = int(lines.size());
            auto* line = new TextRenderable(float(i % 4) * 200.0f - 390.0f, 235.0f - float(i / 4 % 32) * 15.0f, 0.0f,
                                            WString(), font.get(), 0xFFFFFFFFu);
            line->bShadow = false;
            line->flags |= TEXT_GDI;
            root.addChild(line);
            lines.push_back(line);
        }
        for (int i = 0; i < count; ++i) {
            const std::string text = everyLineChangingText(i, frameNumber);
            lines[size_t(i)]->text.assign(text.begin(), text.end());
        }
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        root.QovBase::render(); // the walk over the children, as a scene's
        device->endScene();
        device->present();
        finishDrawing();
    }

    Renderable root;
    std::vector<TextRenderable*> lines;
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
        font = TTF_OpenFont(kYardstickFont, kYardstickPoints);
        if (!renderer || !font) {
            failure = std::string("no renderer or font: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) rendererName = info.name;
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
            SDL_Texture* texture = !fresh               ? kept[size_t(i)]
                                   : everyLineChanging ? render(everyLineChangingText(i, frameNumber))
                                                       : render(lineText(i, frameNumber, changing));
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            const SDL_Rect target{(i % 4) * 200 + 10, (i / 4 % 32) * 15 + 5, w, h};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
            if (fresh) SDL_DestroyTexture(texture);
        }
        SDL_RenderPresent(renderer);
        finishDrawing();
    }

    double pixelsPerLine() {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, lineText(0, 0, false).c_str(), &w, &h);
        return double(w) * h;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    std::vector<SDL_Texture*> kept;
    std::string rendererName;
    int frameNumber = 0;
    bool everyLineChanging = false;
    std::string failure;
};

template <class World> void runEngine(benchmark::State& state, bool changing, bool spread = false) {
    World world;
    if constexpr (requires { world.spread; }) world.spread = spread;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    const int lines = int(state.range(0));
    world.frame(4, changing);
    const double before = allocatedMiB();
    world.frame(lines, changing); // warms the cache
    const double grown = allocatedMiB() - before;
    for (auto _ : state) world.frame(lines, changing);
    state.counters["MiB"] = grown;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["px/line"] = world.pixelsPerLine();
}

void runTtf(benchmark::State& state, bool cached, bool changing) {
    TtfText world;
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    const int lines = int(state.range(0));
    world.frame(4, false, false);
    const double before = allocatedMiB();
    world.frame(lines, cached, changing);
    const double grown = allocatedMiB() - before;
    for (auto _ : state) world.frame(lines, cached, changing);
    state.counters["MiB"] = grown;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["px/line"] = world.pixelsPerLine();
    state.SetLabel("SDL renderer " + world.rendererName);
}

void BM_TextLinesThroughFontCache(benchmark::State& state) { runEngine<EngineText>(state, false); }
void BM_TextLinesThroughFontCacheChanging(benchmark::State& state) { runEngine<EngineText>(state, true); }
void BM_TextLinesThroughOutlineFont(benchmark::State& state) { runEngine<EngineOutlineText>(state, false); }
void BM_TextLinesThroughOutlineFontChanging(benchmark::State& state) { runEngine<EngineOutlineText>(state, true); }
void BM_TextLinesThroughOutlineFontChangingSpread(benchmark::State& state) {
    runEngine<EngineOutlineText>(state, true, true);
}
void BM_TextLinesThroughTtfEachFrame(benchmark::State& state) { runTtf(state, false, false); }
void BM_TextLinesThroughTtfCached(benchmark::State& state) { runTtf(state, true, false); }
void BM_TextLinesThroughTtfCachedChanging(benchmark::State& state) { runTtf(state, true, true); }
// The process's CPU time in seconds: the driver rasterises on threads of its own.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Every line a new string every frame, through the outline font and through SDL2_ttf
// rendering each string every frame, a frame of each in turns (the one that goes first
// alternates) so that both meet the same machine. Each side has its own GL context, made
// current before its frame. Counters: the process CPU and wall time of a frame of each, and
// "ratio" and "wall_ratio", ours over the yardstick's (below 1: ours is faster).
template <class World> void runEveryFrameNewAgainstTtf(benchmark::State& state) {
    const int lines = int(state.range(0));
    World ours;
    if (!ours.failure.empty()) {
        state.SkipWithError(ours.failure.c_str());
        return;
    }
    if constexpr (requires { ours.everyLineChanging; }) ours.everyLineChanging = true;
    SDL_Window* oursWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext oursContext = SDL_GL_GetCurrentContext();
    // Gone before the engine's world, which must end on its own context.
    auto yardstickWorld = std::make_unique<TtfText>();
    TtfText& yardstick = *yardstickWorld;
    const auto endOnOurs = [&] {
        yardstickWorld.reset();
        SDL_GL_MakeCurrent(oursWindow, oursContext);
    };
    if (!yardstick.failure.empty()) {
        state.SkipWithError(yardstick.failure.c_str());
        endOnOurs();
        return;
    }
    yardstick.everyLineChanging = true;
    const auto oursFrame = [&] {
        SDL_GL_MakeCurrent(oursWindow, oursContext);
        ours.frame(lines, true);
    };
    const auto yardstickFrame = [&] { yardstick.frame(lines, false, true); };
    // The first frames fill the cache and make the drivers compile what they draw with.
    for (int i = 0; i < 3; ++i) oursFrame(), yardstickFrame();
    double oursCpu = 0.0, yardstickCpu = 0.0, oursWall = 0.0, yardstickWall = 0.0;
    const auto timed = [](double& cpu, double& wall, auto& frame) {
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += processCpuSeconds() - cpuStart;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            timed(oursCpu, oursWall, oursFrame);
            timed(yardstickCpu, yardstickWall, yardstickFrame);
        } else {
            timed(yardstickCpu, yardstickWall, yardstickFrame);
            timed(oursCpu, oursWall, oursFrame);
        }
        oursFirst = !oursFirst;
    }
    endOnOurs();
    const double rounds = double(state.iterations());
    state.counters["ours_us"] = oursCpu / rounds * 1e6;
    state.counters["ttf_us"] = yardstickCpu / rounds * 1e6;
    state.counters["ratio"] = oursCpu / yardstickCpu;
    state.counters["wall_ratio"] = oursWall / yardstickWall;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_TextLinesEveryFrameNewAgainstTtf(benchmark::State& state) { runEveryFrameNewAgainstTtf<EngineOutlineText>(state); }
// The same through text objects, the program's way (EngineTextObjects).
void BM_TextObjectsEveryFrameNewAgainstTtf(benchmark::State& state) {
    runEveryFrameNewAgainstTtf<EngineTextObjects>(state);
}
BENCHMARK(BM_TextObjectsEveryFrameNewAgainstTtf)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_TextLinesEveryFrameNewAgainstTtf)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(200);

BENCHMARK(BM_TextLinesThroughFontCache)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughFontCacheChanging)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughOutlineFont)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughOutlineFontChanging)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughOutlineFontChangingSpread)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughTtfEachFrame)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughTtfCached)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_TextLinesThroughTtfCachedChanging)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
