// The collision frame with the counts as parameters: N game objects drifting with one circle
// each and N / 5 bullets moving on both roles of a solo game, the server testing each bullet
// as bullets test their hits (the first enabled, on-screen circle whose sweep the bullet's
// point touches). Ours walks the circles' broad phase (CircleList), the anchor today's walk
// over the whole list (plain reference nodes, which no grid keeps). The objects fill a field
// that grows with their number, at the density of the game-frame benchmark (one per 16 x 12
// units), and the bullets cross it at the same density. Both are measured in turns, CPU time:
//   BM_CollisionAgainstListWalk/N/B: ours against the list walk at the same counts;
//   BM_CollisionScaling: ours at 16,000 / 3,200 against ours at 4,000 / 800 (linear is 4x).
#include <benchmark/benchmark.h>

#include "DriftingObjects.h"
#include "GameBenchRoles.h"
#include "InTurns.h"

#include <cmath>
#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "net/RoleRunningScope.h"
#include "object/ObjectList.h"
#include "projectiles/Bullet.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "screens/ObjectReference.h"
#include "session/InstallGameplay.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

constexpr double kCollisionFrame = 1.0 / 60.0;
constexpr float kBulletMargin = 3.0f;

using game_bench::BenchClient;
using game_bench::BenchEngine;
using game_bench::BenchServer;
using game_bench::Drifter;
using game_bench::withCircle;

// The hit test of a bullet's server tick (Bullet::findTarget with the swept test).
bool hitsFirst(BasicLink* e, const V3& at, bool& hit) {
    CollisionCircle* circle = Bullet::targetOf(e);
    if (!circle || !circle->sweepTest(at, kBulletMargin)) return false;
    hit = true;
    return true;
}

// One role's objects, their circle list and its bullets.
struct RoleSwarm {
    std::unique_ptr<QovBase> objects = std::make_unique<QovBase>();
    std::unique_ptr<QovBase> list; // a CircleList (ours) or plain reference nodes (the list walk)
    std::vector<std::unique_ptr<GameObject>> bullets;
};

// The objects and bullets of both roles at one pair of counts, walked through the broad phase
// or the plain list.
struct Swarm {
    bool bGrid;
    float top = 0.0f, bottom = 0.0f;
    RoleSwarm sides[2];
    double now = 0.0;

    Swarm(int objects, int bulletCount, bool grid) : bGrid(grid) {
        // Fifty columns and twenty rows at 1,000 objects, both growing with the square root.
        const int columns = int(std::lround(50.0 * std::sqrt(double(objects) / 1000.0)));
        const int rows = (objects + columns - 1) / columns;
        const float left = -8.0f * float(columns);
        top = 6.0f * float(rows) + 100.0f;
        bottom = -top;
        // Bullets 4 units apart across the field, in as many staggered rows as they need.
        const int perRow = columns * 4;
        const int bulletRows = (bulletCount + perRow - 1) / perRow;
        for (RoleSwarm& side : sides) {
            if (grid)
                side.list = std::make_unique<CircleList>();
            else
                side.list = std::make_unique<QovBase>();
            for (int i = 0; i < objects; ++i) {
                auto* d = new Drifter();
                d->baseX = left + float(i % columns) * 16.0f;
                d->baseY = float(i / columns) * 12.0f - 6.0f * float(rows);
                d->phase = float(i);
                side.objects->addChild(withCircle(d, 8.0f));
                auto* circle = static_cast<CollisionCircle*>(d->collisionCircles.firstChild);
                if (grid)
                    static_cast<CircleList*>(side.list.get())->add(circle);
                else
                    side.list->addChild(new ObjectReference(circle));
            }
            for (int i = 0; i < bulletCount; ++i) {
                side.bullets.emplace_back(withCircle(new GameObject(), 3.0f));
                const float y = bottom + float(i / perRow) * (top - bottom) / float(bulletRows);
                side.bullets.back()->setPosition(left + float(i % perRow) * 4.0f, y, 0.0f);
            }
        }
    }

    // One frame of both roles: the objects move, the bullets move, the server tests them.
    int frame(NetRole* server, NetRole* client, int32_t& frameNumber) {
        ++frameNumber;
        int hits = 0;
        NetRole* roles[2] = {server, client};
        for (int side = 0; side < 2; ++side) {
            const RoleRunningScope running(roles[side]);
            RoleSwarm& s = sides[side];
            for (BasicLink* o = s.objects->firstChild; o; o = o->next)
                static_cast<GameObject*>(o)->tick(now, kCollisionFrame);
            for (auto& bullet : s.bullets) {
                V3 p = bullet->position;
                p.y += 8.0f;
                if (p.y > top) p.y = bottom;
                bullet->setPosition(p.x, p.y, p.z);
                if (side != 0) continue;
                bool hit = false;
                const V3 at = bullet->position;
                if (bGrid)
                    static_cast<CircleList*>(s.list.get())
                        ->walkNear(CircleBox::around(at, kBulletMargin), [&](BasicLink* e) { return hitsFirst(e, at, hit); });
                else
                    for (BasicLink* e = s.list->firstChild; e; e = e->next)
                        if (hitsFirst(e, at, hit)) break;
                hits += hit ? 1 : 0;
            }
        }
        now += kCollisionFrame;
        return hits;
    }
};

// A solo game's two roles, whose running scopes give the circles the game's visible area, here
// opened over every field the swarms fill.
struct CollisionWorld {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    ScreenEngine* previousEngine = ScreenEngine::installed();
    BenchEngine engine{kCollisionFrame};
    NetTestWorld world;
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    int32_t frameNumber = 1;

    CollisionWorld() {
        render_device::publishFrameNumber(&frameNumber);
        ObjectList::setCurrent(&list);
        ScreenEngine::install(&engine);
        installGameplay();
        game_bench::startRoles(server, client, 23018);
        double now = 0.0;
        for (int i = 0; i < 10; ++i) {
            ++frameNumber;
            now += kCollisionFrame;
            server->tick(now, kCollisionFrame);
            client->tick(now, kCollisionFrame);
            world.advance(kCollisionFrame);
        }
        for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
            GameController* game = static_cast<MyRootObject*>(role->root)->gameController;
            game->visibleArea[0] = -1.0e5f;
            game->visibleArea[1] = 1.0e5f;
            game->visibleArea[2] = 1.0e5f;
            game->visibleArea[3] = -1.0e5f;
        }
    }
    ~CollisionWorld() {
        client.reset();
        server.reset();
        ScreenEngine::install(previousEngine);
        ObjectList::setCurrent(previousList);
        render_device::publishFrameNumber(nullptr);
    }
    int frame(Swarm& swarm) { return swarm.frame(server.get(), client.get(), frameNumber); }
    // The first frames sweep every circle in from where it was made: not measured.
    void settle(Swarm& swarm) {
        for (int i = 0; i < 3; ++i) frame(swarm);
    }
};

void BM_CollisionAgainstListWalk(benchmark::State& state) {
    CollisionWorld world;
    const int objects = int(state.range(0)), bullets = int(state.range(1));
    Swarm ours(objects, bullets, true);
    Swarm anchor(objects, bullets, false);
    world.settle(ours);
    world.settle(anchor);
    int hitsOurs = 0, hitsAnchor = 0;
    compareInTurns(
        state, "grid", [&] { hitsOurs += world.frame(ours); }, "list_walk", [&] { hitsAnchor += world.frame(anchor); });
    // Both walks find the same hits: the counts must agree.
    state.counters["hits_per_frame"] = double(hitsOurs) / double(state.iterations());
    state.counters["hits_differ"] = double(hitsOurs != hitsAnchor);
}
BENCHMARK(BM_CollisionAgainstListWalk)->Args({1000, 200})->Args({4000, 800})->Unit(benchmark::kMillisecond);

void BM_CollisionScaling(benchmark::State& state) {
    CollisionWorld world;
    Swarm large(16000, 3200, true);
    Swarm small(4000, 800, true);
    world.settle(large);
    world.settle(small);
    compareInTurns(state, "16000_3200", [&] { world.frame(large); }, "4000_800", [&] { world.frame(small); });
}
BENCHMARK(BM_CollisionScaling)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace
