// 2,000 enemies moved by their Navigators along Bezier paths on both roles of a solo game,
// against the 16.7 ms frame of 60 Hz; and the per-enemy cost against a plain loop that
// evaluates the same Bezier points (see BM_PlainBezierLoop). Both count process CPU time, so that a loaded machine does
// not charge other programs' time to them.
#include <benchmark/benchmark.h>

#include "GameBenchRoles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "enemies/Enemy.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/Navigator.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "world/BezierPath.h"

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

// The anchor: what a plain loop written for these paths does to give every enemy the same
// position and heading. Each path is a struct in one array holding its segments as the path
// measured them (control points, length, start distance and the eight direction samples); a
// frame advances its progress, finds the segment at that distance, evaluates the cubic there
// and blends the heading from the samples, and stores both. One point per path and frame, the
// one the navigator evaluates: the setup checks that both give the same bits.
struct PlainPath {
    struct Segment {
        V3 p0, t0, p1, t1;
        float length, startDistance;
        float headings[BezierPath::kSamples];
    };
    Segment segments[2];
    float length = 0.0f;
    float progress = 0.0f;
    V3 position;
    float heading = 0.0f;
};

std::vector<PlainPath> plainPaths() {
    std::vector<PlainPath> paths(kEnemies);
    for (int i = 0; i < kEnemies; ++i) {
        float v[12];
        pathOf(i, v);
        BezierPath measured; // the user's set-up measures the segments the same way
        for (int k = 0; k < 3; ++k) measured.addVertex(v[4 * k], v[4 * k + 1], 0.0f, v[4 * k + 2], v[4 * k + 3], 0.0f);
        PlainPath& p = paths[size_t(i)];
        for (int k = 0; k < 2; ++k) {
            const BezierPath::Segment& s = measured.segments[size_t(k)];
            p.segments[k] = {s.p0, s.t0, s.p1, s.t1, s.length, s.startDistance, {}};
            for (int h = 0; h < BezierPath::kSamples; ++h) p.segments[k].headings[h] = s.headings[h];
        }
        p.length = measured.getLength();
        p.position = V3(v[0], v[1], 0.0f);
    }
    return paths;
}

void plainFrame(std::vector<PlainPath>& paths) {
    for (PlainPath& p : paths) {
        p.progress += kProgressPerSecond * float(kFrame);
        if (p.progress > 1.0f) p.progress = 1.0f;
        const float distance = p.progress * p.length;
        const PlainPath::Segment& s = distance < p.segments[1].startDistance ? p.segments[0] : p.segments[1];
        const float f = clamp01((distance - s.startDistance) / s.length);
        p.position = interpolateBezier(s.p0, s.t0, s.p1, s.t1, f);
        const float at = f * float(BezierPath::kSamples - 1);
        const int k = std::min(int(at), BezierPath::kSamples - 2);
        const float h0 = s.headings[k], h1 = unwindAngleTowards(s.headings[k + 1], h0);
        p.heading = h0 + (h1 - h0) * (at - float(k));
    }
}

// Whether the plain loop's points and headings are the navigators' own, bit for bit, after a
// few frames of both.
bool plainLoopMatchesNavigators() {
    BenchGame game;
    std::vector<PlainPath> paths = plainPaths();
    for (int frame = 0; frame < 3; ++frame) {
        game.frame();
        plainFrame(paths);
    }
    int i = 0;
    BasicLink* c = BenchGame::gameOf(game.server.get())->spareLayer->firstChild;
    for (; c && i < kEnemies; c = c->next, ++i) {
        const auto* enemy = static_cast<PathEnemy*>(c);
        const PlainPath& p = paths[size_t(i)];
        if (std::memcmp(&enemy->position, &p.position, sizeof(V3)) != 0 ||
            std::memcmp(&enemy->rotation.z, &p.heading, sizeof(float)) != 0)
            return false;
    }
    return i == kEnemies && !c;
}

void BM_PlainBezierLoop(benchmark::State& state) {
    if (!plainLoopMatchesNavigators()) {
        state.SkipWithError("the plain loop's points differ from the navigators'");
        return;
    }
    std::vector<PlainPath> paths = plainPaths();
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        plainFrame(paths);
        benchmark::DoNotOptimize(paths.data());
        benchmark::ClobberMemory();
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["ns_per_enemy"] = cpu * 1.0e9 / double(state.iterations()) / kEnemies;
}
BENCHMARK(BM_PlainBezierLoop)->Unit(benchmark::kMicrosecond);

} // namespace
