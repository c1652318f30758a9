// The heaviest volley of the weapons built so far (the Hypergun at power 25: seven streaks
// every 0.095 s) fired from four ship positions for 10 s of a solo game (server and client
// roles, every frame of both), against the 16.7 ms frame of 60 Hz; beside it the same game's
// frame without firing, so that the difference is the volleys' own cost. Process CPU time.
#include <benchmark/benchmark.h>

#include "GameBenchRoles.h"

#include <ctime>
#include <memory>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "weapons/Weapon.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 600; // 10 s
constexpr int kShips = 4;
constexpr int32_t kHeaviestType = 10;
constexpr int32_t kLevel = 25;

using game_bench::BenchClient;
using game_bench::BenchEngine;
using game_bench::BenchServer;

struct BenchGame {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    ScreenEngine* previousEngine = ScreenEngine::installed();
    BenchEngine engine{kFrame};
    NetTestWorld world;
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    double now = 0.0;
    double held = 0.0;
    int32_t frameNumber = 1;
    Weapon* weapon = nullptr;

    BenchGame() {
        render_device::publishFrameNumber(&frameNumber);
        ObjectList::setCurrent(&list);
        ScreenEngine::install(&engine);
        installGameplay();
        server = std::make_unique<BenchServer>();
        server->connection = new NetConnection(NetAddress(0x7F000001, 23016));
        server->bOwnsConnection = true;
        server->start();
        client = std::make_unique<BenchClient>();
        client->connection = new NetConnection(NetAddress(0x7F000001, 23016));
        client->bOwnsConnection = true;
        client->start(server->connection->address);
        for (int i = 0; i < 10; ++i) step();
        const RoleRunningScope running(server.get());
        auto* root = static_cast<MyRootObject*>(server->root);
        auto* ship = root->players().empty() ? nullptr : dynamic_cast<PlayerObject*>(root->players()[0]->getShip());
        if (ship) {
            ship->setWeapon(kHeaviestType, kLevel);
            weapon = ship->currentWeapon();
        }
        for (int i = 0; i < 3; ++i) step();
    }
    ~BenchGame() {
        client.reset();
        server.reset();
        ScreenEngine::install(previousEngine);
        ObjectList::setCurrent(previousList);
        render_device::publishFrameNumber(nullptr);
    }
    void step() {
        ++frameNumber;
        now += kFrame;
        server->tick(now, kFrame);
        client->tick(now, kFrame);
        world.advance(kFrame);
    }
    // Four ships' volleys whenever the weapon's interval has passed, as held buttons fire.
    void fire() {
        held += kFrame;
        if (!weapon || held < weapon->autoFireInterval) return;
        held = 0.0;
        const RoleRunningScope running(server.get());
        const RoleClientScope serverOnly;
        for (int s = 0; s < kShips; ++s) weapon->fireAt(-300.0f + 200.0f * float(s), -200.0f, 0.0f, 1.5707963f);
    }
};

void run(benchmark::State& state, bool firing) {
    BenchGame game;
    if (firing && !game.weapon) state.SkipWithError("no weapon");
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        for (int f = 0; f < kFrames; ++f) {
            if (firing) game.fire();
            game.step();
        }
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double perFrame = cpu / double(state.iterations()) / kFrames;
    state.counters["ms_per_frame"] = perFrame * 1000.0;
    state.counters["ratio_to_16.7ms"] = perFrame / kFrame;
}

void BM_HeaviestVolleyFourShips(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_HeaviestVolleyFourShips)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SameGameWithoutFiring(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_SameGameWithoutFiring)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
