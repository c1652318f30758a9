// The game core's frame against the 16.7 ms frame of 60 Hz: a solo game (server and client
// roles) whose controller holds 1,000 moving game objects with one collision circle each, all
// in the enemy-circle list, while 200 bullets move on both roles and sweep their circles
// through that list on the server, as bullets test their hits. And the server's crash test
// against a plain loop over the same circles.
//
// BM_GameFrameScaling/N/B: the same whole frame at four times the objects and bullets (4N / 4B)
// against N / B, each game in a process of its own asked for runs of ten frames in turns (the
// one asked first alternates), so that both meet the same machine; linear is 4x. Here the objects
// fill a field that grows with their number at the density above (as the collision
// benchmark's), the bullets cross all of it (its margins grow with it) and find their hits as
// the game's bullets do, through the enemy circles' broad phase, and the whole field counts as
// on screen.
#include <benchmark/benchmark.h>

#include "DriftingObjects.h"
#include "GameBenchRoles.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "projectiles/Bullet.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "world/CircleList.h"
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

    // The objects of a field that grows with their number, the bullets crossing all of it
    // through the broad phase (the scaling benchmark), or the rows of the frame benchmark.
    bool bSpread = false;
    float top = 300.0f, bottom = -300.0f;

    BenchGame(int objects = kObjects, int bulletCount = kBullets, bool spread = false) : bSpread(spread) {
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
        // Fifty columns at 1,000 objects; spread, both the columns and the rows grow with the
        // square root of the number.
        const int columns = spread ? int(std::lround(50.0 * std::sqrt(double(objects) / 1000.0))) : 50;
        const int rows = (objects + columns - 1) / columns;
        const float left = spread ? -8.0f * float(columns) : -400.0f;
        if (spread) {
            // The bullets cross the rows from below the first to above the last, through
            // margins that grow with the rows (50 units at 1,000 objects): each bullet spends the
            // same share of its path among the objects whatever the field's size, so a frame of a
            // game four times as large has four times the bullets among the objects. Fixed margins
            // would leave a larger share of the larger game's bullets among them (71 %, 83 % and
            // 91 % at 1,000, 4,000 and 16,000 objects), which is more work than four times.
            const float margin = 2.5f * float(rows);
            bottom = 50.0f - margin;
            top = 50.0f + 12.0f * float(rows) + margin;
        }
        const int perRow = spread ? columns * 4 : bulletCount;
        const int bulletRows = (bulletCount + perRow - 1) / perRow;
        int side = 0;
        for (NetRole* role : roles()) {
            const RoleRunningScope running(role);
            GameController* game = gameOf(role);
            // Spread, the whole field is on screen: the area the controller computes each frame
            // from the camera's depth grows as the zoom shrinks.
            if (spread)
                game->zoom = std::min(1.0f, std::min(0.5f * float(game->playFieldWidth) / (8.0f * float(columns) + 40.0f),
                                                     0.5f * float(game->playFieldHeight) / (top + 40.0f)));
            for (int i = 0; i < objects; ++i) {
                auto* d = new Drifter();
                // Rows above the ship, which waits at the middle of the field: a ship
                // crashing into them would measure its explosions instead.
                d->baseX = float(i % columns) * 16.0f + left;
                d->baseY = float(i / columns) * 12.0f + 50.0f;
                d->phase = float(i);
                // In the layer no wave end clears: the stand-in waves end at once, and every
                // frame measured must hold the thousand objects.
                game->spareLayer->addChild(withCircle(d, 8.0f));
                // Registered as enemies are, made alike on every side: the server's crash
                // tests and the bullets' hits name what they touch in calls to the peers.
                registerOnEverySide(role, d);
                d->getCollisionCircles(&game->enemyCircles);
            }
            for (int i = 0; i < bulletCount; ++i) {
                bullets[side].emplace_back(withCircle(new GameObject(), 3.0f));
                // Spread, in staggered rows 4 units apart from the bottom to the top.
                const float y = bottom + float(i / perRow) * (top - bottom) / float(bulletRows);
                bullets[side].back()->setPosition(float(i % perRow) * 4.0f + left, y, 0.0f);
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
                if (p.y > top) p.y = bottom;
                bullet->setPosition(p.x, p.y, p.z);
                if (!role->isServer) continue;
                if (bSpread) {
                    // The hit test of a bullet's server tick (Bullet::findTarget, swept).
                    const V3 at = bullet->position;
                    bool hit = false;
                    game->enemyCircles.walkNear(CircleBox::around(at, 3.0f), [&](BasicLink* e) {
                        CollisionCircle* circle = Bullet::targetOf(e);
                        return hit = circle && circle->sweepTest(at, 3.0f);
                    });
                    hits += hit ? 1 : 0;
                    continue;
                }
                auto* own = static_cast<CollisionCircle*>(bullet->collisionCircles.firstChild);
                for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
                    auto* other = CircleList::circleOf(e);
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
            auto* c = CircleList::circleOf(e);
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

// The scaling benchmark's games, each in a child process of this program started with the
// filter of GameFrameScalingChild: the child builds its game at the counts it is given, plays
// a few frames, then plays one frame for every byte it reads and answers with the process CPU
// seconds of that many frames (the byte's value), until its pipe closes.
constexpr const char* kChildCounts = "QOV_GAME_FRAME_CHILD_COUNTS";
constexpr const char* kChildPipes = "QOV_GAME_FRAME_CHILD_PIPES";

void gameFrameScalingChild(benchmark::State& state) {
    for (auto _ : state) {
        int objects = 0, bulletCount = 0, in = -1, out = -1;
        if (std::sscanf(std::getenv(kChildCounts), "%d %d", &objects, &bulletCount) != 2 ||
            std::sscanf(std::getenv(kChildPipes), "%d %d", &in, &out) != 2)
            _exit(2);
        BenchGame game(objects, bulletCount, true);
        for (int i = 0; i < 3; ++i) game.frame();
        unsigned char frames = 0;
        while (read(in, &frames, 1) == 1) {
            const std::clock_t start = std::clock();
            for (int i = 0; i < frames; ++i) game.frame();
            const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
            if (write(out, &seconds, sizeof seconds) != ssize_t(sizeof seconds)) break;
        }
        _exit(0);
    }
}
[[maybe_unused]] const bool scalingChildRegistered =
    std::getenv(kChildPipes) &&
    benchmark::RegisterBenchmark("GameFrameScalingChild", gameFrameScalingChild)->Iterations(1);

// A child holding one game; frames(n) asks it for n frames in a row and returns their CPU
// seconds (negative when the child has failed).
class GameInChild {
public:
    GameInChild(int objects, int bulletCount) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0) return;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            setenv(kChildCounts, (std::to_string(objects) + " " + std::to_string(bulletCount)).c_str(), 1);
            setenv(kChildPipes, (std::to_string(toChild[0]) + " " + std::to_string(fromChild[1])).c_str(), 1);
            const int devNull = open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execl("/proc/self/exe", "qov_bench", "--benchmark_filter=^GameFrameScalingChild/", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        out_ = toChild[1];
        in_ = fromChild[0];
    }
    ~GameInChild() {
        if (out_ >= 0) close(out_);
        if (in_ >= 0) close(in_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    GameInChild(const GameInChild&) = delete;
    GameInChild& operator=(const GameInChild&) = delete;

    double frames(unsigned char count) {
        double seconds = -1.0;
        if (pid_ <= 0 || write(out_, &count, 1) != 1 || read(in_, &seconds, sizeof seconds) != ssize_t(sizeof seconds))
            return -1.0;
        return seconds;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1, in_ = -1;
};

// A game's turn is a run of frames, as a game plays its frames one after the other: a turn of
// one frame would measure every frame after the other game's, its memory gone from the caches.
constexpr unsigned char kFramesPerTurn = 10;

void BM_GameFrameScaling(benchmark::State& state) {
    const int objects = int(state.range(0)), bulletCount = int(state.range(1));
    GameInChild large(4 * objects, 4 * bulletCount);
    GameInChild small(objects, bulletCount);
    double largeCpu = 0.0, smallCpu = 0.0;
    bool largeFirst = true;
    for (auto _ : state) {
        double a = 0.0, b = 0.0;
        if (largeFirst) {
            a = large.frames(kFramesPerTurn);
            b = small.frames(kFramesPerTurn);
        } else {
            b = small.frames(kFramesPerTurn);
            a = large.frames(kFramesPerTurn);
        }
        if (a < 0.0 || b < 0.0) {
            state.SkipWithError("a game's child failed");
            return;
        }
        largeCpu += a;
        smallCpu += b;
        largeFirst = !largeFirst;
    }
    double load = 0.0;
    getloadavg(&load, 1);
    const double rounds = double(state.iterations()) * kFramesPerTurn;
    state.counters["large_ms"] = largeCpu / rounds * 1000.0;
    state.counters["small_ms"] = smallCpu / rounds * 1000.0;
    state.counters["ratio"] = largeCpu / smallCpu;
    state.counters["load"] = load;
}
BENCHMARK(BM_GameFrameScaling)->Args({1000, 200})->Args({4000, 800})->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
