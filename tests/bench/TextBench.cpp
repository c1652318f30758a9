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
// the yardstick in turns; BM_TextObjectsInTheProgramsWindowAgainstTtf the same path in the
// program itself, in its own window (scripts/with-xvfb env SDL_VIDEODRIVER=x11
// build/bench/qov_bench --benchmark_filter=ProgramsWindow). Run the others with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true so that the sides
// share the machine's load alike.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GlBenchWorld.h"
#include "InTurns.h"
#include "ProgramFolder.h"
#include "app/GameHost.h"
#include "app/ProgramLoop.h"
#include "core/Qov.h"
#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "font/FontGDI.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"
#include "plat/Graphics.h"
#include "plat/Window.h"
#include "plat/testing/WindowProbe.h"
#include "render/FrameRoot.h"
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

// Blending by source alpha, texture times texture factor for colour and alpha.
void setTextStates(plat::GraphicsDevice& device) {
    device.setRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    device.setRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    device.setRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    device.setTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
    device.setTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TFACTOR);
    device.setTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
    device.setTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TFACTOR);
}

// A glyph page of the printable ASCII characters in cells of the yardstick's size, with soft
// edges, and the bitmap font drawn from it. Made while a device is published.
struct BenchFont {
    BenchFont() {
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
    // The font goes before its page.
    ~BenchFont() { font.reset(); }

    std::unique_ptr<Texture> page;
    std::unique_ptr<FontQuad> font;
};

struct EngineText : GlBenchWorld {
    EngineText() {
        if (!device) return;
        setTextStates(*device);
        render_device::publishFrameNumber(&frameNumber);
        bench = std::make_unique<BenchFont>();
        font = bench->font.get();
    }
    ~EngineText() {
        bench.reset();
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
    std::unique_ptr<BenchFont> bench;
    FontQuad* font = nullptr;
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
                                            WString(), font, 0xFFFFFFFFu);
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
    explicit TtfText(int width = kWidth, int height = kHeight) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            failure = std::string("no SDL video or TTF: ") + SDL_GetError();
            return;
        }
        SDL_GL_ResetAttributes();
        window = SDL_CreateWindow("Tarvolin Qerlo", 50, 50, width, height, SDL_WINDOW_SHOWN);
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
        if (framePeriod.count() > 0) {
            // As a program presenting at the display's rate: its events once a frame, and the
            // present at the next retrace's time.
            SDL_PumpEvents();
            const auto now = std::chrono::steady_clock::now();
            nextPresent = std::max(nextPresent + framePeriod, now);
            std::this_thread::sleep_until(nextPresent);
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
    // Zero: frames are presented as soon as they are drawn.
    std::chrono::steady_clock::duration framePeriod{0};
    std::chrono::steady_clock::time_point nextPresent;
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

// The same text objects in the program itself: the engine started by its program loop in a
// window of its own (its default windowed video mode on the display, presenting as a player's
// window does) with a game whose one screen is the parent of the lines; each engine frame is
// the program's whole frame (input, audio, the screen's tick that sets the lines' texts anew,
// clear, the walk, present). The yardstick renders the same strings with SDL2_ttf into a
// window of the engine's back buffer size through SDL's renderer, takes its window's events and
// presents. Both present at the display's rate, as a game does (where the driver cannot wait
// for the retrace, each sleeps until the retrace's time and then swaps), and end each frame by
// waiting for the driver (glFinish), so no side leaves work for the other's frames. 0 lines:
// the floor, a frame of each that only clears and presents. Run it on a real X server (see
// the top of the file): under SDL's offscreen driver no window is shown.
class TextLinesGame : public GameHost, public FrameRoot {
public:
    explicit TextLinesGame(int lines) : lines_(lines) {}
    ~TextLinesGame() override {
        root_.deleteChildren();
        bench_.reset();
    }

    void initPreLoader() override {}
    FrameRoot* getContextManager() override { return this; }
    bool isQuitRequested() const override { return false; }
    WString getExitUrl() const override { return WString(); }

    // Makes the font and the lines on the first tick with a device, then gives every line a
    // new text.
    void managedTick(double, double) override {
        if (!render_device::device()) return;
        if (!bench_) {
            bench_ = std::make_unique<BenchFont>();
            bench_->font->pGDIFont =
                new FontGDI(EngineOutlineText::yardstickLineHeight(), 1.0f, 1.0f, 1.0f, u"Arial");
            for (int i = 0; i < lines_; ++i) {
                auto* line = new TextRenderable(0.0f, 0.0f, 0.0f, WString(), bench_->font.get(), 0xFFFFFFFFu);
                line->bShadow = false;
                line->flags |= TEXT_GDI;
                root_.addChild(line);
                texts_.push_back(line);
            }
        }
        ++frame_;
        for (int i = 0; i < lines_; ++i) {
            const std::string text = everyLineChangingText(i, frame_);
            texts_[size_t(i)]->text.assign(text.begin(), text.end());
        }
    }

    // World units are back-buffer pixels with the origin in the middle and y up, as the
    // drawing benches' windows have them; the lines sit where the yardstick draws them, in the
    // program's render states (bilinear filtering, the alpha test).
    void managedRender() override {
        plat::GraphicsDevice* device = render_device::device();
        if (!device || !qov) return;
        const float width = float(qov->pQovGraphics->backBufferWidth);
        const float height = float(qov->pQovGraphics->backBufferHeight);
        float identity[16] = {}, view[16] = {}, projection[16] = {};
        identity[0] = identity[5] = identity[10] = identity[15] = 1.0f;
        // Shifted by the engine's texel alignment, as its cameras do, so that each texel of a
        // line falls on one pixel.
        std::copy(identity, identity + 16, view);
        view[12] = -qov->pQovGraphics->texelAlignment.x;
        view[13] = -qov->pQovGraphics->texelAlignment.y;
        projection[0] = 2.0f / width;
        projection[5] = 2.0f / height;
        projection[10] = projection[15] = 1.0f;
        device->setTransform(plat::D3DTS_WORLD, identity);
        device->setTransform(plat::D3DTS_VIEW, view);
        device->setTransform(plat::D3DTS_PROJECTION, projection);
        setTextStates(*device);
        for (int i = 0; i < lines_; ++i)
            texts_[size_t(i)]->setPosition(float(i % 4) * 200.0f + 10.0f - width / 2.0f,
                                           height / 2.0f - 5.0f - float(i / 4 % 32) * 15.0f, 0.0f);
        root_.QovBase::render();
    }
    QovBase* rootObject() override { return &root_; }

private:
    int lines_;
    int frame_ = 0;
    std::unique_ptr<BenchFont> bench_;
    Renderable root_;
    std::vector<TextRenderable*> texts_;
};

// The engine in its own window, its user data in a private folder; `failure` says why it
// could not start.
class TextLinesEngine {
public:
    explicit TextLinesEngine(int lines) {
        unsetenv("QOV_PLATFORM");
        static int wanted = 0;
        wanted = lines;
        registerGameFactory([]() -> std::unique_ptr<GameHost> { return std::make_unique<TextLinesGame>(wanted); });
        plat::WindowShape shape;
        shape.title = "Tarvolin Qerlo";
        shape.x = shape.y = 50;
        shape.width = shape.height = 100;
        window_ = plat::createWindow(shape, failure);
        if (!window_) return;
        for (int i = 0; i < 1000 && !(qov && qov->qovMode == Qov::MODE_OK); ++i) pass();
        if (!qov || qov->qovMode != Qov::MODE_OK) {
            failure = "the engine never reached its running mode";
            return;
        }
        width = qov->pQovGraphics->backBufferWidth;
        height = qov->pQovGraphics->backBufferHeight;
        glWindow_ = SDL_GL_GetCurrentWindow();
        glContext_ = SDL_GL_GetCurrentContext();
    }
    ~TextLinesEngine() {
        if (glContext_) SDL_GL_MakeCurrent(glWindow_, glContext_);
        destroyQOV();
        window_.reset();
    }

    // Gives the engine's window the input focus again (another window took it) and runs
    // frames until the engine runs again; false when it does not.
    bool takeFocus() {
        SDL_RaiseWindow(glWindow_);
        SDL_SetWindowInputFocus(glWindow_);
        for (int i = 0; i < 1000 && !running(); ++i) frame();
        return running();
    }
    bool running() const { return qov && qov->qovMode == Qov::MODE_OK; }

    // One frame of the program, on its own GL context, waited for.
    void frame() {
        SDL_GL_MakeCurrent(glWindow_, glContext_);
        pass();
        finishDrawing();
    }

    int width = 0, height = 0;
    std::string failure;

private:
    void pass() {
        plat::WindowEvent event;
        while (window_->pollEvent(event)) dispatchWindowEvent(event);
        runFrame(nullptr, *window_);
    }

    ProgramFolder folder_{"text-bench"};
    std::unique_ptr<plat::Window> window_;
    SDL_Window* glWindow_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Each iteration is a round of kFramesPerRound frames of each side, the one that goes first
// alternating. Counters: the median over the rounds of a frame's process CPU time (ours_us,
// ttf_us: every thread, the driver's rasterisers and the engine's own), "ratio", the median
// of the rounds' ratios, and "wall_ratio"; the label names the window size, the SDL video
// driver and the load average of the minute before the run.
void BM_TextObjectsInTheProgramsWindowAgainstTtf(benchmark::State& state) {
    constexpr int kFramesPerRound = 4;
    const int lines = int(state.range(0));
    double load[1] = {0.0};
    getloadavg(load, 1);
    TextLinesEngine ours(lines);
    if (!ours.failure.empty()) {
        state.SkipWithError(ours.failure.c_str());
        return;
    }
    auto yardstick = std::make_unique<TtfText>(ours.width, ours.height);
    if (!yardstick->failure.empty()) {
        state.SkipWithError(yardstick->failure.c_str());
        return;
    }
    yardstick->everyLineChanging = true;
    // The program's window presents at the display's rate (on a driver that cannot wait for
    // the retrace, its device sleeps until the retrace's time); so does the yardstick.
    SDL_DisplayMode mode{};
    const int rate = SDL_GetWindowDisplayMode(yardstick->window, &mode) == 0 && mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : 60;
    yardstick->framePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    // The yardstick's window took the focus, and an engine without it pauses.
    if (!ours.takeFocus()) {
        state.SkipWithError("the engine's window did not get the focus back");
        return;
    }
    const auto oursFrame = [&] { ours.frame(); };
    const auto yardstickFrame = [&] { yardstick->frame(lines, false, true); };
    for (int i = 0; i < 3; ++i) oursFrame(), yardstickFrame();
    std::vector<double> oursRounds, yardstickRounds, ratios, oursThread, yardstickThread;
    double oursWall = 0.0, yardstickWall = 0.0;
    const auto timed = [&](std::vector<double>& cpu, std::vector<double>& thread, double& wall, auto& frame) {
        const double cpuStart = processCpuSeconds(), threadStart = threadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerRound; ++i) frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu.push_back((processCpuSeconds() - cpuStart) / kFramesPerRound);
        thread.push_back((threadCpuSeconds() - threadStart) / kFramesPerRound);
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            timed(oursRounds, oursThread, oursWall, oursFrame);
            timed(yardstickRounds, yardstickThread, yardstickWall, yardstickFrame);
        } else {
            timed(yardstickRounds, yardstickThread, yardstickWall, yardstickFrame);
            timed(oursRounds, oursThread, oursWall, oursFrame);
        }
        ratios.push_back(oursRounds.back() / yardstickRounds.back());
        oursFirst = !oursFirst;
    }
    const bool stillRunning = ours.running();
    yardstick.reset();
    if (!stillRunning) {
        state.SkipWithError("the engine paused during the rounds");
        return;
    }
    state.counters["ours_us"] = median(oursRounds) * 1e6;
    state.counters["ttf_us"] = median(yardstickRounds) * 1e6;
    state.counters["ours_thread_us"] = median(oursThread) * 1e6;
    state.counters["ttf_thread_us"] = median(yardstickThread) * 1e6;
    state.counters["ratio"] = median(ratios);
    state.counters["wall_ratio"] = oursWall / yardstickWall;
    state.SetItemsProcessed(state.iterations() * state.range(0) * kFramesPerRound);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    char label[160];
    std::snprintf(label, sizeof label, "%dx%d, SDL video driver %s, load %.1f", ours.width, ours.height,
                  driver ? driver : "?", load[0]);
    state.SetLabel(label);
}
BENCHMARK(BM_TextObjectsInTheProgramsWindowAgainstTtf)->Arg(0)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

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
