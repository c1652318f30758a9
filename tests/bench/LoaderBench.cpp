// The stand-in data set and the loading screen over it: the generator's own run time, and the
// time from the engine's start to the end of the last loading step with the process's peak
// resident memory. Each load runs in a child process started afresh (headless backends), so
// that the memory figure is the loading's alone; the child reports its time through a pipe.
// The child is this program executed again, not a fork: a process keeps the backend family it
// chose first, and an earlier benchmark in this process may have chosen the real one.
//
// Counters: generator_s (wall seconds of one generator run), load_s (engine start to the last
// step), peak_rss_mb (the child's peak resident set), and the ratios to the goals (1 s,
// 300 MB, 60 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "core/Qov.h"
#include "files/FileManager.h"
#include "loader/Loader.h"
#include "plat/Backend.h"
#include "render/Texture.h"
#include "services/GameServices.h"

namespace {

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Set in the child: the pipe to report through and the parent's folder.
constexpr const char* kChildPipe = "QOV_LOADER_BENCH_PIPE";
constexpr const char* kChildFolder = "QOV_LOADER_BENCH_FOLDER";

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        if (const char* inherited = std::getenv(kChildFolder)) return std::filesystem::path(inherited);
        return std::filesystem::temp_directory_path() / ("qov-loader-bench-" + std::to_string(getpid()));
    }();
    std::filesystem::create_directories(folder);
    return folder;
}

double runGenerator() {
    const double start = wallSeconds();
    const std::string command = std::string(QOV_STANDIN_GENERATOR) + " --out " + benchFolder().string() +
                                " --single-language 0 > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return -1.0;
    return wallSeconds() - start;
}

class BenchHost : public GameServices {
public:
    QovBase* resourceRoot() override { return root; }
    WString dataFilePath() override { return dataPath; }
    Context* topScreen() override { return top; }
    QovBase* root = nullptr;
    WString dataPath;
    Context* top = nullptr;
};

// In the child: the engine, the two textures the game registers first, and the loading
// screen ticked to its last step. Returns the seconds taken.
double loadOnce() {
    setenv("QOV_PLATFORM", "headless", 1);
    setenv("XDG_DATA_HOME", benchFolder().c_str(), 1);
    std::string error;
    if (!plat::startBackend(error)) return -1.0;
    setStaticConfigFolderForTesting(utf8ToWString(benchFolder().string() + "/"));
    const double start = wallSeconds();
    auto engine = std::make_unique<Qov>(nullptr, nullptr);
    BenchHost host;
    host.root = new QovBase();
    host.dataPath = utf8ToWString(benchFolder().string() + "/RaxVesperil.dat");
    GameServices::install(&host);
    qov->pFileManager->useWad(host.dataPath);
    for (const ResourceStep& row : kPreLoaderTextures)
        Loader::addTextureRes(new Texture(row.flags, row.path), row.name);
    auto* loader = new Loader();
    host.top = loader;
    while (loader->step < kLoaderStepCount) loader->tickContents(0.0, 0.02);
    const double seconds = wallSeconds() - start;
    loader->destroy();
    host.root->destroy();
    GameServices::install(nullptr);
    engine.reset();
    return seconds;
}

// The child's only benchmark: one load, reported through the pipe, then the process ends.
void loaderChild(benchmark::State& state) {
    const int fd = std::atoi(std::getenv(kChildPipe));
    for (auto _ : state) {
        const double seconds = loadOnce();
        (void)!write(fd, &seconds, sizeof seconds);
        _exit(seconds < 0.0 ? 1 : 0);
    }
}
[[maybe_unused]] const bool childRegistered =
    std::getenv(kChildPipe) && benchmark::RegisterBenchmark("LoaderChild", loaderChild)->Iterations(1);

void BM_StandInDataAndLoading(benchmark::State& state) {
    double generator = 0.0, load = 0.0, peakMb = 0.0;
    for (auto _ : state) {
        generator = runGenerator();
        int fds[2];
        if (generator < 0.0 || pipe(fds) != 0) {
            state.SkipWithError("the generator failed");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv(kChildPipe, std::to_string(fds[1]).c_str(), 1);
            setenv(kChildFolder, benchFolder().c_str(), 1);
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
            execl("/proc/self/exe", "qov_bench", "--benchmark_filter=^LoaderChild/", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const bool reported = read(fds[0], &load, sizeof load) == ssize_t(sizeof load);
        close(fds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the loading child failed");
            return;
        }
        peakMb = double(usage.ru_maxrss) / 1024.0;
    }
    state.counters["generator_s"] = generator;
    state.counters["load_s"] = load;
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["load_to_goal"] = load / 1.0;
    state.counters["rss_to_goal"] = peakMb / 300.0;
    state.counters["generator_to_goal"] = generator / 60.0;
    std::filesystem::remove_all(benchFolder());
}
BENCHMARK(BM_StandInDataAndLoading)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
