// The spawn sequences of the wave scripts.
#include "waves/WaveScript.h"

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavBezierAuto.h"
#include "enemies/NavBezierBase.h"
#include "enemies/NavGotoPoint.h"
#include "enemies/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavFollowPathObject.h"
#include "formations/NavGlueToGrid.h"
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

QovBase* registered(QovBase* object) {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role != nullptr, u"THEROLE");
    role->registerObject(object, 0);
    return object;
}

void postReplicate(QovBase* object) { postReplicatePair(object); }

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
    auto* g = create<Generator>();
    g->setup(batchCount, bForceSpawnIfEmpty, initialDelay, separationMin, separationMax);
    postReplicate(g);
    return g;
}

GeneratorEveryN* generatorEveryN(int32_t n) {
    auto* g = create<GeneratorEveryN>();
    g->setup(n);
    postReplicate(g);
    return g;
}

BezierPathObject* pathObject(int32_t style, float phaseRate, float headingOffset) {
    auto* p = create<BezierPathObject>();
    p->setup(style, phaseRate, headingOffset);
    postReplicate(p);
    return p;
}

NavBezierBase* bezierMove(float speed, bool bTimeBased) {
    auto* c = create<NavBezierBase>();
    c->setSpeed(speed, bTimeBased);
    postReplicate(c);
    return c;
}

NavGotoPoint* gotoPoint(float speed, bool bTimeBased, float x, float y, float z) {
    auto* c = create<NavGotoPoint>();
    c->setup(speed, bTimeBased, x, y, z);
    postReplicate(c);
    return c;
}

NavWait* wait(double seconds) {
    auto* c = create<NavWait>();
    c->setup(seconds);
    postReplicate(c);
    return c;
}

NavGlueToGrid* glueToGrid(Grid* g, int32_t column, int32_t row, bool bLocal) {
    auto* c = create<NavGlueToGrid>();
    c->setup(g, column, row, bLocal);
    postReplicate(c);
    return c;
}

NavFollowPathObject* followPath(BezierPathObject* path, float start, float stop, int32_t curve, float speed,
                                bool bTimeBased) {
    auto* c = create<NavFollowPathObject>();
    c->setup(path, start, stop, curve, speed, bTimeBased);
    postReplicate(c);
    return c;
}

void queue(Enemy* e, NavCommand* command) {
    if (e && e->navigator) e->navigator->addCommand(command);
}

EggShell* eggShell() {
    auto* shell = create<EggShell2>();
    shell->setup(0.8f, 0);
    postReplicate(shell);
    return shell;
}

void holdInShell(EggShell* shell, Enemy* held) {
    held->navigator->setLoopMode(2);
    shell->setHeldEnemy(held);
    auto* roam = create<NavBezierAuto>();
    roam->setup(100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
    postReplicate(roam);
    queue(held, roam);
}

} // namespace wave_script
