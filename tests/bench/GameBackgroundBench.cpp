// The CPU cost of the in-game background against the empty frame of the same window, side by
// side in one run: each iteration draws a batch of empty frames (begin, clear, end, present,
// wait for the driver) and a batch of frames that also tick and draw the background screen of
// a game (800 x 480, OpenGL on Mesa; SDL's offscreen driver unless SDL_VIDEODRIVER names
// another), with stand-in sprites of the real sizes under the names it looks up. Kinds: 1
// space (both starfields, hyperspace fading in), 4 storm (sprite, flash, foreground layer), 5
// earth (the sprite and its sparks: the level camera stays above the sparks' depth). The HUD's
// part of the frame joins through `addHudPart` (empty until the HUD provides it).
//
// Counters: empty_ms and scene_ms (process CPU per frame, every thread), their ratio, and
// tick_ms: the background's own per-frame work without drawing (its tick and its layers').
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "GlBenchWorld.h"
#include "audio/Sound.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "hud/ContextBackground.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/ScreenEngine.h"
#include "world/CameraOnlyLevel.h"

namespace {

constexpr int kBatch = 60;
constexpr double kFrame = 1.0 / 60.0;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

class BenchScreens : public ScreenEngine {
public:
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return kFrame; }

private:
    QovBase* current_ = nullptr;
};

// The HUD's part of the game frame: whatever is added here is ticked and drawn after the
// background, as the game draws its HUD over the play field.
std::function<void(std::vector<std::function<void()>>&)> addHudPart;

struct SceneWorld : GlBenchWorld {
    explicit SceneWorld(int32_t kind) {
        if (!device) return;
        ScreenEngine::install(&screens);
        sheet = std::make_unique<Texture>(256, 256, 8);
        MemoryImageFile* image = sheet->getSavedSourceData();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image->pImageData[y * 256 + x] = UColor(0xC0000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x60);
        sheet->copyImageData(image);
        const struct {
            const char16_t* name;
            float w, h;
        } sprites[] = {{u"starfieldRax:0", 256, 256},  {u"starfieldHyperspace:0", 256, 256},
                       {u"underwaterBG:0", 256, 256},  {u"storm1:0", 800, 480},
                       {u"storm2:0", 800, 480},        {u"earthBG:0", 800, 1440},
                       {u"spark:0", 32, 8},            {u"waterCaustics:0", 256, 256},
                       {u"stormFG:0", 256, 256}};
        for (const auto& s : sprites) {
            auto quad = std::make_unique<Quad>();
            quad->texture = sheet.get();
            quad->setSize(s.w, s.h);
            resources.addResource(quad.get(), s.name);
            quads.push_back(std::move(quad));
        }
        // The thunder's sound: a file that exists (sounds load on first use; nothing plays here).
        files->bUseWad = false;
        soundFile = std::filesystem::temp_directory_path() / "qov-bench-thunder1.ogg";
        std::ofstream(soundFile) << "not played";
        thunder = std::make_unique<Sound>(0, 1, utf8ToWString(soundFile.string()));
        resources.addResource(thunder.get(), u"thunder1");
        game = std::make_unique<GameController>();
        game->contextScenery = new Context();
        background = new ContextBackground();
        game->contextBackground = background;
        game->addChild(background);
        game->addChild(game->contextScenery);
        if (kind == ContextBackground::KIND_EARTH) game->level = std::make_unique<CameraOnlyLevel>(300.0f);
        background->local_setSceneryKind(kind);
        background->local_setStarfieldSpeed(kind == ContextBackground::KIND_SPACE ? 3000.0f : 25.0f,
                                            kind == ContextBackground::KIND_SPACE);
        if (addHudPart) addHudPart(hudParts);
    }
    ~SceneWorld() {
        game.reset();
        thunder.reset();
        if (!soundFile.empty()) std::filesystem::remove(soundFile);
        quads.clear();
        sheet.reset();
        ScreenEngine::install(nullptr);
    }

    void emptyFrame() {
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device->endScene();
        device->present();
        finishDrawing();
    }
    // The background's own work without drawing: its tick and its scenery layers'.
    void tickOnly() {
        background->tick(0.0, kFrame);
        game->contextScenery->tick(0.0, kFrame);
    }
    void sceneFrame() {
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        background->tick(0.0, kFrame);
        game->contextScenery->tick(0.0, kFrame);
        background->render();
        game->contextScenery->render();
        for (auto& part : hudParts) part();
        device->endScene();
        device->present();
        finishDrawing();
    }

    BenchScreens screens;
    ResourceManager resources{[](const std::string&, const std::u16string&) {}};
    std::unique_ptr<Texture> sheet;
    std::vector<std::unique_ptr<Quad>> quads;
    std::filesystem::path soundFile;
    std::unique_ptr<Sound> thunder;
    std::unique_ptr<GameController> game;
    ContextBackground* background = nullptr;
    std::vector<std::function<void()>> hudParts;
};

void BM_GameBackgroundAgainstEmptyFrame(benchmark::State& state) {
    SceneWorld world(int32_t(state.range(0)));
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    for (int i = 0; i < kBatch; ++i) world.sceneFrame(); // warm: textures, buffers, the first sparks
    double empty = 0.0, scene = 0.0, ticks = 0.0;
    for (auto _ : state) {
        const double t0 = processCpuSeconds();
        for (int i = 0; i < kBatch; ++i) world.emptyFrame();
        const double t1 = processCpuSeconds();
        for (int i = 0; i < kBatch; ++i) world.sceneFrame();
        const double t2 = processCpuSeconds();
        for (int i = 0; i < kBatch; ++i) world.tickOnly();
        empty += t1 - t0;
        scene += t2 - t1;
        ticks += processCpuSeconds() - t2;
    }
    const double frames = double(state.iterations()) * kBatch;
    state.counters["empty_ms"] = empty / frames * 1000.0;
    state.counters["scene_ms"] = scene / frames * 1000.0;
    state.counters["ratio"] = empty > 0.0 ? scene / empty : 0.0;
    state.counters["tick_ms"] = ticks / frames * 1000.0;
}
BENCHMARK(BM_GameBackgroundAgainstEmptyFrame)
    ->Arg(ContextBackground::KIND_SPACE)
    ->Arg(ContextBackground::KIND_STORM)
    ->Arg(ContextBackground::KIND_EARTH)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
