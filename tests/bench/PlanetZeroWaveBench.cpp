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
//
// BM_PlanetZeroWorstSimulatedFrame plays the whole planet in one child the same way (the
// autopilot's volleys end its waves) and reports its frames' spread: the worst, the largest
// wave start and the median (see there); BM_EachPlanetWorstSimulatedFrame plays the whole game
// so and reports the worst frame of each planet. BM_PlanetZeroSaveFrameInTurns plays it in turns with
// the user-data files written on the game thread and on the background writer,
// BM_PlanetZeroDecodeInTurns with the sound effects decoded on the game thread and on the
// decode worker. BM_EachPlanetStartWorstDrawnFrame draws each planet's start (the front end's
// screens before it, the join, its story, then the game from its first frame) and reports its
// worst frame; BM_ContinuedPlanetStartWorstDrawnFrame the same with nothing of the planet
// chosen before its game starts (a saved game continued, a network game joined);
// BM_MachineFloorWorstFrame gives the machine's own worst frame beside them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FixedScreenEngine.h"
#include "GlBenchWorld.h"
#include "GlobalGame.h"
#include "audio/QovAudio.h"
#include "audio/SoundDecoder.h"
#include "career/ContextFlyMission.h"
#include "base/ResidentBytes.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "core/Qov.h"
#include "graphics/DrawingWarmUp.h"
#include "io/BackgroundWriter.h"
#include "loader/Loader.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/Server.h"
#include "overlay/OverlayStack.h"
#include "persistence/ProfileData.h"
#include "plat/Backend.h"
#include "plat/Graphics.h"
#include "plat/GraphicsRecorder.h"
#include "plat/testing/WindowProbe.h"
#include "render/Texture.h"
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

// One frame of the planet: its CPU on the game thread, the page faults the thread took in it,
// the objects the server registered in it, the bytes of sound samples made resident in it (at
// an effect's first play: decoded there, or taken over from the decode worker), its wave and
// its number since the client joined; and, for the whole game's frames, the planet the server's
// game flies to when the frame is one of the flight to it (its level read ahead there), else -1.
struct PlanetFrame {
    double ms = 0.0;
    int64_t faults = 0;
    int32_t created = 0, soundBytes = 0, wave = -1, frame = -1;
    int32_t flightTo = -1;
};
// What the child of the planet's frames reports: its worst simulated frame and the largest
// wave start's beside the median frame.
struct PlanetFrameFigures {
    PlanetFrame worst;
    // The frame that registered the most objects (the largest wave start).
    PlanetFrame largestStart;
    // The frames that saved the user data (a wave's or the planet's end): the worst of them.
    PlanetFrame worstSave;
    // The worst of the frames that made no sound sample resident, and how many frames made one.
    PlanetFrame worstWithoutDecode;
    int32_t decodingFrames = 0;
    int32_t saves = 0;
    double medianMs = 0.0, secondWorstMs = 0.0;
    int32_t frames = 0, wavesPlayed = 0;
    int32_t ok = 0;
};

// What the child of the whole game reports: the worst simulated frame of each planet.
constexpr int32_t kPlanets = 12;
struct GameFrameFigures {
    PlanetFrame worst[kPlanets];
    // The frame of each planet that took the most page faults, and the faults of all its frames.
    PlanetFrame mostFaults[kPlanets];
    int64_t faultsOfPlanet[kPlanets] = {};
    int32_t framesOfPlanet[kPlanets] = {};
    // The worst frame of the flight to each planet, and the faults of all its frames.
    PlanetFrame worstFlight[kPlanets];
    int64_t faultsOfFlight[kPlanets] = {};
    int32_t wavesPlayed = 0;
    int32_t ok = 0;
};

// What the child of a planet's start reports: its worst drawn frame beside the median one.
struct PlanetStartFigures {
    PlanetFrame worst;
    double medianMs = 0.0;
    double frontEndWorstMs = 0.0; // the worst frame of the front end's screens, before the game
    int32_t frontEndPending = 0; // the pictures asked for ahead and not yet on the card after them
    double joinWorstMs = 0.0; // the worst frame of the join, before the story
    double storyWorstMs = 0.0; // the worst frame of the story, before the game's first frame
    double storyFirstMs = 0.0; // the story's first frame
    double storyLaterWorstMs = 0.0; // the worst of the story's frames after its first
    int32_t storyFrames = 0;
    int32_t frames = 0;
    // The frame on which the planet's first wave ended (the next one began), -1 when it did not
    // within the frames played.
    int32_t firstWaveEnd = -1;
    // The draw states (see glDrawStateCount) drawn for the first time in the game's frames: what a
    // driver may compile there.
    int32_t newDrawStates = 0;
    // The page faults of the game thread in the game's frames, and the frame that took the most.
    int64_t faults = 0;
    PlanetFrame mostFaults;
    int32_t ok = 0;
};

constexpr const char* kWaveChildPipe = "QOV_WAVE_BENCH_PIPE";
constexpr const char* kWaveChildFolder = "QOV_WAVE_BENCH_FOLDER";
constexpr const char* kWaveChildWave = "QOV_WAVE_BENCH_WAVE";
// Set: the child writes the user-data files at once on the game thread, as before the
// background writer.
constexpr const char* kWaveChildInlineWrites = "QOV_WAVE_BENCH_INLINE_WRITES";
// Set: the child decodes each sound effect on the game thread at its first play and none ahead,
// as before the decode worker.
constexpr const char* kWaveChildInlineDecodes = "QOV_WAVE_BENCH_INLINE_DECODES";
// Set: the child's player passes the mission's screen without choosing the game's chapter there,
// as when a saved game is continued or a network game joined at the planet: nothing of the
// planet is asked for before its game starts.
constexpr const char* kWaveChildChapterUnchosen = "QOV_WAVE_BENCH_CHAPTER_UNCHOSEN";
// For profiling one frame of a planet's child (its frames, or its start's):
// QOV_WAVE_BENCH_PROFILE_FRAME names the frame (its number since the client joined, or since
// the story ended; the story's frames count -1, -2 and on from the join, the front end's
// -10000, -10001 and on from its first) and QOV_WAVE_BENCH_PROFILE_CONTROL a profiler's control
// FIFO and its answering FIFO ("CONTROL,ACK"); the child sends "enable" before that frame and
// "disable" after it, each answered before it goes on. For `perf record -D -1 --control
// fifo:CONTROL,ACK`, which then samples that frame alone. "all" names every frame, and
// "from:N" every frame from N on (sampled without a pause between them): with `-e page-faults
// -c 1` the record holds each fault the frames took and where, and none of the loading's.
constexpr const char* kProfileFrame = "QOV_WAVE_BENCH_PROFILE_FRAME";
constexpr const char* kProfileControl = "QOV_WAVE_BENCH_PROFILE_CONTROL";
constexpr int64_t kFirstFrontEndFrame = -10000;

// The profiler's control FIFOs of the child (see kProfileFrame), or none.
class FrameProfiler {
public:
    FrameProfiler() {
        const char* frame = std::getenv(kProfileFrame);
        const char* control = std::getenv(kProfileControl);
        if (!frame || !control) return;
        const std::string fifos = control;
        const size_t comma = fifos.find(',');
        if (comma == std::string::npos) return;
        control_ = open(fifos.substr(0, comma).c_str(), O_WRONLY);
        ack_ = open(fifos.substr(comma + 1).c_str(), O_RDONLY);
        all_ = std::strcmp(frame, "all") == 0;
        from_ = std::strncmp(frame, "from:", 5) == 0;
        frame_ = std::atoll(from_ ? frame + 5 : frame);
    }
    ~FrameProfiler() {
        if (control_ >= 0) close(control_);
        if (ack_ >= 0) close(ack_);
    }
    void before(int64_t frame) {
        if (all_ || frame == frame_) send("enable\n");
    }
    void after(int64_t frame) {
        if (all_ || (frame == frame_ && !from_)) send("disable\n");
    }

private:
    void send(const char* command) {
        if (control_ < 0 || ack_ < 0) return;
        (void)!write(control_, command, strlen(command));
        char answer[8];
        (void)!read(ack_, answer, sizeof answer);
    }
    int control_ = -1, ack_ = -1;
    int64_t frame_ = INT64_MIN;
    bool all_ = false, from_ = false;
};

// The child's one profiler, opened at its first use.
FrameProfiler& frameProfiler() {
    static FrameProfiler profiler;
    return profiler;
}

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
    return root ? root->gameController.get() : nullptr;
}

uint64_t bytesToClient(const SoloSession& session) {
    NetConnection* connection = session.server()->connection;
    uint64_t bytes = connection->statsTotal.bytesOut;
    for (const auto& record : connection->statsRecords) bytes += record->bytesOut;
    return bytes;
}

// Ends the child with its figures written to `fd`.
template <class Figures> [[noreturn]] void reportAndEnd(int fd, const Figures& figures) {
    (void)!write(fd, &figures, sizeof figures);
    _exit(figures.ok ? 0 : 1);
}

// The front end's frames between the loading screen's end and the game's start as a quick
// player passes them: a second of the start-up screens and menus at 60 Hz, then the mission's
// choice, where the player clicks the chapter up from the first to the game's a sixth of a
// second a click and goes on three quarters of a second after the last.
constexpr int kFrontEndFrames = 60;
constexpr int kChapterClickFrames = 10;
constexpr int kMissionReadFrames = 45;

// The worst frame of the front end's screens and the pictures still waiting for the card
// after them (see startChildGame).
struct FrontEndFigures {
    double worstMs = 0.0;
    int32_t pending = 0;
};

// In the child: the engine and the game object over the data set with its loading screen run
// to the end, the GL window (published for drawing as `gl`), the front end's screens drawn as a
// quick player passes them to the mission's screen and its chapter (see kFrontEndFrames; their
// worst frame in `frontEnd`), then the solo game started at the wave (with the planet's story
// before it when `withStory`, else without) and joined.
// Null when something fails. Nothing is torn down: the child's process ends with its report,
// so what the game lives in is made once and kept.
SoloSession* startChildGame(int32_t wave, plat::testing::WindowedGlDevice& gl, double* joinWorstMs = nullptr,
                            bool withStory = false, FrontEndFigures* frontEnd = nullptr) {
    const std::filesystem::path folder = waveBenchFolder();
    setenv("QOV_PLATFORM", "headless", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    std::string error;
    if (!plat::startBackend(error)) return nullptr;
    std::ofstream((folder / "RaxVesperil.cfg.static").string(), std::ios::binary)
        << "[Language]\r\nsingleLanguage=0\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
           "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";
    // Each child starts with no profiles: the children of a run share the data set's folder,
    // and one child's saved games and career would change the next one's game.
    std::filesystem::remove_all(folder / "Fenwright studios");
    const std::filesystem::path user = folder / "Fenwright studios" / "RaxVesperil" / "5.05zvd";
    std::filesystem::create_directories(user);
    std::ofstream((user / "RaxVesperil.cfg").string(), std::ios::binary)
        << "[QovGraphics]\r\nvideoModeWidth=800\r\nbFullScreen=No\r\n";
    setStaticConfigFolderForTesting(utf8ToWString(folder.string() + "/"));

    if (!plat::testing::openWindowedGlDevice(kScreenWidth, kScreenHeight, gl, error)) return nullptr;
    // As the program does behind its loading screen: every stage set-up drawn once.
    warmUpDrawing(*gl.device);
    static render_device::Settings settings;
    render_device::publish(gl.device.get(), &settings);
    new Qov(nullptr, nullptr);
    if (std::getenv(kWaveChildInlineDecodes) && qov->pQovAudio) qov->pQovAudio->decoder().setInline(true);
    qov->defaultLanguage = 0;
    auto* global = new GlobalGame();
    global->dataFile = utf8ToWString((folder / "RaxVesperil.dat").string());
    global->initPreLoader();
    auto* loader = dynamic_cast<Loader*>(global->contextManager->getTop());
    // The engine's frame loop numbers each frame before it ticks it (the font caches age their
    // texts by that number). These frames and the front end's below are played outside the
    // loop and number themselves; the game's session counts on from there by itself.
    for (int frame = 0; loader && frame < 1000 && !loader->closing; ++frame) {
        ++qov->frameCounter;
        qov->timer.previousGlobalClock = 0.0;
        qov->timer.globalClock = 0.02;
        global->contextManager->managedTick(0.0, 0.02);
    }
    if (!loader || !loader->closing) return nullptr;

    ScreenEngine::install(new FixedScreenEngine{kWaveFrame});
    installGameplay();
    // The wave as it plays, without the planet's story scenes before it.
    if (!withStory) gameHooks().createStoryOverlay = nullptr;
    // The front end's frames as the program runs them (with its gameplay installed), ticked and
    // drawn; the picture workers decode between them as between the program's frames.
    FrontEndFigures frontEndFigures;
    ProfileData& profile = global->profiles.getCurrentProfile();
    profile.highestPlanet = kPlanets - 1;
    const int32_t chapter = std::getenv(kWaveChildChapterUnchosen) ? 1 : std::clamp(wave / 10 + 1, 1, kPlanets);
    ContextFlyMission* mission = nullptr;
    const int missionStart = kFrontEndFrames;
    const int frontEndEnd = missionStart + (chapter - 1) * kChapterClickFrames + kMissionReadFrames;
    for (int frame = 0; frame < frontEndEnd; ++frame) {
        if (frame == missionStart) {
            mission = new ContextFlyMission();
            mission->deleteOnPop = true;
            global->contextManager->pushContext(mission);
        }
        // The chapter spin box's click, which writes the profile's start planet.
        if (mission && frame > missionStart && (frame - missionStart) % kChapterClickFrames == 0 &&
            profile.startPlanet < chapter)
            ++profile.startPlanet;
        frameProfiler().before(kFirstFrontEndFrame - frame);
        const double t0 = threadCpuSeconds();
        ++qov->frameCounter;
        global->contextManager->managedTick(0.02 + frame * kWaveFrame, kWaveFrame);
        gl.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl.device->beginScene();
        global->contextManager->managedRender();
        gl.device->endScene();
        gl.device->present();
        frontEndFigures.worstMs = std::max(frontEndFigures.worstMs, (threadCpuSeconds() - t0) * 1000.0);
        frameProfiler().after(kFirstFrontEndFrame - frame);
        finishDrawing();
        std::this_thread::sleep_for(std::chrono::microseconds(int64_t(kWaveFrame * 1e6)));
    }
    frontEndFigures.pending = Texture::pendingAhead();
    if (frontEnd) *frontEnd = frontEndFigures;
    SoloSession::Options options;
    options.screenWidth = int32_t(kScreenWidth);
    options.screenHeight = int32_t(kScreenHeight);
    options.frameTime = kWaveFrame;
    options.startWave = wave;
    options.bInvincibleShips = true;
    auto* session = new SoloSession(options, makeGameRoot);
    WString failure;
    if (!session->start(failure)) return nullptr;
    // The join frame by frame, as SoloSession::join runs it, keeping its worst frame's CPU.
    for (int frame = 0; frame < 600 && !session->joined(); ++frame) {
        const double t0 = threadCpuSeconds();
        session->frame();
        if (joinWorstMs) *joinWorstMs = std::max(*joinWorstMs, (threadCpuSeconds() - t0) * 1000.0);
    }
    if (!session->joined()) return nullptr;
    return session;
}

// The page faults the calling thread has taken so far.
int64_t threadFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return int64_t(usage.ru_minflt + usage.ru_majflt);
}

// In the child: the game started at `wave` (see startChildGame), or the process ended with the
// figures left unset when it does not start.
template <class Figures>
SoloSession& startedOrEnd(int32_t wave, plat::testing::WindowedGlDevice& gl, int fd, const Figures& figures,
                         double* joinWorstMs = nullptr, bool withStory = false, FrontEndFigures* frontEnd = nullptr) {
    SoloSession* started = startChildGame(wave, gl, joinWorstMs, withStory, frontEnd);
    if (!started) reportAndEnd(fd, figures);
    return *started;
}

// In the child: the solo game at the wave, run until its enemies are in, then the measured
// frames. Reports through `fd` and ends the process there.
[[noreturn]] void measureWave(int32_t wave, int fd) {
    WaveFigures figures;
    plat::testing::WindowedGlDevice gl;
    SoloSession& session = startedOrEnd(wave, gl, fd, figures);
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
    reportAndEnd(fd, figures);
}

// The frames of a planet's start that are drawn and timed: its banner, the first wave's
// creation, its enemies' entries and the wave played to its end by the autopilot's volleys (the
// next wave's banner begun), for at least 12 s and at most 90 s.
constexpr int kPlanetStartFrames = 60 * 12;
constexpr int kMostPlanetStartFrames = 60 * 90;
// The player before a planet's start skips each scene of its story (and the mission overview
// at its end, which waits for the press) a quarter of a second in: about as fast as fire is
// pressed again and again.
constexpr int kStorySkipFrames = 15;
constexpr int kMostStoryFrames = 60 * 60;

// The story the client shows, or null.
OverlayStack* clientStory(const SoloSession& session) {
    auto* root = dynamic_cast<MyRootObject*>(session.client()->root);
    return root ? dynamic_cast<OverlayStack*>(root->contextOverlay.get()) : nullptr;
}

// In the child: the solo game started at the planet's first wave, its story played first
// (skipped scene by scene by a quick player, see kStorySkipFrames), and drawn from its first
// frame on, as the program draws a game it has just started: what is not made ready ahead (as
// the program does: the stage set-ups when the device is made, every game's first-frame
// pictures and the chosen chapter's while the front end's screens run, the planet's pictures
// while the story plays) meets its first use there. Every frame's CPU on the game thread (both
// roles' frame and the client's drawing submission) is kept; the worst of the game's stands
// beside the median, the story's and the front end's apart.
[[noreturn]] void measurePlanetStart(int32_t wave, int fd) {
    PlanetStartFigures figures;
    plat::testing::WindowedGlDevice gl;
    FrontEndFigures frontEnd;
    SoloSession& session = startedOrEnd(wave, gl, fd, figures, &figures.joinWorstMs, true, &frontEnd);
    figures.frontEndWorstMs = frontEnd.worstMs;
    figures.frontEndPending = frontEnd.pending;
    FrameProfiler& profiler = frameProfiler();
    // One frame of both roles and the client's picture; its CPU on the game thread.
    const auto drawnFrame = [&] {
        // The engine's own device is the headless one, which records what reaches it (the
        // cameras' transforms) and drops the older half of its record now and then: a program
        // on a display records nothing, so neither does the measured frame.
        plat::GraphicsRecorder::get().commands.clear();
        const double t0 = threadCpuSeconds();
        session.frame();
        gl.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl.device->beginScene();
        session.client()->render();
        gl.device->endScene();
        gl.device->present();
        return (threadCpuSeconds() - t0) * 1000.0;
    };
    // The frames until the story has come and gone: the game's first frame follows them.
    for (int shown = 0; figures.storyFrames < kMostStoryFrames && !session.difference(); ++figures.storyFrames) {
        OverlayStack* story = clientStory(session);
        if (!story && shown > 0) break;
        if (story && ++shown % kStorySkipFrames == 0)
            if (Context* scene = story->current()) scene->closing = true;
        profiler.before(-1 - figures.storyFrames);
        const double ms = drawnFrame();
        profiler.after(-1 - figures.storyFrames);
        figures.storyWorstMs = std::max(figures.storyWorstMs, ms);
        if (figures.storyFrames == 0)
            figures.storyFirstMs = ms;
        else
            figures.storyLaterWorstMs = std::max(figures.storyLaterWorstMs, ms);
        finishDrawing();
    }
    if (clientStory(session)) reportAndEnd(fd, figures);
    std::vector<double> times;
    const size_t statesBefore = plat::testing::glDrawStateCount(*gl.device);
    const auto firstWavePlayed = [&] {
        GameController* game = serverGame(session);
        return game && game->wave > wave;
    };
    for (int i = 0; i < kMostPlanetStartFrames && (i < kPlanetStartFrames || figures.firstWaveEnd < 0) &&
                    session.server()->quitReason == 0 && !session.difference();
         ++i) {
        if (figures.firstWaveEnd < 0 && firstWavePlayed()) figures.firstWaveEnd = i;
        if (i % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(session.server(), kTestAutopilotVolleyDamage);
        const int64_t faultsBefore = threadFaults();
        profiler.before(i);
        const double ms = drawnFrame();
        profiler.after(i);
        // The driver's rasterising threads finish the picture outside the frame's time.
        finishDrawing();
        times.push_back(ms);
        const int64_t faults = threadFaults() - faultsBefore;
        figures.faults += faults;
        GameController* game = serverGame(session);
        const PlanetFrame frame{ms, faults, 0, 0, game ? game->wave : -1, i, -1};
        if (ms > figures.worst.ms) figures.worst = frame;
        if (faults > figures.mostFaults.faults) figures.mostFaults = frame;
    }
    if (session.difference() || times.empty()) reportAndEnd(fd, figures);
    figures.newDrawStates = int32_t(plat::testing::glDrawStateCount(*gl.device) - statesBefore);
    std::sort(times.begin(), times.end());
    figures.medianMs = times[times.size() / 2];
    figures.frames = int32_t(times.size());
    figures.ok = 1;
    reportAndEnd(fd, figures);
}

constexpr int64_t kMostPlanetFrames = 60 * 60 * 30;

// In the child: the game played from where `session` stands, both roles simulated frame by
// frame at 60 Hz with the test autopilot's volleys ending the waves, until the server's game
// reaches wave `untilWave`, ends, or `mostFrames` have passed; `each(frame, saved)` hears of
// every frame (its CPU on the game thread and the rest of PlanetFrame; `saved`: the frame
// handed the user-data files to the writer). Nothing is drawn: the figure is the simulation's.
// Each frame is presented after its time is taken, as the program presents every frame: the
// pictures the client uploads ahead for the next planet get their storage made there and
// their staging is used again (unpresented, it piled up, each new picture's in fresh memory).
template <class Each>
void playTimed(SoloSession& session, plat::testing::WindowedGlDevice& gl, int32_t untilWave, int64_t mostFrames,
               Each each) {
    BackgroundWriter& writer = BackgroundWriter::shared();
    writer.setInline(std::getenv(kWaveChildInlineWrites) != nullptr);
    FrameProfiler& profiler = frameProfiler();
    int32_t wave = serverGame(session) ? serverGame(session)->wave : 0;
    for (int64_t i = 0; i < mostFrames && wave < untilWave && session.server()->quitReason == 0 && !session.difference();
         ++i) {
        if (i % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(session.server(), kTestAutopilotVolleyDamage);
        const int32_t uidBefore = session.server()->nextObjectUID;
        const int64_t faultsBefore = threadFaults();
        const int32_t soundBytesBefore = residentSoundBytes;
        const uint64_t writesBefore = writer.handedOver();
        profiler.before(i);
        const double t0 = threadCpuSeconds();
        session.frame();
        const double t1 = threadCpuSeconds();
        profiler.after(i);
        GameController* game = serverGame(session);
        wave = game ? game->wave : wave;
        const bool flight = game && (game->state == GameController::STATE_HYPERSPACE_FLIGHT ||
                                     game->state == GameController::STATE_PLANET_FADE_OUT);
        each(PlanetFrame{(t1 - t0) * 1000.0, threadFaults() - faultsBefore, session.server()->nextObjectUID - uidBefore,
                         residentSoundBytes - soundBytesBefore, wave, int32_t(i), flight ? game->planet : -1},
             writer.handedOver() != writesBefore);
        gl.device->present();
    }
}

// In the child: planet 0 from its first wave, both roles simulated frame by frame at 60 Hz
// with the test autopilot's volleys ending the waves, until its ten waves are played; every
// frame's CPU on the game thread is kept, so the worst frame (a wave's objects all made at
// once) stands beside the median. Nothing is drawn: the figure is the simulation's.
[[noreturn]] void measurePlanetFrames(int fd) {
    PlanetFrameFigures figures;
    plat::testing::WindowedGlDevice gl;
    SoloSession& session = startedOrEnd(0, gl, fd, figures);
    constexpr int32_t kPlanetWaves = 10;
    std::vector<PlanetFrame> frames;
    frames.reserve(size_t(kMostPlanetFrames));
    std::vector<size_t> saveFrames;
    playTimed(session, gl, kPlanetWaves, kMostPlanetFrames, [&](const PlanetFrame& frame, bool saved) {
        if (saved) saveFrames.push_back(frames.size());
        frames.push_back(frame);
    });
    if (session.difference() || frames.empty()) reportAndEnd(fd, figures);
    std::vector<double> times;
    for (const PlanetFrame& frame : frames) times.push_back(frame.ms);
    std::sort(times.begin(), times.end());
    figures.medianMs = times[times.size() / 2];
    figures.secondWorstMs = times.size() > 1 ? times[times.size() - 2] : times.back();
    figures.worst = *std::max_element(frames.begin(), frames.end(),
                                      [](const PlanetFrame& a, const PlanetFrame& b) { return a.ms < b.ms; });
    figures.largestStart = *std::max_element(
        frames.begin(), frames.end(), [](const PlanetFrame& a, const PlanetFrame& b) { return a.created < b.created; });
    for (size_t index : saveFrames)
        if (figures.saves++ == 0 || frames[index].ms > figures.worstSave.ms) figures.worstSave = frames[index];
    for (const PlanetFrame& frame : frames) {
        if (frame.soundBytes > 0)
            ++figures.decodingFrames;
        else if (frame.ms > figures.worstWithoutDecode.ms)
            figures.worstWithoutDecode = frame;
    }
    figures.frames = int32_t(frames.size());
    figures.wavesPlayed = frames.back().wave;
    figures.ok = 1;
    reportAndEnd(fd, figures);
}

// In the child: the whole game from its first wave to its end the same way, keeping the worst
// frame of each planet (a frame counts with the wave the game is at after it, so that a
// planet's start, its level read included, counts with that planet).
[[noreturn]] void measureGameFrames(int fd) {
    GameFrameFigures figures;
    plat::testing::WindowedGlDevice gl;
    SoloSession& session = startedOrEnd(0, gl, fd, figures);
    int32_t lastWave = 0;
    playTimed(session, gl, kPlanets * 10, kMostPlanetFrames * kPlanets, [&](const PlanetFrame& frame, bool) {
        const int32_t planet = std::clamp(frame.wave / 10, 0, kPlanets - 1);
        if (figures.framesOfPlanet[planet]++ == 0 || frame.ms > figures.worst[planet].ms) figures.worst[planet] = frame;
        if (frame.faults > figures.mostFaults[planet].faults) figures.mostFaults[planet] = frame;
        figures.faultsOfPlanet[planet] += frame.faults;
        if (frame.flightTo >= 0 && frame.flightTo < kPlanets) {
            if (frame.ms > figures.worstFlight[frame.flightTo].ms) figures.worstFlight[frame.flightTo] = frame;
            figures.faultsOfFlight[frame.flightTo] += frame.faults;
        }
        lastWave = frame.wave;
    });
    if (session.difference()) reportAndEnd(fd, figures);
    figures.wavesPlayed = lastWave;
    figures.ok = 1;
    reportAndEnd(fd, figures);
}

// The children's benchmarks: one wave, the planet's frames or the whole game's, reported
// through the pipe; the process ends there.
void planetZeroWaveChild(benchmark::State& state) {
    for (auto _ : state) measureWave(std::atoi(std::getenv(kWaveChildWave)), std::atoi(std::getenv(kWaveChildPipe)));
}
void planetZeroFramesChild(benchmark::State& state) {
    for (auto _ : state) measurePlanetFrames(std::atoi(std::getenv(kWaveChildPipe)));
}
void gameFramesChild(benchmark::State& state) {
    for (auto _ : state) measureGameFrames(std::atoi(std::getenv(kWaveChildPipe)));
}
void planetStartChild(benchmark::State& state) {
    for (auto _ : state)
        measurePlanetStart(std::atoi(std::getenv(kWaveChildWave)), std::atoi(std::getenv(kWaveChildPipe)));
}
[[maybe_unused]] const bool waveChildRegistered =
    std::getenv(kWaveChildPipe) &&
    benchmark::RegisterBenchmark("PlanetZeroWaveChild", planetZeroWaveChild)->Iterations(1) &&
    benchmark::RegisterBenchmark("PlanetZeroFramesChild", planetZeroFramesChild)->Iterations(1) &&
    benchmark::RegisterBenchmark("GameFramesChild", gameFramesChild)->Iterations(1) &&
    benchmark::RegisterBenchmark("PlanetStartChild", planetStartChild)->Iterations(1);

bool makeDataSet() {
    if (std::filesystem::exists(waveBenchFolder() / "RaxVesperil.dat")) return true;
    std::filesystem::create_directories(waveBenchFolder());
    // With the levels (their archive), which the level planets' waves play on.
    const std::string command = std::string(QOV_STANDIN_GENERATOR) + " --out " + waveBenchFolder().string() +
                                " --single-language 0 --levels " + QOV_SOURCE_DIR + "/tools/levelgen > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Runs the child benchmark `child` (over the data set, made first) with `wave` (and the
// environment switch `childSwitch` set, when given) and reads its figures; false when the data
// set, the child or its report fails.
template <class Figures>
bool runChild(const char* child, int64_t wave, Figures& figures, const char* childSwitch = nullptr) {
    int fds[2];
    if (!makeDataSet() || pipe(fds) != 0) return false;
    // Named before the fork: the name holds this process's number.
    const std::string folder = waveBenchFolder().string();
    const std::string filter = std::string("--benchmark_filter=^") + child + "/";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv(kWaveChildPipe, std::to_string(fds[1]).c_str(), 1);
        setenv(kWaveChildFolder, folder.c_str(), 1);
        setenv(kWaveChildWave, std::to_string(wave).c_str(), 1);
        if (childSwitch) setenv(childSwitch, "1", 1);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execl("/proc/self/exe", "qov_bench", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const bool reported = read(fds[0], &figures, sizeof figures) == ssize_t(sizeof figures);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return reported && figures.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// range(0): the wave of planet 0 (0 to 9; 9 is the Henterprise), then the heaviest scripted
// waves of the later planets: the grid ripple zoomed out (95: 114 knots of chickens on a
// pulsing grid), the two-sided bowknot (82: 144 members), the centipede (42), the fence rows
// (16: fenced chickens on a grid) and the corn sun (17); and the heaviest of the third series:
// the wormhole (68: 79 enemies and their 79 feeders on a spinning radial grid), the quadrant
// reinforcements (80: four quadrants of 45 on one grid), the split curtains zoomed out (96) and
// the spawner crossing (66: sixteen spawners releasing their birds); and the level planets'
// waves on their generated levels (the camera on its rail, the triggers' formations and
// hazards, each planet's boss in its tenth wave): the water level's jellyfish, submarine and
// tentacle (32, 34, 36) and its boss (39), the cave's grid (52) and boss (59), the storm's rocks
// and clouds (72) and the ice boss with its cubes (79), the home planet's formations of 44 on
// their grid beside the level's own (100; 105: the shells, each holding a bird; 108) and the
// coop boss (109); and the boss fights that end planets 1, 2, 4, 8 and 9: the special-forces
// chicken (19), the special-needs chicken (29), the emperor (49), the two chickens together
// (89) and the crab with its tentacles of segments (99).
void BM_PlanetZeroWaveScene(benchmark::State& state) {
    WaveFigures figures;
    for (auto _ : state) {
        if (!runChild("PlanetZeroWaveChild", state.range(0), figures)) {
            state.SkipWithError("the wave's child failed (no GL driver, no data set, or the game did not start)");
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
    ->Arg(68)
    ->Arg(80)
    ->Arg(96)
    ->Arg(66)
    ->Arg(32)
    ->Arg(34)
    ->Arg(36)
    ->Arg(39)
    ->Arg(52)
    ->Arg(59)
    ->Arg(72)
    ->Arg(79)
    ->Arg(100)
    ->Arg(105)
    ->Arg(108)
    ->Arg(109)
    ->Arg(19)
    ->Arg(29)
    ->Arg(49)
    ->Arg(89)
    ->Arg(99)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The counters of a named frame: "<name>_ms", its ratio to the 16.7 ms frame, its wave
// (counted from 0), its number, the objects registered and the page faults taken in it.
void frameCounters(benchmark::State& state, const std::string& name, const PlanetFrame& frame) {
    state.counters[name + "_ms"] = frame.ms;
    state.counters[name + "_to_16.7ms"] = frame.ms / (kWaveFrame * 1000.0);
    state.counters[name + "_wave"] = frame.wave;
    state.counters[name + "_frame"] = frame.frame;
    state.counters[name + "_created"] = frame.created;
    state.counters[name + "_sound_kB"] = frame.soundBytes / 1024.0;
    state.counters[name + "_faults"] = double(frame.faults);
}

// Planet 0 played through (both roles simulated, nothing drawn): its worst frame against the
// 16.7 ms frame, named by its wave (worst_wave, counted from 0) and its frame since the
// client joined, with the objects the server registered in it and the page faults the game
// thread took in it, beside the median frame and the second worst; and the frame of the
// largest wave start (the frame that registered the most objects: start_*), the worst of
// the frames that saved the user data at a wave's end (save_*: the files are copied there and
// written by the background writer), and the worst of the frames that made no sound effect's
// sample resident (nodecode_*; decoding_frames counts those that did, *_sound_kB: with the
// decode worker a frame only takes over a sample decoded in the background, at the effect's
// first play after its decode). On a loaded machine any frame may be the worst now and then.
void BM_PlanetZeroWorstSimulatedFrame(benchmark::State& state) {
    PlanetFrameFigures figures;
    for (auto _ : state) {
        if (!runChild("PlanetZeroFramesChild", 0, figures)) {
            state.SkipWithError("the planet's child failed (no GL driver, no data set, or the game did not start)");
            return;
        }
        state.SetIterationTime(figures.worst.ms / 1000.0);
    }
    frameCounters(state, "worst", figures.worst);
    state.counters["second_worst_ms"] = figures.secondWorstMs;
    frameCounters(state, "start", figures.largestStart);
    frameCounters(state, "save", figures.worstSave);
    frameCounters(state, "nodecode", figures.worstWithoutDecode);
    state.counters["decoding_frames"] = figures.decodingFrames;
    state.counters["median_ms"] = figures.medianMs;
    state.counters["median_to_16.7ms"] = figures.medianMs / (kWaveFrame * 1000.0);
    state.counters["frames"] = figures.frames;
    state.counters["waves"] = figures.wavesPlayed;
}
BENCHMARK(BM_PlanetZeroWorstSimulatedFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole game played through by the autopilot (both roles simulated, nothing drawn, the
// story scenes left out): the worst frame of each planet against the 16.7 ms frame
// (planet<N>_to_16.7ms), named by its wave and frame with the objects registered and the page
// faults taken in it (planet<N>_*), and the worst of those ratios (worst_planet_to_16.7ms,
// worst_planet); the page faults the game thread took in the planet's frames
// (planet<N>_all_faults) and the frame that took the most (planet<N>_most_faults, its ms and
// number); the worst frame of the flight to each planet after the first, where the sides read
// its level ahead (flight<N>_worst_ms and its faults; flight<N>_all_faults: of all its frames;
// the flight's frames count with the planet before as well). The machine's load average at
// the start and the end (load_start, load_end) name how busy the cores were; on a loaded
// machine any frame may be the worst now and then, so run it more than once
// (--benchmark_repetitions).
void BM_EachPlanetWorstSimulatedFrame(benchmark::State& state) {
    GameFrameFigures figures;
    double loadStart = 0.0, loadEnd = 0.0;
    for (auto _ : state) {
        getloadavg(&loadStart, 1);
        if (!runChild("GameFramesChild", 0, figures)) {
            state.SkipWithError("the game's child failed (no GL driver, no data set, lockstep lost or the game did not start)");
            return;
        }
        getloadavg(&loadEnd, 1);
        double worst = 0.0;
        for (const PlanetFrame& frame : figures.worst) worst = std::max(worst, frame.ms);
        state.SetIterationTime(worst / 1000.0);
    }
    const double frameMs = kWaveFrame * 1000.0;
    int32_t worstPlanet = 0;
    for (int32_t planet = 0; planet < kPlanets; ++planet) {
        frameCounters(state, "planet" + std::to_string(planet), figures.worst[planet]);
        const std::string most = "planet" + std::to_string(planet) + "_most_faults";
        state.counters[most] = double(figures.mostFaults[planet].faults);
        state.counters[most + "_ms"] = figures.mostFaults[planet].ms;
        state.counters[most + "_frame"] = figures.mostFaults[planet].frame;
        state.counters["planet" + std::to_string(planet) + "_all_faults"] = double(figures.faultsOfPlanet[planet]);
        if (planet > 0) {
            const std::string flight = "flight" + std::to_string(planet);
            state.counters[flight + "_worst_ms"] = figures.worstFlight[planet].ms;
            state.counters[flight + "_worst_faults"] = double(figures.worstFlight[planet].faults);
            state.counters[flight + "_all_faults"] = double(figures.faultsOfFlight[planet]);
        }
        if (figures.worst[planet].ms > figures.worst[worstPlanet].ms) worstPlanet = planet;
    }
    state.counters["worst_planet"] = worstPlanet;
    state.counters["worst_planet_to_16.7ms"] = figures.worst[worstPlanet].ms / frameMs;
    state.counters["waves"] = figures.wavesPlayed;
    state.counters["load_start"] = loadStart;
    state.counters["load_end"] = loadEnd;
}
BENCHMARK(BM_EachPlanetWorstSimulatedFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each planet's start drawn (range(0): the planet): the game started at its first wave, its
// story played first and skipped scene by scene by a quick player (a press every quarter of a
// second), and drawn through the OpenGL backend from its first frame until its first wave has
// ended (at least 12 s, at most 90 s), as the program shows a game it has just started (the
// stage set-ups were drawn once before, as the program does behind its loading screen, and the
// planet's pictures uploaded while the story played, a share a frame; other pictures meet
// their first use there). Each planet plays twice, both times with a shader cache of the
// driver's own for the planet: first with that cache empty (cold_*: a player's first game, or
// the first after a driver update), then with what the first run left in it (warm_*). Per run:
// the worst frame's CPU on the game thread (both roles' frame and the drawing submission:
// *_worst_ms, *_worst_to_16.7ms, named by its frame and wave, with the page faults taken in
// it) beside the median frame; the page faults the game thread took in the game's frames
// (*_faults) and the frame that took the most (*_most_faults, its ms and number: a fault's cost
// does not depend on the load, a frame's worst time does); the frames played and the one where
// the first wave ended (*_first_wave_end, -1: it did not within them); the draw states drawn
// for the first time in the game's frames (*_new_draw_states: what a driver may compile
// there, whatever the load);
// the worst frame of the front end's screens, of the join and of the story (story_first_ms:
// its first frame, story_later_worst_ms: the worst of the others; story_frames: how many it
// took) before it; and the machine's load at the start and the end. Run it on a virtual display
// to draw as the program does there: scripts/with-xvfb env SDL_VIDEODRIVER=x11
// build/bench/qov_bench --benchmark_filter=PlanetStart.
void planetStartWorstDrawnFrame(benchmark::State& state, const char* childSwitch) {
    PlanetStartFigures cold, warm;
    double loadStart = 0.0, loadEnd = 0.0;
    const std::filesystem::path cache = waveBenchFolder() / ("shader-cache-" + std::to_string(state.range(0)));
    for (auto _ : state) {
        getloadavg(&loadStart, 1);
        std::error_code ignored;
        std::filesystem::remove_all(cache, ignored);
        setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        const bool played = runChild("PlanetStartChild", state.range(0) * 10, cold, childSwitch) &&
                            runChild("PlanetStartChild", state.range(0) * 10, warm, childSwitch);
        unsetenv("MESA_SHADER_CACHE_DIR");
        std::filesystem::remove_all(cache, ignored);
        if (!played) {
            state.SkipWithError("the planet's child failed (no GL driver, no data set, lockstep lost or the game did not start)");
            return;
        }
        getloadavg(&loadEnd, 1);
        state.SetIterationTime(cold.worst.ms / 1000.0);
    }
    const double frameMs = kWaveFrame * 1000.0;
    for (const auto& [name, figures] : {std::pair{"cold_", &cold}, std::pair{"warm_", &warm}}) {
        const std::string run = name;
        state.counters[run + "worst_ms"] = figures->worst.ms;
        state.counters[run + "worst_to_16.7ms"] = figures->worst.ms / frameMs;
        state.counters[run + "worst_frame"] = figures->worst.frame;
        state.counters[run + "worst_wave"] = figures->worst.wave;
        state.counters[run + "worst_faults"] = double(figures->worst.faults);
        state.counters[run + "median_ms"] = figures->medianMs;
        state.counters[run + "frames"] = figures->frames;
        state.counters[run + "first_wave_end"] = figures->firstWaveEnd;
        state.counters[run + "new_draw_states"] = figures->newDrawStates;
        state.counters[run + "story_worst_ms"] = figures->storyWorstMs;
        state.counters[run + "faults"] = double(figures->faults);
        state.counters[run + "most_faults"] = double(figures->mostFaults.faults);
        state.counters[run + "most_faults_ms"] = figures->mostFaults.ms;
        state.counters[run + "most_faults_frame"] = figures->mostFaults.frame;
    }
    state.counters["front_end_worst_ms"] = warm.frontEndWorstMs;
    state.counters["front_end_pending"] = warm.frontEndPending;
    state.counters["join_worst_ms"] = warm.joinWorstMs;
    state.counters["story_first_ms"] = warm.storyFirstMs;
    state.counters["story_later_worst_ms"] = warm.storyLaterWorstMs;
    state.counters["story_frames"] = warm.storyFrames;
    state.counters["load_start"] = loadStart;
    state.counters["load_end"] = loadEnd;
}
void BM_EachPlanetStartWorstDrawnFrame(benchmark::State& state) { planetStartWorstDrawnFrame(state, nullptr); }
BENCHMARK(BM_EachPlanetStartWorstDrawnFrame)
    ->DenseRange(0, kPlanets - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same for a planet started the way a continued saved game or a joined network game starts
// it: the mission's screen passed with no chapter chosen, so that none of the planet's own
// pictures is asked for before its game starts (--benchmark_filter=ContinuedPlanetStart).
void BM_ContinuedPlanetStartWorstDrawnFrame(benchmark::State& state) {
    planetStartWorstDrawnFrame(state, kWaveChildChapterUnchosen);
}
BENCHMARK(BM_ContinuedPlanetStartWorstDrawnFrame)
    ->DenseRange(0, kPlanets - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The floor of the worst frame on this machine (range(0) only numbers the rounds, as the
// planets above): frames of a fixed amount of work, about the drawn starts' median frame of
// reads and writes scattered over 16 MB kept resident, about as many as a planet's two drawn starts,
// timed on the same clock (CPU of the thread). Nothing here faults, allocates, uploads or
// waits, so a frame well over the median is the machine's own (the host's work for the guest,
// the other cores' traffic); run it beside the drawn starts
// (--benchmark_filter='PlanetStart|MachineFloor') to read their worst frames against it.
void BM_MachineFloorWorstFrame(benchmark::State& state) {
    constexpr size_t kWords = size_t(4) << 20; // 16 MB of 32-bit words
    constexpr int kFrames = 4000; // two runs of the front end, the join, the story and about 30 s of a first wave
    constexpr int kTouchesPerFrame = 120000;    // about half a millisecond here
    static std::vector<uint32_t> words(kWords, 1u);
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    uint32_t index = uint32_t(state.range(0)) * 2654435761u + 1u;
    uint64_t sum = 0;
    double loadStart = 0.0, loadEnd = 0.0;
    for (auto _ : state) {
        getloadavg(&loadStart, 1);
        frameMs.clear();
        for (int frame = 0; frame < kFrames; ++frame) {
            const double t0 = threadCpuSeconds();
            for (int touch = 0; touch < kTouchesPerFrame; ++touch) {
                index = index * 1664525u + 1013904223u;
                sum += words[index & (kWords - 1)]++;
            }
            frameMs.push_back((threadCpuSeconds() - t0) * 1000.0);
        }
        benchmark::DoNotOptimize(sum);
        getloadavg(&loadEnd, 1);
        state.SetIterationTime(*std::max_element(frameMs.begin(), frameMs.end()) / 1000.0);
    }
    const double worstMs = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["worst_ms"] = worstMs;
    state.counters["worst_to_16.7ms"] = worstMs / (kWaveFrame * 1000.0);
    state.counters["median_ms"] = medianOf(frameMs);
    state.counters["frames_over_0.25"] =
        double(std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > kWaveFrame * 250.0; }));
    state.counters["load_start"] = loadStart;
    state.counters["load_end"] = loadEnd;
}
BENCHMARK(BM_MachineFloorWorstFrame)
    ->DenseRange(0, kPlanets - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One round of the planet played in turns by two children, one with the environment switch
// `childSwitch` set and one without, the one that goes first alternating from round to round
// (`switchedFirst`), so that both meet the same load; `take(switched, figures)` gets each
// child's figures. False (the benchmark skipped) when a child fails or `take` refuses.
template <class Take>
bool planetRoundInTurns(benchmark::State& state, const char* childSwitch, bool& switchedFirst, Take take) {
    for (bool switched : {switchedFirst, !switchedFirst}) {
        PlanetFrameFigures figures;
        if (!runChild("PlanetZeroFramesChild", 0, figures, switched ? childSwitch : nullptr) ||
            !take(switched, figures)) {
            state.SkipWithError("the planet's child failed (no GL driver, no data set, or the game did not start)");
            return false;
        }
    }
    switchedFirst = !switchedFirst;
    return true;
}

// The same planet played in turns by a child that writes the user-data files at once on the
// game thread (as before the background writer: "inline") and by one that hands them to the
// writer ("background"). Per side, the medians over the rounds of the worst frame that saved
// (a wave's end) and of the worst frame of all, and their ratios background over inline.
void BM_PlanetZeroSaveFrameInTurns(benchmark::State& state) {
    std::vector<double> saveInline, saveBackground, worstInline, worstBackground, medianBackground;
    bool inlineFirst = true;
    for (auto _ : state) {
        const bool played =
            planetRoundInTurns(state, kWaveChildInlineWrites, inlineFirst, [&](bool inlineWrites, const auto& figures) {
                if (figures.saves == 0) return false;
                (inlineWrites ? saveInline : saveBackground).push_back(figures.worstSave.ms);
                (inlineWrites ? worstInline : worstBackground).push_back(figures.worst.ms);
                if (!inlineWrites) medianBackground.push_back(figures.medianMs);
                return true;
            });
        if (!played) return;
        state.SetIterationTime(saveBackground.back() / 1000.0);
    }
    const double frameMs = kWaveFrame * 1000.0;
    state.counters["save_inline_ms"] = medianOf(saveInline);
    state.counters["save_background_ms"] = medianOf(saveBackground);
    state.counters["save_ratio"] = medianOf(saveBackground) / medianOf(saveInline);
    state.counters["save_background_to_16.7ms"] = medianOf(saveBackground) / frameMs;
    state.counters["worst_inline_ms"] = medianOf(worstInline);
    state.counters["worst_background_ms"] = medianOf(worstBackground);
    state.counters["worst_ratio"] = medianOf(worstBackground) / medianOf(worstInline);
    state.counters["worst_background_to_16.7ms"] = medianOf(worstBackground) / frameMs;
    state.counters["median_background_ms"] = medianOf(medianBackground);
}
BENCHMARK(BM_PlanetZeroSaveFrameInTurns)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The round whose worst frame is the median of the rounds' worst frames.
PlanetFrameFigures medianRound(std::vector<PlanetFrameFigures> rounds) {
    std::sort(rounds.begin(), rounds.end(),
              [](const PlanetFrameFigures& a, const PlanetFrameFigures& b) { return a.worst.ms < b.worst.ms; });
    return rounds.empty() ? PlanetFrameFigures{} : rounds[rounds.size() / 2];
}

// The same planet played in turns by a child that decodes each sound effect on the game thread
// at its first play (as before the decode worker: "inline") and by one whose effects are
// decoded by the worker from their registration at loading on ("worker"). Per side, the round with the
// median worst frame: its worst frame (worst_<side>_*, named by wave and frame), the frame of
// its largest wave start (start_<side>_*) and its median frame; and the ratio of the worst
// frames worker over inline.
void BM_PlanetZeroDecodeInTurns(benchmark::State& state) {
    std::vector<PlanetFrameFigures> inlineRounds, workerRounds;
    bool inlineFirst = true;
    for (auto _ : state) {
        const bool played =
            planetRoundInTurns(state, kWaveChildInlineDecodes, inlineFirst, [&](bool inlineDecodes, const auto& figures) {
                (inlineDecodes ? inlineRounds : workerRounds).push_back(figures);
                return true;
            });
        if (!played) return;
        state.SetIterationTime(workerRounds.back().worst.ms / 1000.0);
    }
    const double frameMs = kWaveFrame * 1000.0;
    for (const auto& [side, rounds] : {std::pair{"inline", &inlineRounds}, std::pair{"worker", &workerRounds}}) {
        const PlanetFrameFigures figures = medianRound(*rounds);
        frameCounters(state, std::string("worst_") + side, figures.worst);
        frameCounters(state, std::string("start_") + side, figures.largestStart);
        state.counters[std::string("median_") + side + "_ms"] = figures.medianMs;
        state.counters[std::string("median_") + side + "_to_16.7ms"] = figures.medianMs / frameMs;
        state.counters[std::string("decoding_frames_") + side] = figures.decodingFrames;
    }
    state.counters["worst_ratio"] = medianRound(workerRounds).worst.ms / medianRound(inlineRounds).worst.ms;
}
BENCHMARK(BM_PlanetZeroDecodeInTurns)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The data set is made once per run, on the first wave's start, and removed at the end.
struct WaveBenchFolderRemoval {
    ~WaveBenchFolderRemoval() {
        std::error_code ignored;
        if (!std::getenv(kWaveChildPipe)) std::filesystem::remove_all(waveBenchFolder(), ignored);
    }
} waveBenchFolderRemoval;

} // namespace
