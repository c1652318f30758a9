// Loading each generated level (the file read and its objects built, post-replicated and
// checked, as a planet's set-up does) against only reading the same bytes from the file, in
// turns (InTurns.h). The levels are made from the generator's texts in tools/levelgen and
// written to a file of their own first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LevelGen.h"
#include "base/WString.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "object/ObjectList.h"

#include "InTurns.h"

namespace {

std::vector<uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_LevelFileLoad(benchmark::State& state, const char* name) {
    std::ifstream source(std::string(QOV_SOURCE_DIR) + "/tools/levelgen/" + name + ".txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    std::string error;
    const std::vector<uint8_t> bytes = levelFileFromText(text, error);
    if (bytes.empty()) {
        state.SkipWithError(("the level text is refused: " + error).c_str());
        ObjectList::setCurrent(nullptr);
        return;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qov-level-bench-" + std::to_string(getpid()) + "-" + name + ".lev");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    bool refused = false;
    compareInTurns(
        state, "load",
        [&] {
            const std::vector<uint8_t> read = readAll(file);
            WString why;
            EditorLevel* level = readLevelFile(read.data(), static_cast<int32_t>(read.size()), why);
            refused = refused || !level;
            delete level;
        },
        "read_bytes", [&] { benchmark::DoNotOptimize(readAll(file)); });
    state.counters["bytes"] = double(bytes.size());
    if (refused) state.SkipWithError("the level is refused");
    std::filesystem::remove(file);
    ObjectList::setCurrent(nullptr);
}

BENCHMARK_CAPTURE(BM_LevelFileLoad, water, "water")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFileLoad, cave, "cave")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFileLoad, storm, "storm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFileLoad, earth, "earth")->Unit(benchmark::kMicrosecond);

} // namespace
