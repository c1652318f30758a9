// 2,000 enemies moved by their Navigators along Bezier paths on both roles of a solo game,
// against the 16.7 ms frame of 60 Hz; and the per-enemy cost against a plain loop that
// evaluates the same Bezier points. Both count process CPU time, so that a loaded machine does
// not charge other programs' time to them.
#include <benchmark/benchmark.h>

#include "GameBenchRoles.h"

#include <ctime>
#include <cmath>
#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "enemies/Enemy.h"
#include "enemies/NavBezierBase.h"
#include "enemies/Navigator.h"
#include "math/Easing.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"

namespace {

constexpr int kEnemies = 2000;
constexpr double kFrame = 1.0 / 60.0;
// Slow enough that no command finishes while the benchmark runs: the frames measure movement.
constexpr float kProgressPerSecond = 1.0e-4f;

using game_bench::BenchClient;
using game_bench::BenchEngine;
using game_bench::BenchServer;

// An enemy placed by its Navigator, as every enemy class does.
class PathEnemy : public Enemy {
public:
    void tick(double time, double dt) override {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        rotation.z = navigator->getTiltAngle();
        Enemy::tick(time, dt);
    }
};

void pathOf(int i, float* v) { // two segments: x0 y0 tx0 ty0, x1 y1 tx1 ty1, x2 y2 tx2 ty2
    const float x = float(i % 50) * 16.0f - 400.0f, y = float(i / 50) * 12.0f - 240.0f;
    const float values[12] = {x, y, 120, 0, x + 100, y + 80, 0, 120, x + 200, y, 120, 0};
    for (int k = 0; k < 12; ++k) v[k] = values[k];
}

PathEnemy* makeEnemy(int i) {
    auto* enemy = new PathEnemy();
    auto* nav = new Navigator();
    nav->owner = enemy;
    enemy->navigatorSlot.addChild(nav);
    enemy->navigator = nav;
    auto* cmd = new NavBezierBase();
    float v[12];
    pathOf(i, v);
    for (int k = 0; k < 3; ++k) cmd->local_addPathVertex(v[4 * k], v[4 * k + 1], v[4 * k + 2], v[4 * k + 3]);
    cmd->local_setSpeed(kProgressPerSecond, true);
    nav->local_addCommand(cmd);
    cmd->local_start(v[0], v[1], 0.0f);
    return enemy;
}

struct BenchGame {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    ScreenEngine* previousEngine = ScreenEngine::installed();
    BenchEngine engine{kFrame};
    NetTestWorld world;
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    double now = 0.0;

    BenchGame() {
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
        for (int i = 0; i < 10; ++i) {
            now += kFrame;
            server->tick(now, kFrame);
            client->tick(now, kFrame);
            world.advance(kFrame);
        }
        for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
            const RoleRunningScope running(role);
            for (int i = 0; i < kEnemies; ++i) gameOf(role)->spareLayer->addChild(makeEnemy(i));
        }
    }
    ~BenchGame() {
        for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
            const RoleRunningScope running(role);
            gameOf(role)->spareLayer->destroyChildren();
        }
        client.reset();
        server.reset();
        ScreenEngine::install(previousEngine);
        ObjectList::setCurrent(previousList);
    }
    static GameController* gameOf(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    // The enemies' tick on both roles (the layer that holds them).
    void frame() {
        for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
            const RoleRunningScope running(role);
            gameOf(role)->spareLayer->tick(now, kFrame);
        }
        now += kFrame;
    }
};

void BM_EnemyNavigatorsBothRoles(benchmark::State& state) {
    BenchGame game;
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        game.frame();
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double perFrame = cpu / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1000.0;
    state.counters["ratio_to_16.7ms"] = perFrame / kFrame;
    state.counters["ns_per_enemy"] = perFrame * 1.0e9 / (2.0 * kEnemies);
}
BENCHMARK(BM_EnemyNavigatorsBothRoles)->Unit(benchmark::kMillisecond);

// The same points as a plain loop: progress, the segment, the cubic and the heading.
void BM_PlainBezierLoop(benchmark::State& state) {
    struct Plain {
        V3 p[3], t[3];
        float progress = 0.0f;
    };
    std::vector<Plain> paths(kEnemies);
    for (int i = 0; i < kEnemies; ++i) {
        float v[12];
        pathOf(i, v);
        for (int k = 0; k < 3; ++k) {
            paths[size_t(i)].p[k] = V3(v[4 * k], v[4 * k + 1], 0);
            paths[size_t(i)].t[k] = V3(v[4 * k + 2], v[4 * k + 3], 0);
        }
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        float sum = 0.0f;
        for (Plain& p : paths) {
            p.progress += kProgressPerSecond * float(kFrame);
            const float f = p.progress * 2.0f;
            const int s = f < 1.0f ? 0 : 1;
            const float u = f - float(s);
            const V3 q = interpolateBezier(p.p[s], p.t[s], p.p[s + 1], p.t[s + 1], u);
            const V3 r = interpolateBezier(p.p[s], p.t[s], p.p[s + 1], p.t[s + 1], u + 0.001f);
            sum += q.x + q.y + std::atan2(r.y - q.y, r.x - q.x);
        }
        benchmark::DoNotOptimize(sum);
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["ns_per_enemy"] = cpu * 1.0e9 / double(state.iterations()) / kEnemies;
}
BENCHMARK(BM_PlainBezierLoop)->Unit(benchmark::kMicrosecond);

} // namespace
