// The CPU time of an empty engine frame against a minimal SDL2 + OpenGL program that clears and
// presents a window of the same size at the same rate. The engine runs its real program loop
// (window events, the frame with input, audio update, clear and present, its frame timer) with
// a game that has no screens; the yardstick clears its window's GL 3.3 core context, swaps with
// the same swap interval and sleeps to the next frame's due time. Both run at 60 frames a
// second for a few seconds, in turns; the cost is the whole process's CPU time (every
// thread: the GL driver's, the audio mixer's) per frame, from getrusage.
//
// Counters: engine_ms and minimal_ms (CPU per frame), their ratio, and each side's measured
// frame rate (which should both be 60). Run it on a real X server to see presentation as the
// player does: scripts/with-xvfb env SDL_VIDEODRIVER=x11 build/bench/qov_bench
// --benchmark_filter=Frame. Under SDL's offscreen driver the figures are no comparison: the
// yardstick's frames, which nobody reads, are dropped by the software rasteriser, while the
// engine still copies its back buffer into a window surface that keeps its first size. The
// label names the driver.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ProgramFolder.h"
#include "app/GameHost.h"
#include "app/ProgramLoop.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "plat/Window.h"

namespace {

constexpr int kRate = 60;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Measured {
    double cpuPerFrame = 0.0;
    double framesPerSecond = 0.0;
};

// Runs frames until warm, then measures kMeasuredFrames of them.
template <typename Frame> Measured measure(Frame frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const double cpu = processCpuSeconds(), wall = wallSeconds();
    for (int i = 0; i < kMeasuredFrames; ++i) frame();
    return Measured{(processCpuSeconds() - cpu) / kMeasuredFrames, kMeasuredFrames / (wallSeconds() - wall)};
}

class EmptyGame : public GameHost {
public:
    void initPreLoader() override {}
    FrameRoot* getContextManager() override { return nullptr; }
    bool isQuitRequested() const override { return false; }
    WString getExitUrl() const override { return WString(); }
};

// The engine in a window of its own, with its user data in a private folder.
class EngineSide {
public:
    EngineSide() {
        registerGameFactory([]() -> std::unique_ptr<GameHost> { return std::make_unique<EmptyGame>(); });
    }

    // Starts the engine and runs it at the bench's rate; false with the reason when it cannot.
    bool run(Measured& out, int& width, int& height, std::string& failure) {
        plat::WindowShape shape;
        shape.title = "Tarvolin Qerlo";
        shape.x = shape.y = 50;
        shape.width = shape.height = 100;
        std::unique_ptr<plat::Window> window = plat::createWindow(shape, failure);
        if (!window) return false;
        const auto pass = [&window] {
            plat::WindowEvent event;
            while (window->pollEvent(event)) dispatchWindowEvent(event);
            runFrame(nullptr, *window);
        };
        for (int i = 0; i < 1000 && !(qov && qov->qovMode == Qov::MODE_OK); ++i) pass();
        if (!qov || qov->qovMode != Qov::MODE_OK) {
            failure = "the engine never reached its running mode";
            destroyQOV();
            return false;
        }
        qov->timer.setPeriod(1.0 / kRate);
        width = qov->pQovGraphics->backBufferWidth;
        height = qov->pQovGraphics->backBufferHeight;
        out = measure(pass);
        destroyQOV();
        return true;
    }

private:
    ProgramFolder folder_{"frame-bench"};
};

// The yardstick: a window, a GL 3.3 core context, clear and swap, sleep to the next due time.
bool runMinimal(int width, int height, Measured& out, std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = std::string("no SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("minimal", 50, 50, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        failure = std::string("no GL context: ") + SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    constexpr unsigned kColourBufferBit = 0x00004000;
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    out = measure([&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        clearColor(0.0f, 0.0f, 0.0f, 1.0f);
        clear(kColourBufferBit);
        SDL_GL_SwapWindow(window);
        due.tv_nsec += 1000000000L / kRate;
        if (due.tv_nsec >= 1000000000L) {
            due.tv_nsec -= 1000000000L;
            ++due.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {}
    });
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Each iteration is one round: the engine and the yardstick in a window of the engine's size,
// the engine first in every other round.
void BM_EmptyFrameAgainstMinimalGl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    unsetenv("QOV_PLATFORM");
    EngineSide engineSide;
    double engineCpu = 0.0, minimalCpu = 0.0, engineRate = 0.0, minimalRate = 0.0;
    int width = 0, height = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        Measured engine, minimal;
        std::string failure;
        const bool ran =
            engineFirst ? engineSide.run(engine, width, height, failure) && runMinimal(width, height, minimal, failure)
                        : runMinimal(width, height, minimal, failure) && engineSide.run(engine, width, height, failure);
        if (!ran) {
            state.SkipWithError(failure.c_str());
            return;
        }
        engineFirst = !engineFirst;
        engineCpu += engine.cpuPerFrame;
        minimalCpu += minimal.cpuPerFrame;
        engineRate += engine.framesPerSecond;
        minimalRate += minimal.framesPerSecond;
    }
    const double rounds = double(state.iterations());
    state.counters["engine_ms"] = engineCpu / rounds * 1000.0;
    state.counters["minimal_ms"] = minimalCpu / rounds * 1000.0;
    state.counters["ratio"] = engineCpu / minimalCpu;
    state.counters["engine_fps"] = engineRate / rounds;
    state.counters["minimal_fps"] = minimalRate / rounds;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    state.SetLabel(std::string("SDL video driver ") + (driver ? driver : "?"));
}
BENCHMARK(BM_EmptyFrameAgainstMinimalGl)->Iterations(4)->Unit(benchmark::kSecond);

} // namespace
