// The game core's frame against the 16.7 ms frame of 60 Hz: a solo game (server and client
// roles) whose controller holds 1,000 moving game objects with one collision circle each, all
// in the enemy-circle list, while 200 bullets move on both roles and sweep their circles
// through that list on the server, as bullets test their hits. And the server's crash test
// against a plain loop over the same circles.
#include <benchmark/benchmark.h>

#include "DriftingObjects.h"
#include "GameBenchRoles.h"

#include <cmath>
#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "screens/ObjectReference.h"
#include "session/InstallGameplay.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kBullets = 200;
constexpr double kFrame = 1.0 / 60.0;

using game_bench::BenchClient;
using game_bench::BenchEngine;
using game_bench::BenchServer;
using game_bench::Drifter;
using game_bench::withCircle;

// Numbers the object and its collision circles with the role, as a body that runs on every
// side does, so the server sends no creation of its own.
void registerOnEverySide(NetRole* role, GameObject* object) {
    const bool saved = role->bExecutesOnClient;
    role->bExecutesOnClient = true;
    role->registerObject(object, 0);
    for (BasicLink* c = object->collisionCircles.firstChild; c; c = c->next)
        role->registerObject(static_cast<QovBase*>(c), 0);
    role->bExecutesOnClient = saved;
}

// A solo game built on both roles, each holding the objects, circles and bullets locally.
struct BenchGame {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    ScreenEngine* previousEngine = ScreenEngine::installed();
    BenchEngine engine{kFrame};
    NetTestWorld world;
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    std::vector<std::unique_ptr<GameObject>> bullets[2];
    double now = 0.0;
    // The engine's frame counter, which starts each frame's sweeps afresh as the game loop does.
    int32_t frameNumber = 1;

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
        int side = 0;
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            GameController* game = gameOf(role);
            for (int i = 0; i < kObjects; ++i) {
                auto* d = new Drifter();
                // Rows above the ship, which waits at the middle of the field: a ship
                // crashing into them would measure its explosions instead.
                d->baseX = float(i % 50) * 16.0f - 400.0f;
                d->baseY = float(i / 50) * 12.0f + 50.0f;
                d->phase = float(i);
                // In the layer no wave end clears: the stand-in waves end at once, and every
                // frame measured must hold the thousand objects.
                game->spareLayer->addChild(withCircle(d, 8.0f));
                // Registered as enemies are, made alike on every side: the server's crash
                // tests and the bullets' hits name what they touch in calls to the peers.
                registerOnEverySide(role, d);
                d->getCollisionCircles(&game->enemyCircles);
            }
            for (int i = 0; i < kBullets; ++i) {
                bullets[side].emplace_back(withCircle(new GameObject(), 3.0f));
                bullets[side].back()->setPosition(float(i) * 4.0f - 400.0f, -300.0f, 0.0f);
            }
            ++side;
        }
    }
    ~BenchGame() {
        for (auto& b : bullets) b.clear();
        client.reset();
        server.reset();
        ScreenEngine::install(previousEngine);
        ObjectList::setCurrent(previousList);
        render_device::publishFrameNumber(nullptr);
    }
    std::vector<NetRole*> roles() { return {server.get(), client.get()}; }
    static GameController* gameOf(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    void step() {
        ++frameNumber;
        now += kFrame;
        server->tick(now, kFrame);
        client->tick(now, kFrame);
        world.advance(kFrame);
    }
    // One frame of both roles' controllers with the bullets' sweeps.
    int frame() {
        ++frameNumber;
        int hits = 0;
        int side = 0;
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            GameController* game = gameOf(role);
            game->tick(now, kFrame);
            // Bullets test their hits on the server only; clients just move them.
            for (auto& bullet : bullets[side]) {
                V3 p = bullet->position;
                p.y += 8.0f;
                if (p.y > 300.0f) p.y = -300.0f;
                bullet->setPosition(p.x, p.y, p.z);
                if (!role->isServer) continue;
                auto* own = static_cast<CollisionCircle*>(bullet->collisionCircles.firstChild);
                for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
                    auto* other = static_cast<CollisionCircle*>(static_cast<ObjectReference*>(e)->link.target);
                    if (other && other->bEnabled && own->sweepTestCircle(other)) {
                        ++hits;
                        break;
                    }
                }
            }
            ++side;
        }
        now += kFrame;
        return hits;
    }
};

// The counters give the process's CPU time per frame, as the other game benchmarks do: the
// wall clock of a loaded machine counts other builders' work too.
void BM_GameFrameBothRoles(benchmark::State& state) {
    BenchGame game;
    game_bench::cpuPerFrame(state, game, kFrame);
}
BENCHMARK(BM_GameFrameBothRoles)->Unit(benchmark::kMillisecond);

// The server's crash test of one ship against 1,000 enemy circles on screen, none of them hit,
// and the same tests written as a plain loop over a vector of the circles.
struct CrashFixture {
    BenchGame game;
    std::unique_ptr<GameObject> ship;
    std::vector<CollisionCircle*> plain;
    CrashFixture() {
        const RoleRunningScope running(game.server.get());
        ship.reset(withCircle(new GameObject(), 10.0f));
        ship->setPosition(0.0f, -1000.0f, 0.0f);
        GameController* gc = BenchGame::gameOf(game.server.get());
        for (BasicLink* e = gc->enemyCircles.firstChild; e; e = e->next) {
            auto* c = static_cast<CollisionCircle*>(static_cast<ObjectReference*>(e)->link.target);
            c->bOnScreen = true;
            plain.push_back(c);
        }
    }
};

void BM_CheckCrashCollisions(benchmark::State& state) {
    CrashFixture f;
    const RoleRunningScope running(f.game.server.get());
    for (auto _ : state) f.ship->checkCrashCollisions();
}
BENCHMARK(BM_CheckCrashCollisions);

void BM_CrashLoopPlain(benchmark::State& state) {
    CrashFixture f;
    auto* own = static_cast<CollisionCircle*>(f.ship->collisionCircles.firstChild);
    for (auto _ : state) {
        int hit = 0;
        for (CollisionCircle* other : f.plain) {
            if (!other->bEnabled || !other->bOnScreen || other->owner->bDormant) continue;
            if (own->sweepTestCircle(other)) {
                ++hit;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_CrashLoopPlain);

} // namespace
