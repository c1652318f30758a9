// The heaviest waves of the first planet against the 16.7 ms frame of 60 Hz (process CPU): a solo game
// (server and client roles through the session, the game's own root) started at the wave and
// run until its enemies are in; then one frame of both roles per iteration, nobody shooting,
// so the formation stays whole. Beside the CPU per frame, the bytes per second the server
// sends its one client meanwhile (datagrams with their IPv4 and UDP headers, per second of
// game time).
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "net/NetConnection.h"
#include "net/Server.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

GameController* serverGame(const SoloSession& session) {
    auto* root = dynamic_cast<MyRootObject*>(session.server()->root);
    return root ? root->gameController : nullptr;
}

uint64_t bytesSent(const SoloSession& session) {
    NetConnection* connection = session.server()->connection;
    uint64_t bytes = connection->statsTotal.bytesOut;
    for (const auto& record : connection->statsRecords) bytes += record->bytesOut;
    return bytes;
}

// range(0): the wave (3: the amphitheatre's 89 birds at 1280 x 768; 5: the surfing wave's 96).
void BM_PlanetZeroWaveBothRoles(benchmark::State& state) {
    installGameplay();
    SoloSession::Options options;
    options.screenWidth = 1280;
    options.screenHeight = 768;
    options.frameTime = kFrame;
    options.startWave = static_cast<int32_t>(state.range(0));
    options.bInvincibleShips = true;
    SoloSession session(options, makeGameRoot);
    WString failure;
    if (!session.start(failure) || !session.join()) {
        state.SkipWithError("the solo game did not start");
        return;
    }
    // The wave's banner and creation, then its enemies' entries.
    for (int i = 0; i < 60 * 30; ++i) {
        session.frame();
        GameController* game = serverGame(session);
        if (game && game->state == GameController::STATE_WAVE_RUNNING) break;
    }
    session.run(60 * 4);
    const uint64_t bytesBefore = bytesSent(session);
    const double timeBefore = session.time();
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        session.frame();
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double perFrame = cpu / double(state.iterations());
    const double seconds = session.time() - timeBefore;
    state.counters["ms_per_frame"] = perFrame * 1000.0;
    state.counters["ratio_to_16.7ms"] = perFrame / kFrame;
    state.counters["bytes_per_second"] = seconds > 0.0 ? double(bytesSent(session) - bytesBefore) / seconds : 0.0;
    GameController* game = serverGame(session);
    state.counters["wave_at_end"] = game ? game->wave : -1;
}
BENCHMARK(BM_PlanetZeroWaveBothRoles)->Arg(3)->Arg(5)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
