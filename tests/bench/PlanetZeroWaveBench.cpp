// The waves of the first planet against the 16.7 ms frame of 60 Hz: a solo game (server and
// client roles through the session, the game's own root) over the loaded stand-in data set,
// started at the wave and run until its enemies are in; then, per frame, one frame of both
// roles and the client's scene (background, the game with its enemies and shots, HUD) drawn
// through the OpenGL backend into an off-screen window of the game's screen size (Mesa; SDL's
// offscreen driver unless SDL_VIDEODRIVER names another), presented and waited for. Nobody
// shoots, so the formation stays whole; the ships take no damage, so the boss wave's attacks
// run on as they come.
//
// Each wave runs in a child process started afresh on the headless engine backends (the
// engine's window, input and sound; the drawing goes to the GL window), which reports its
// figures through a pipe. The child is this program executed again, not a fork: a process
// keeps the backend family it chose first, and an earlier benchmark may have chosen the real
// one.
//
// Counters: sim_ms (CPU of the game thread per frame for both roles), draw_ms (CPU of the
// game thread for the client's drawing submission: scene walk, draw calls, present), frame_ms
// (their sum) and ratio_to_16.7ms (frame_ms against the frame); process_ms (CPU of the whole
// process per frame, with the driver's rasterising threads, which a graphics card would take
// over); objects (the objects the client holds, mean over the frames); bytes_per_second (what
// the server sends its one client: datagrams with their IPv4 and UDP headers, per second of
// game time) and its ratio to 16 kB/s.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FixedScreenEngine.h"
#include "GlBenchWorld.h"
#include "GlobalGame.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "core/Qov.h"
#include "loader/Loader.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/Server.h"
#include "plat/Backend.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "screens/ContextManager.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

#include "InTurns.h"

namespace {

constexpr double kWaveFrame = 1.0 / 60.0;
constexpr int kWaveFrames = 600; // 10 s of the wave
constexpr uint32_t kScreenWidth = 1280;
constexpr uint32_t kScreenHeight = 768;

// What the child reports.
struct WaveFigures {
    double simMs = 0.0, drawMs = 0.0, processMs = 0.0, objects = 0.0, bytesPerSecond = 0.0;
    int32_t waveAtEnd = -1;
    int32_t ok = 0;
};

constexpr const char* kWaveChildPipe = "QOV_WAVE_BENCH_PIPE";
constexpr const char* kWaveChildFolder = "QOV_WAVE_BENCH_FOLDER";
constexpr const char* kWaveChildWave = "QOV_WAVE_BENCH_WAVE";

double wholeProcessCpu() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The folder of the run's data set, shared by its children (they find it in the environment).
std::filesystem::path waveBenchFolder() {
    if (const char* inherited = std::getenv(kWaveChildFolder)) return inherited;
    return std::filesystem::temp_directory_path() / ("qov-wave-bench-" + std::to_string(getpid()));
}


GameController* serverGame(const SoloSession& session) {
    auto* root = dynamic_cast<MyRootObject*>(session.server()->root);
    return root ? root->gameController : nullptr;
}

uint64_t bytesToClient(const SoloSession& session) {
    NetConnection* connection = session.server()->connection;
    uint64_t bytes = connection->statsTotal.bytesOut;
    for (const auto& record : connection->statsRecords) bytes += record->bytesOut;
    return bytes;
}

// In the child: the engine and the game object over the data set with its loading screen run
// to the end, the GL window, then the solo game at the wave and the measured frames. Reports
// through `fd` and ends the process there (nothing is torn down: the process ends).
[[noreturn]] void measureWave(int32_t wave, int fd) {
    WaveFigures figures;
    auto report = [&] {
        (void)!write(fd, &figures, sizeof figures);
        _exit(figures.ok ? 0 : 1);
    };
    const std::filesystem::path folder = waveBenchFolder();
    setenv("QOV_PLATFORM", "headless", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    std::string error;
    if (!plat::startBackend(error)) report();
    std::ofstream((folder / "RaxVesperil.cfg.static").string(), std::ios::binary)
        << "[Language]\r\nsingleLanguage=0\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
           "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";
    const std::filesystem::path user = folder / "Fenwright studios" / "RaxVesperil" / "5.05zvd";
    std::filesystem::create_directories(user);
    std::ofstream((user / "RaxVesperil.cfg").string(), std::ios::binary)
        << "[QovGraphics]\r\nvideoModeWidth=800\r\nbFullScreen=No\r\n";
    setStaticConfigFolderForTesting(utf8ToWString(folder.string() + "/"));

    plat::testing::WindowedGlDevice gl;
    if (!plat::testing::openWindowedGlDevice(kScreenWidth, kScreenHeight, gl, error)) report();
    render_device::Settings settings;
    render_device::publish(gl.device.get(), &settings);
    auto engine = std::make_unique<Qov>(nullptr, nullptr);
    qov->defaultLanguage = 0;
    auto global = std::make_unique<GlobalGame>();
    global->dataFile = utf8ToWString((folder / "RaxVesperil.dat").string());
    global->initPreLoader();
    auto* loader = dynamic_cast<Loader*>(global->contextManager->getTop());
    for (int frame = 0; loader && frame < 1000 && !loader->closing; ++frame) {
        qov->timer.previousGlobalClock = 0.0;
        qov->timer.globalClock = 0.02;
        global->contextManager->managedTick(0.0, 0.02);
    }
    if (!loader || !loader->closing) report();

    FixedScreenEngine screens{kWaveFrame};
    ScreenEngine::install(&screens);
    installGameplay();
    // The wave as it plays, without the planet's story scenes before it.
    gameHooks().createStoryOverlay = nullptr;
    SoloSession::Options options;
    options.screenWidth = int32_t(kScreenWidth);
    options.screenHeight = int32_t(kScreenHeight);
    options.frameTime = kWaveFrame;
    options.startWave = wave;
    options.bInvincibleShips = true;
    SoloSession session(options, makeGameRoot);
    WString failure;
    if (!session.start(failure) || !session.join()) report();
    // The wave's banner and creation, then its enemies' entries.
    for (int i = 0; i < 60 * 30; ++i) {
        session.frame();
        GameController* game = serverGame(session);
        if (game && game->state == GameController::STATE_WAVE_RUNNING) break;
    }
    session.run(60 * 4);
    auto drawClient = [&] {
        gl.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl.device->beginScene();
        session.client()->render();
        gl.device->endScene();
        gl.device->present();
    };
    // Warm: textures uploaded, buffers grown.
    for (int i = 0; i < 30; ++i) {
        session.frame();
        drawClient();
        finishDrawing();
    }
    const uint64_t bytesBefore = bytesToClient(session);
    const double timeBefore = session.time();
    double sim = 0.0, draw = 0.0, objects = 0.0;
    const double processBefore = wholeProcessCpu();
    for (int i = 0; i < kWaveFrames; ++i) {
        const double t0 = threadCpuSeconds();
        session.frame();
        const double t1 = threadCpuSeconds();
        drawClient();
        const double t2 = threadCpuSeconds();
        sim += t1 - t0;
        draw += t2 - t1;
        // No frame leaves the driver work for the next.
        finishDrawing();
        objects += double(session.client()->objectMap.size());
    }
    figures.processMs = (wholeProcessCpu() - processBefore) / kWaveFrames * 1000.0;
    figures.simMs = sim / kWaveFrames * 1000.0;
    figures.drawMs = draw / kWaveFrames * 1000.0;
    figures.objects = objects / kWaveFrames;
    const double seconds = session.time() - timeBefore;
    figures.bytesPerSecond = seconds > 0.0 ? double(bytesToClient(session) - bytesBefore) / seconds : 0.0;
    GameController* game = serverGame(session);
    figures.waveAtEnd = game ? game->wave : -1;
    figures.ok = 1;
    report();
}

// The child's only benchmark: one wave, reported through the pipe; the process ends there.
void planetZeroWaveChild(benchmark::State& state) {
    for (auto _ : state) measureWave(std::atoi(std::getenv(kWaveChildWave)), std::atoi(std::getenv(kWaveChildPipe)));
}
[[maybe_unused]] const bool waveChildRegistered =
    std::getenv(kWaveChildPipe) &&
    benchmark::RegisterBenchmark("PlanetZeroWaveChild", planetZeroWaveChild)->Iterations(1);

bool makeDataSet() {
    if (std::filesystem::exists(waveBenchFolder() / "RaxVesperil.dat")) return true;
    std::filesystem::create_directories(waveBenchFolder());
    const std::string command = std::string(QOV_STANDIN_GENERATOR) + " --out " + waveBenchFolder().string() +
                                " --single-language 0 > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// range(0): the wave of planet 0 (0 to 9; 9 is the Henterprise), then the heaviest scripted
// waves of the later planets: the grid ripple zoomed out (95: 114 knots of chickens on a
// pulsing grid), the two-sided bowknot (82: 144 members), the centipede (42), the fence rows
// (16: fenced chickens on a grid) and the corn sun (17).
void BM_PlanetZeroWaveScene(benchmark::State& state) {
    WaveFigures figures;
    for (auto _ : state) {
        int fds[2];
        if (!makeDataSet() || pipe(fds) != 0) {
            state.SkipWithError("the data generator failed");
            return;
        }
        // Named before the fork: the name holds this process's number.
        const std::string folder = waveBenchFolder().string();
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv(kWaveChildPipe, std::to_string(fds[1]).c_str(), 1);
            setenv(kWaveChildFolder, folder.c_str(), 1);
            setenv(kWaveChildWave, std::to_string(state.range(0)).c_str(), 1);
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execl("/proc/self/exe", "qov_bench", "--benchmark_filter=^PlanetZeroWaveChild/",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const bool reported = read(fds[0], &figures, sizeof figures) == ssize_t(sizeof figures);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!reported || !figures.ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the wave's child failed (no GL driver, or the game did not start)");
            return;
        }
        state.SetIterationTime((figures.simMs + figures.drawMs) / 1000.0);
    }
    const double frameMs = figures.simMs + figures.drawMs;
    state.counters["sim_ms"] = figures.simMs;
    state.counters["draw_ms"] = figures.drawMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["ratio_to_16.7ms"] = frameMs / (kWaveFrame * 1000.0);
    state.counters["process_ms"] = figures.processMs;
    state.counters["objects"] = figures.objects;
    state.counters["bytes_per_second"] = figures.bytesPerSecond;
    state.counters["bytes_to_16kB"] = figures.bytesPerSecond / 16000.0;
    state.counters["wave_at_end"] = figures.waveAtEnd;
}
BENCHMARK(BM_PlanetZeroWaveScene)
    ->DenseRange(0, 9)
    ->Arg(95)
    ->Arg(82)
    ->Arg(42)
    ->Arg(16)
    ->Arg(17)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The data set is made once per run, on the first wave's start, and removed at the end.
struct WaveBenchFolderRemoval {
    ~WaveBenchFolderRemoval() {
        std::error_code ignored;
        if (!std::getenv(kWaveChildPipe)) std::filesystem::remove_all(waveBenchFolder(), ignored);
    }
} waveBenchFolderRemoval;

} // namespace
