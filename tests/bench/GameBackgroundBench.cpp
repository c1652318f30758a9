// The CPU cost of the in-game background against the empty frame of the same window, side by
// side in one run: each iteration draws a batch of empty frames (begin, clear, end, present,
// wait for the driver) and a batch of frames that also tick and draw the background screen of
// a game (800 x 480, OpenGL on Mesa; SDL's offscreen driver unless SDL_VIDEODRIVER names
// another), with stand-in sprites of the real sizes under the names it looks up. Kinds: 1
// space (both starfields, hyperspace fading in), 4 storm (sprite, flash, foreground layer), 5
// earth (the sprite and its sparks: the level camera stays above the sparks' depth).
//
// The second argument adds the HUD over it, as a player of a solo game sees it: a HUD built on
// the client of a running solo game (server and client roles on the emulated localhost),
// ticked and drawn as the client's, with glyph fonts and panel and
// bar sprites of the real sizes under the names it looks up, a score rolling up, the wave's
// title and a tip on its lines and the heat gauge of the ship's weapon.
//
// Counters: empty_ms and scene_ms (process CPU per frame, every thread), their ratio;
// empty_main_ms and scene_main_ms, the same frames on the drawing thread alone (our code and the
// GL driver's work on that thread; the rest of a frame's CPU is the software rasteriser's worker
// threads filling pixels); tick_ms: the per-frame work without drawing (the background's
// tick and its layers', and the HUD's tick when it is on); and backdrop_ratio: the frame with
// nothing but one picture without alpha over the whole window against the empty frame, the
// least a background with a backdrop can cost on this driver; hand_ms and hand_ratio: the same
// frame written by hand in plain GL (HandWrittenFrame.h: one frame of the scene recorded, its
// pictures drawn at the same places with the same states, presented alike) and its cost against
// the empty frame; scene_vs_hand: our frame against it; hand_diff_pixels: the pixels in which
// the hand-written picture differs from ours (0 when the floor draws the same picture).
//
// The samplers filter as the game's default settings have them (bilinear).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "GameBenchRoles.h"
#include "GlBenchWorld.h"
#include "HandWrittenFrame.h"
#include "NetTestWorld.h"
#include "audio/Sound.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "font/FontQuad.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "net/RoleRunningScope.h"
#include "session/InstallGameplay.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"
#include "screen/ScreenEngine.h"
#include "world/CameraOnlyLevel.h"

#include "InTurns.h"

namespace {

constexpr int kBatch = 60;
constexpr double kFrame = 1.0 / 60.0;

double sceneProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Process and drawing-thread CPU of a batch.
struct CpuSplit {
    double process = 0.0, thread = 0.0;
    static CpuSplit now() { return {sceneProcessCpuSeconds(), threadCpuSeconds()}; }
    CpuSplit operator-(const CpuSplit& o) const { return {process - o.process, thread - o.thread}; }
    CpuSplit& operator+=(const CpuSplit& o) {
        process += o.process;
        thread += o.thread;
        return *this;
    }
};


// The HUD of a running solo game's client, with what it draws with.
struct HudPart {
    HudPart(ResourceManager& resources, Texture* sheet, const std::filesystem::path& soundFile) {
        makeFonts(resources);
        // Panels and bars of the stand-in sizes, cut from the sheet.
        auto addTexture = [&](const char16_t* name, std::initializer_list<std::pair<float, float>> sizes) {
            auto texture = std::make_unique<Texture>(256, 256, 8);
            texture->copyImageData(sheet->getSavedSourceData());
            texture->skins.clear();
            int32_t index = 0;
            for (auto [w, h] : sizes) {
                auto* quad = new Quad();
                quad->texture = texture.get();
                quad->setSize(w, h);
                texture->skins.push_back(std::unique_ptr<Skin>(quad));
                resources.addResource(quad, std::u16string(name) + u":" + char16_t(u'0' + index++));
            }
            resources.addResource(texture.get(), name);
            textures.push_back(std::move(texture));
        };
        addTexture(u"hud", {{320, 64}, {160, 48}, {160, 48}, {64, 64}});
        addTexture(u"hudHeat", {{160, 16}, {160, 16}, {160, 16}, {160, 16}, {160, 16}});
        addTexture(u"percentageBar", {{256, 16}, {256, 16}});
        addTexture(u"hudDestruction", {{16, 160}, {16, 160}});
        addTexture(u"crosshair", {{32, 32}});
        addTexture(u"gui-game-scoreboard", {{512, 256}});
        addTexture(u"hud-touchscreen", {{96, 96}, {96, 96}, {96, 96}, {96, 96}, {96, 96}});
        beep = std::make_unique<Sound>(0, 1, utf8ToWString(soundFile.string()));
        resources.addResource(beep.get(), u"overheatBeep");

        // The game itself runs without resources, as in the game-frame benchmark (its sounds and
        // scenery are not measured here); the HUD is built with them on the game's client.
        ResourceResolver* const installed = ResourceResolver::installed();
        ResourceResolver::install(nullptr);
        installGameplay();
        game_bench::startRoles(server, client, 23041);
        for (int i = 0; i < 20 && !localPlayer(); ++i) step();
        ResourceResolver::install(installed);
        if (!localPlayer()) return;
        const RoleRunningScope running(client.get());
        hud = std::make_unique<ContextHud>();
        hud->showMessage(2, u"Wave 37: The bench run", 1e6);
        hud->showMessage(9, u"Tip: the heat gauge shows how long the gun can fire before it overheats.", 1e6);
    }
    ~HudPart() {
        {
            const RoleRunningScope running(client.get());
            hud.reset();
        }
        client.reset();
        server.reset();
        beep.reset();
        textures.clear();
        fonts.clear();
        pages.clear();
    }
    PlayerInfo* localPlayer() {
        if (!client) return nullptr;
        const RoleRunningScope running(client.get());
        MyRootObject* root = MyRootObject::running();
        return root ? root->findLocalPlayerInfo() : nullptr;
    }
    void step() {
        now += kFrame;
        server->tick(now, kFrame);
        client->tick(now, kFrame);
        net.advance(kFrame);
    }
    // The fonts the HUD looks up: glyph pages of the printable ASCII characters.
    void makeFonts(ResourceManager& resources) {
        const struct {
            const char16_t* name;
            int w, h;
        } kinds[] = {{u"fontTiny", 6, 10}, {u"fontSmall", 8, 14}, {u"fontMedium", 12, 20}, {u"fontLarge", 18, 30}};
        for (const auto& kind : kinds) {
            auto page = std::make_unique<Texture>(256, 256, 8);
            MemoryImageFile* image = page->getSavedSourceData();
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    image->pImageData[y * 256 + x] =
                        UColor((x % kind.w == 0 || y % kind.h == 0 ? 0x40u : 0xFFu) << 24 | 0xFFFFFF);
            page->copyImageData(image);
            page->skins.clear();
            const int perRow = 256 / kind.w;
            for (int i = 0; i < 94; ++i) {
                auto* quad = new Quad();
                quad->texture = page.get();
                const int left = (i % perRow) * kind.w, top = (i / perRow) * kind.h;
                quad->setSourceRect(ImageRect{.left = left, .top = top, .bottom = top + kind.h, .right = left + kind.w});
                page->skins.push_back(std::unique_ptr<Skin>(quad));
            }
            auto font = std::make_unique<FontQuad>();
            font->name = kind.name;
            font->addSourceTexture(page.get(), 0x21, true);
            font->finishLoading();
            resources.addResource(font.get(), kind.name);
            fonts.push_back(std::move(font));
            pages.push_back(std::move(page));
        }
    }
    // The client's frame of the HUD: the score rolls up and the gauge moves, as in play.
    void tick() {
        const RoleRunningScope running(client.get());
        if (PlayerInfo* p = localPlayer()) p->score += 125;
        hud->tick(now, kFrame);
        now += kFrame;
    }
    void render() {
        const RoleRunningScope running(client.get());
        hud->render();
    }

    std::vector<std::unique_ptr<Texture>> pages;
    std::vector<std::unique_ptr<FontQuad>> fonts;
    std::vector<std::unique_ptr<Texture>> textures;
    std::unique_ptr<Sound> beep;
    NetTestWorld net;
    std::unique_ptr<game_bench::BenchServer> server;
    std::unique_ptr<game_bench::BenchClient> client;
    std::unique_ptr<ContextHud> hud;
    double now = 0.0;
};

struct SceneWorld : GlBenchWorld {
    SceneWorld(int32_t kind, bool withHud) {
        if (!device) return;
        device->setSamplerState(0, plat::D3DSAMP_MAGFILTER, plat::D3DTEXF_LINEAR);
        device->setSamplerState(0, plat::D3DSAMP_MINFILTER, plat::D3DTEXF_LINEAR);
        ScreenEngine::install(&screens);
        // The frames are counted as the engine counts them: the font cache hands out the rows of
        // strings no longer drawn again by their age in frames.
        render_device::publishFrameNumber(&frameNumber);
        sheet = std::make_unique<Texture>(256, 256, 8);
        MemoryImageFile* image = sheet->getSavedSourceData();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image->pImageData[y * 256 + x] = UColor(0xC0000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x60);
        sheet->copyImageData(image);
        // The game's backdrops and starfields are pictures without an alpha channel, drawn without
        // blending unless their texture is loaded to blend (the hyperspace starfield and the
        // storm's flash fade in and out).
        opaqueSheet = std::make_unique<Texture>(256, 256, 8);
        opaqueSheet->copyImageData(image);
        opaqueSheet->bHasAlpha = false;
        const struct {
            const char16_t* name;
            float w, h;
            bool opaque;
        } sprites[] = {{u"starfieldRax:0", 256, 256, true}, {u"starfieldHyperspace:0", 256, 256, false},
                       {u"underwaterBG:0", 256, 256, true}, {u"storm1:0", 800, 480, true},
                       {u"storm2:0", 800, 480, false},      {u"earthBG:0", 800, 1440, true},
                       {u"spark:0", 32, 8, false},          {u"waterCaustics:0", 256, 256, false},
                       {u"stormFG:0", 256, 256, false}};
        backdropSkin.texture = opaqueSheet.get();
        backdropSkin.setSize(float(kWidth), float(kHeight));
        backdrop.bSkipVisibility = true;
        backdrop.setSkin(&backdropSkin);
        for (const auto& s : sprites) {
            auto quad = std::make_unique<Quad>();
            quad->texture = s.opaque ? opaqueSheet.get() : sheet.get();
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
        if (withHud) {
            hudPart = std::make_unique<HudPart>(resources, sheet.get(), soundFile);
            if (!hudPart->hud) failure = "the solo game's client has no HUD";
        }
    }
    ~SceneWorld() {
        hand.reset();
        hudPart.reset();
        game.reset();
        thunder.reset();
        if (!soundFile.empty()) std::filesystem::remove(soundFile);
        quads.clear();
        opaqueSheet.reset();
        sheet.reset();
        render_device::publishFrameNumber(nullptr);
        ScreenEngine::install(nullptr);
    }

    void emptyFrame() {
        ++frameNumber;
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device->endScene();
        device->present();
        finishDrawing();
    }
    // The floor of a frame with a backdrop: the empty frame with one picture without alpha over
    // the whole window (one draw, no blending), as the backgrounds draw under their layers.
    void backdropFrame() {
        ++frameNumber;
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        backdrop.render();
        device->endScene();
        device->present();
        finishDrawing();
    }
    // The background's own work without drawing: its tick and its scenery layers'.
    void tickOnly() {
        background->tick(0.0, kFrame);
        game->contextScenery->tick(0.0, kFrame);
        if (hudPart) hudPart->tick();
    }
    void sceneFrame() {
        ++frameNumber;
        device->beginScene();
        device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        background->tick(0.0, kFrame);
        game->contextScenery->tick(0.0, kFrame);
        background->render();
        game->contextScenery->render();
        if (hudPart) {
            hudPart->tick();
            hudPart->render();
        }
        device->endScene();
        device->present();
        finishDrawing();
    }

    // Records one scene frame and makes the hand-written frame of it; compares both pictures.
    void makeHandFrame() {
        hand_frame::RecordingDevice recorder(*device, recorded, true);
        render_device::publish(&recorder, &settings);
        sceneFrame();
        render_device::publish(device, &settings);
        std::vector<uint32_t> ours, theirs;
        uint32_t w = 0, h = 0;
        device->captureBackBuffer(ours, w, h);
        hand = std::make_unique<hand_frame::HandWrittenFrame>(recorded, failure);
        if (!hand->ready()) return;
        // A colour the scene never shows, so that a hand-written frame that draws nothing differs.
        device->clear(plat::D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
        hand->draw();
        device->captureBackBuffer(theirs, w, h);
        differingPixels = 0;
        for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i) differingPixels += ours[i] != theirs[i];
        device->present();
        finishDrawing();
    }
    void handFrame() {
        hand->draw();
        device->present();
        finishDrawing();
    }

    FixedScreenEngine screens{kFrame};
    int32_t frameNumber = 0;
    hand_frame::RecordedFrame recorded;
    std::unique_ptr<hand_frame::HandWrittenFrame> hand;
    size_t differingPixels = 0;
    ResourceManager resources{[](const std::string&, const std::u16string&) {}};
    std::unique_ptr<Texture> sheet;
    std::unique_ptr<Texture> opaqueSheet;
    Quad backdropSkin;
    Renderable backdrop;
    std::vector<std::unique_ptr<Quad>> quads;
    std::filesystem::path soundFile;
    std::unique_ptr<Sound> thunder;
    std::unique_ptr<GameController> game;
    ContextBackground* background = nullptr;
    std::unique_ptr<HudPart> hudPart;
};

void BM_GameBackgroundAgainstEmptyFrame(benchmark::State& state) {
    SceneWorld world(int32_t(state.range(0)), state.range(1) != 0);
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    for (int i = 0; i < kBatch; ++i) world.sceneFrame(); // warm: textures, buffers, the first sparks
    world.makeHandFrame();
    if (!world.failure.empty()) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    CpuSplit empty, scene, ticks, backdrop, hand;
    for (auto _ : state) {
        const CpuSplit t0 = CpuSplit::now();
        for (int i = 0; i < kBatch; ++i) world.emptyFrame();
        const CpuSplit t1 = CpuSplit::now();
        for (int i = 0; i < kBatch; ++i) world.sceneFrame();
        const CpuSplit t2 = CpuSplit::now();
        for (int i = 0; i < kBatch; ++i) world.tickOnly();
        const CpuSplit t3 = CpuSplit::now();
        for (int i = 0; i < kBatch; ++i) world.backdropFrame();
        const CpuSplit t4 = CpuSplit::now();
        for (int i = 0; i < kBatch; ++i) world.handFrame();
        empty += t1 - t0;
        scene += t2 - t1;
        ticks += t3 - t2;
        backdrop += t4 - t3;
        hand += CpuSplit::now() - t4;
    }
    const double perFrame = 1000.0 / (double(state.iterations()) * kBatch);
    state.counters["empty_ms"] = empty.process * perFrame;
    state.counters["scene_ms"] = scene.process * perFrame;
    state.counters["ratio"] = empty.process > 0.0 ? scene.process / empty.process : 0.0;
    state.counters["tick_ms"] = ticks.thread * perFrame;
    state.counters["empty_main_ms"] = empty.thread * perFrame;
    state.counters["scene_main_ms"] = scene.thread * perFrame;
    state.counters["backdrop_ratio"] = empty.process > 0.0 ? backdrop.process / empty.process : 0.0;
    state.counters["hand_ms"] = hand.process * perFrame;
    state.counters["hand_ratio"] = empty.process > 0.0 ? hand.process / empty.process : 0.0;
    state.counters["scene_vs_hand"] = hand.process > 0.0 ? scene.process / hand.process : 0.0;
    state.counters["hand_diff_pixels"] = double(world.differingPixels);
}
BENCHMARK(BM_GameBackgroundAgainstEmptyFrame)
    ->ArgNames({"kind", "hud"})
    ->Args({ContextBackground::KIND_SPACE, 0})
    ->Args({ContextBackground::KIND_STORM, 0})
    ->Args({ContextBackground::KIND_EARTH, 0})
    ->Args({ContextBackground::KIND_SPACE, 1})
    ->Args({ContextBackground::KIND_STORM, 1})
    ->Args({ContextBackground::KIND_EARTH, 1})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
