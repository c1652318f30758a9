// The spawn sequences of the wave scripts.
#include "waves/WaveScript.h"

#include <cmath>

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavAttack.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRotate.h"
#include "enemies/nav/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavFollowPathObject.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "hazards/Barrier0.h"
#include "hazards/Barrier1.h"
#include "hazards/Barrier2.h"
#include "hazards/Barrier3.h"
#include "hazards/Barrier4.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "math/V3.h"
#include "net/NetRole.h"

namespace wave_script {

Area visibleArea() {
    Area a;
    GameController* gc = GameController::current();
    if (!gc) return a;
    float v[4];
    gc->getVisibleArea(v);
    a.left = v[0];
    a.top = v[1];
    a.right = v[2];
    a.bottom = v[3];
    return a;
}

Area visibleAreaFor(int32_t w, int32_t h, float s) {
    // The halves are whole numbers first, and the negation is of the whole number.
    const int32_t hw = w / 2, hh = h / 2;
    Area a;
    a.left = s * static_cast<float>(-hw);
    a.top = s * static_cast<float>(hh);
    a.right = s * static_cast<float>(hw);
    a.bottom = s * static_cast<float>(-hh);
    return a;
}

float drawF(float x) {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role != nullptr, u"THEROLE");
    return role->random.getF(x);
}

int32_t drawI(int32_t n) {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role != nullptr, u"THEROLE");
    return static_cast<int32_t>(role->random.getI(static_cast<uint32_t>(n)));
}

QovBase* objectLayer() {
    GameController* gc = GameController::current();
    return gc ? gc->waveLayerB : nullptr;
}

QovBase* pathLayer() {
    GameController* gc = GameController::current();
    return gc ? gc->waveLayerA : nullptr;
}

void requireRole() {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role != nullptr, u"THEROLE");
}

void toObjectLayer(QovBase* object) {
    if (QovBase* layer = objectLayer()) layer->rpcAddChild(object);
}

void toPathLayer(QovBase* object) {
    if (QovBase* layer = pathLayer()) layer->rpcAddChild(object);
}

EnemyGroup* group() { return enemy<EnemyGroup>(); }
FormationAnchor* anchor() { return enemy<FormationAnchor>(); }
Grid* grid() { return enemy<Grid>(); }

Generator* generator(int32_t batchCount, bool bForceSpawnIfEmpty, double initialDelay, double separationMin,
                     double separationMax) {
    return made<Generator>(
        [&](Generator* g) { g->setup(batchCount, bForceSpawnIfEmpty, initialDelay, separationMin, separationMax); });
}

GeneratorEveryN* generatorEveryN(int32_t n) {
    return made<GeneratorEveryN>([&](GeneratorEveryN* g) { g->setup(n); });
}

BezierPathObject* pathObject(int32_t style, float phaseRate, float headingOffset) {
    return made<BezierPathObject>([&](BezierPathObject* p) { p->setup(style, phaseRate, headingOffset); });
}

NavBezierBase* bezierMove(float speed, bool bTimeBased) {
    return made<NavBezierBase>([&](NavBezierBase* c) { c->setSpeed(speed, bTimeBased); });
}

NavGotoPoint* gotoPoint(float speed, bool bTimeBased, float x, float y, float z) {
    return made<NavGotoPoint>([&](NavGotoPoint* c) { c->setup(speed, bTimeBased, x, y, z); });
}

NavWait* wait(double seconds) {
    return made<NavWait>([&](NavWait* c) { c->setup(seconds); });
}

NavGlueToGrid* glueToGrid(Grid* g, int32_t column, int32_t row, bool bLocal) {
    return made<NavGlueToGrid>([&](NavGlueToGrid* c) { c->setup(g, column, row, bLocal); });
}

NavFollowPathObject* followPath(BezierPathObject* path, float start, float stop, int32_t curve, float speed,
                                bool bTimeBased) {
    return made<NavFollowPathObject>(
        [&](NavFollowPathObject* c) { c->setup(path, start, stop, curve, speed, bTimeBased); });
}

namespace {

template <class T> BarrierLed* barrierOf(float bend, float angleOffset) {
    return made<T>([&](T* b) { b->setup(nullptr, 1.0f, 1.0f, bend, angleOffset); });
}

} // namespace

BarrierLed* barrier(int32_t kind, float bend, float angleOffset) {
    switch (kind) {
    case 0: return barrierOf<Barrier0>(bend, angleOffset);
    case 1: return barrierOf<Barrier1>(bend, angleOffset);
    case 2: return barrierOf<Barrier2>(bend, angleOffset);
    case 3: return barrierOf<Barrier3>(bend, angleOffset);
    default: return barrierOf<Barrier4>(bend, angleOffset);
    }
}

NavOnPathObject* onPath(BezierPathObject* path, float offset) {
    return made<NavOnPathObject>([&](NavOnPathObject* c) { c->setup(path, offset); });
}

NavAttack* attack(int32_t word, double seconds) {
    NavAttack* a = made<NavAttack>([&](NavAttack* c) { c->setup(word); });
    a->setDuration(seconds);
    return a;
}

void queue(Enemy* e, NavCommand* command) {
    if (e && e->navigator) e->navigator->addCommand(command);
}

EggShell* eggShell() {
    return made<EggShell2>([](EggShell2* shell) { shell->setup(0.8f, 0); });
}

void holdInShell(EggShell* shell, Enemy* held) {
    held->navigator->setLoopMode(2);
    shell->setHeldEnemy(held);
    queue(held, made<NavBezierAuto>([](NavBezierAuto* roam) {
              roam->setup(100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
          }));
}

Grid* driftingRing(int32_t columns, int32_t rows, float inner, float outer) {
    FormationAnchor* centre = anchor();
    toObjectLayer(centre);
    centre->navigator->setLoopMode(2);
    centre->navigator->setTiltMode(0);
    centre->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    queue(centre, made<NavBezierAuto>([](NavBezierAuto* drift) {
              drift->setup(25.0f, false, -0.2f, 0.2f, 0.2f, -0.2f, 100.0f);
          }));

    Grid* ring = grid();
    ring->setSize(columns, rows, 600.0f, 200.0f);
    ring->setRadial(inner, outer);
    ring->setOptions(false, false);
    ring->setWaveEffect(0.0f, 25.0f, 0.0f, kAnglePi, static_cast<double>(kAnglePi / 2.0f), 1.0f, 1.0f, 1.0f, 1.0f,
                        1.0f, 1.0f, 1.0f, 1.0f);
    ring->rebuild();
    toObjectLayer(ring);
    // Held at the anchor's centre: the spin keeps the place where it starts, and a new grid
    // stands far below the field until something places it, so without this hold the ring
    // would circle that point instead, out of sight.
    ring->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, centre);

    auto* spin = made<NavRotate>([](NavRotate* turn) { turn->setup(0.5f); });
    spin->setAttachedFormation(centre);
    queue(ring, spin);
    return ring;
}

void flyOntoKnot(Enemy* e, Grid* grid, int32_t column, int32_t row, const V3& from, const V3& fromTangent, const V3& to,
                 const V3& toTangent) {
    NavBezierBase* flight = bezierMove(0.5f, true);
    flight->addPathVertex(from.x, from.y, from.z, fromTangent.x, fromTangent.y, fromTangent.z);
    flight->addPathVertex(to.x, to.y, to.z, toTangent.x, toTangent.y, toTangent.z);
    flight->setDuration(1.0);
    queue(e, flight);
    NavGlueToGrid* hold = glueToGrid(grid, column, row, false);
    hold->setInfluenceInterpolation(2, 1.0f);
    queue(e, hold);
}

void glueFromOpposite(Enemy* e, Grid* ring, int32_t column, int32_t row, const float entryFrame[4]) {
    V3 k;
    ring->getKnotPosition(&k, column, row, nullptr, true);
    const float away = std::atan2(k.y, k.x) + kAnglePi;
    const V3 entry = rayToRectEdge(0.0f, 0.0f, 0.0f, away, entryFrame);
    e->navigator->setFixedTarget(entry.x, entry.y, entry.z, kAnglePi / 2.0f, nullptr);
    NavGlueToGrid* glue = glueToGrid(ring, column, row, false);
    glue->setInfluenceInterpolation(6, 0.25f);
    queue(e, glue);
}

} // namespace wave_script
