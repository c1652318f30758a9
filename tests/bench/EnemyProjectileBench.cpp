// 5,000 enemy bolts flying on both roles of a solo game against four ships' circles (the server
// tests each bolt against them and against the visible area every frame), against the 16.7 ms
// frame of 60 Hz; and the per-bolt cost against a plain loop that moves the same points and
// tests them against the same four circles. Both count process CPU time.
#include <benchmark/benchmark.h>

#include "GameBenchRoles.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "projectiles/BulletBolt.h"
#include "screen/ScreenEngine.h"
#include "screens/ObjectReference.h"
#include "session/InstallGameplay.h"
#include "world/CollisionCircle.h"

namespace {

constexpr int kBolts = 5000;
constexpr int kShips = 4;
constexpr double kFrame = 1.0 / 60.0;
// Slow enough that no bolt leaves the screen while the benchmark runs.
constexpr float kSpeed = 0.01f;

using game_bench::BenchClient;
using game_bench::BenchEngine;
using game_bench::BenchServer;

void boltAt(int i, float& x, float& y, float& angle) {
    x = float(i % 100) * 7.0f - 350.0f;
    y = float(i / 100) * 4.0f + 20.0f; // above the ships, clear of the player ship at the bottom
    angle = float(i % 7) * 0.9f;
}

struct BenchGame {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    ScreenEngine* previousEngine = ScreenEngine::installed();
    BenchEngine engine{kFrame};
    NetTestWorld world;
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    std::vector<std::unique_ptr<CollisionCircle>> ships[2];
    std::unique_ptr<QovBase> gameCircles[2]; // the game's own player circles, set aside meanwhile
    double now = 0.0;

    BenchGame() {
        ObjectList::setCurrent(&list);
        ScreenEngine::install(&engine);
        installGameplay();
        game_bench::startRoles(server, client, 23017);
        for (int i = 0; i < 10; ++i) {
            now += kFrame;
            server->tick(now, kFrame);
            client->tick(now, kFrame);
            world.advance(kFrame);
        }
        int side = 0;
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            GameController* game = gameOf(role);
            gameCircles[side] = std::make_unique<QovBase>();
            moveChildren(game->playerCircles, *gameCircles[side]);
            // Four ships low on the screen, below the bolts.
            for (int s = 0; s < kShips; ++s) {
                auto circle = std::make_unique<CollisionCircle>();
                circle->position = circle->previousPosition = V3(float(s) * 150.0f - 225.0f, -200.0f, 0.0f);
                circle->radius = 20.0f;
                circle->bOnScreen = true;
                game->playerCircles.addChild(new ObjectReference(circle.get()));
                ships[side].push_back(std::move(circle));
            }
            for (int i = 0; i < kBolts; ++i) {
                auto* bolt = new BulletBolt3();
                float x, y, a;
                boltAt(i, x, y, a);
                bolt->placeAt(x, y, 0.0f, a);
                bolt->speed = kSpeed;
                game->enemyShotLayer->addChild(bolt);
            }
            ++side;
        }
    }
    ~BenchGame() {
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            gameOf(role)->enemyShotLayer->destroyChildren();
            gameOf(role)->playerCircles.destroyChildren();
        }
        moveChildren(*gameCircles[0], gameOf(server.get())->playerCircles);
        moveChildren(*gameCircles[1], gameOf(client.get())->playerCircles);
        gameCircles[0].reset();
        gameCircles[1].reset();
        client.reset();
        server.reset();
        ScreenEngine::install(previousEngine);
        ObjectList::setCurrent(previousList);
    }
    static void moveChildren(QovBase& from, QovBase& to) {
        while (BasicLink* c = from.firstChild) {
            from.removeChild(c);
            to.addChild(c);
        }
    }
    std::vector<NetRole*> roles() { return {server.get(), client.get()}; }
    static GameController* gameOf(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    void frame() {
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            gameOf(role)->enemyShotLayer->tick(now, kFrame);
        }
        now += kFrame;
    }
};

void BM_EnemyProjectilesBothRoles(benchmark::State& state) {
    BenchGame game;
    const double perFrame = game_bench::cpuPerFrame(state, game, kFrame);
    state.counters["ns_per_bolt"] = perFrame * 1.0e9 / (2.0 * kBolts);
    state.counters["bolts_left"] = double(game.gameOf(game.server.get())->enemyShotLayer->countChildren());
}
BENCHMARK(BM_EnemyProjectilesBothRoles)->Unit(benchmark::kMillisecond);

// The same motion and the same four circle tests (with the visible area) as a plain loop, on
// the server's side only, as the anchor of one bolt's cost.
void BM_PlainBoltLoop(benchmark::State& state) {
    struct Plain {
        float x, y, dx, dy;
    };
    std::vector<Plain> bolts(kBolts);
    for (int i = 0; i < kBolts; ++i) {
        float x, y, a;
        boltAt(i, x, y, a);
        bolts[size_t(i)] = Plain{x, y, std::cos(a), std::sin(a)};
    }
    const float ships[kShips][2] = {{-225, -200}, {-75, -200}, {75, -200}, {225, -200}};
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        int hits = 0;
        for (Plain& b : bolts) {
            b.x += b.dx * kSpeed * float(kFrame);
            b.y += b.dy * kSpeed * float(kFrame);
            for (const auto& s : ships) {
                const float dx = b.x - s[0], dy = b.y - s[1];
                hits += dx * dx + dy * dy < 28.0f * 28.0f;
            }
            hits += b.x < -400.0f || b.x > 400.0f || b.y < -240.0f || b.y > 240.0f;
        }
        benchmark::DoNotOptimize(hits);
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["ns_per_bolt"] = cpu * 1.0e9 / double(state.iterations()) / kBolts;
}
BENCHMARK(BM_PlainBoltLoop)->Unit(benchmark::kMicrosecond);

} // namespace
