// Picture tiles made on the card the way the screens' uploads ahead make them: four 256 x 256
// textures a round, each created and filled from a decoded 800 x 600 picture (rows 800 pixels
// apart), then the driver waited for and the textures dropped. Argument 0 fills each tile whole
// (an inner tile), 1 leaves its first column to the border copy (a tile at the picture's left
// edge). The anchor copies the same pixels into four new buffers of plain memory, in turns with
// the tiles (InTurns.h).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GlBenchWorld.h"
#include "InTurns.h"
#include "plat/Graphics.h"

namespace {

constexpr uint32_t kTile = 256;
constexpr uint32_t kPictureWidth = 800;
constexpr uint32_t kPictureHeight = 600;
constexpr int kTilesARound = 4;

void BM_PictureTilesMadeOnCard(benchmark::State& state) {
    GlBenchWorld world;
    if (!world.device) {
        state.SkipWithError(world.failure.c_str());
        return;
    }
    std::vector<uint32_t> picture(size_t(kPictureWidth) * kPictureHeight);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const int32_t left = state.range(0) == 0 ? 0 : 1;
    const plat::GfxRect dest{left, 0, int32_t(kTile), int32_t(kTile)};
    const auto tiles = [&] {
        std::unique_ptr<plat::GraphicsTexture> made[kTilesARound];
        for (int t = 0; t < kTilesARound; ++t) {
            world.device->createTexture(kTile, kTile, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, made[t]);
            const int32_t x = 253 + t * 100;
            made[t]->loadFromMemory(dest, picture.data(), kPictureWidth * 4,
                                    plat::GfxRect{x + left, 100, x + int32_t(kTile), 100 + int32_t(kTile)});
        }
        finishDrawing();
    };
    const auto copies = [&] {
        std::unique_ptr<uint32_t[]> made[kTilesARound];
        for (int t = 0; t < kTilesARound; ++t) {
            made[t] = std::make_unique_for_overwrite<uint32_t[]>(size_t(kTile) * kTile);
            const size_t x = 253 + size_t(t) * 100;
            for (uint32_t y = 0; y < kTile; ++y)
                std::memcpy(made[t].get() + size_t(y) * kTile, picture.data() + (100 + y) * kPictureWidth + x,
                            kTile * 4);
            benchmark::DoNotOptimize(made[t].get());
        }
    };
    compareInTurns(state, "tiles", tiles, "memory", copies);
}
BENCHMARK(BM_PictureTilesMadeOnCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
