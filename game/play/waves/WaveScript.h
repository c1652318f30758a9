// The shared vocabulary of the wave scripts: the visible area, the two layers, and the spawn
// sequence of every kind of object a script makes (create, register, the class's own set-up,
// the post-replicate pair), so that a script reads as the numbers and orders of its wave.
//
// A script runs inside Wave::createWave on every peer; every call below runs locally there and
// numbers its objects by the peer's own counter. So a script makes its objects in the same order
// on every peer, never tests the role, and draws shared values only through NetRandom, one draw
// per statement. Placement (a layer, a group, a generator) and the further set-up are the
// script's own steps, in the order its wave gives them.
#pragma once

#include <cstdint>

#include "controller/Spawn.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "math/V3.h"

class BarrierLed;
class BezierPathObject;
class EggShell;
class EnemyGroup;
class FormationAnchor;
class Generator;
class GeneratorEveryN;
class Grid;
class NavAttack;
class NavBezierBase;
class NavCommand;
class NavFollowPathObject;
class NavGlueToGrid;
class NavGotoPoint;
class NavOnPathObject;
class NavWait;
class QovBase;

namespace wave_script {

// The visible area as GameController::getVisibleArea gives it: the screen's integer halves
// times the view scale.
struct Area {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};
Area visibleArea();
// The same rectangle for a screen of w x h pixels at scale s (the formula, for tests and
// for scripts that compute it themselves).
Area visibleAreaFor(int32_t w, int32_t h, float s);

// a + (b - a) x t: how the scripts spread rows, columns and entry points between two values.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Shared random draws (NetRandom of the running role): a float in [0, x), an integer in
// [0, n). One draw per statement.
float drawF(float x);
int32_t drawI(int32_t n);

// The wave-object layer (enemies, anchors, generators, grids) and the path layer.
QovBase* objectLayer();
QovBase* pathLayer();

// The one step by which a script makes an object that it places itself (controller/Spawn.h's,
// with the running role required): made, numbered, set up by `construct` (the class's own
// set-up calls, in the wave's order), post-replicated.
void requireRole();
template <class T, class Construct> T* made(Construct construct) {
    requireRole();
    return spawnObject(new T(), construct);
}

// Placements.
void toObjectLayer(QovBase* object);
void toPathLayer(QovBase* object);

// An enemy without a set-up of its own: created, its class's navigator created, post-replicated.
template <class T> T* enemy() {
    return made<T>([](T* e) { e->rpcCreateNavigator(); });
}
EnemyGroup* group();
FormationAnchor* anchor();
Grid* grid();
Generator* generator(int32_t batchCount, bool bForceSpawnIfEmpty, double initialDelay, double separationMin,
                     double separationMax);
GeneratorEveryN* generatorEveryN(int32_t n);
// A barrier of the kind (0 to 4: Barrier0 to Barrier4) without a linked object, at full health
// and scale, with the bend and angle offset, post-replicated; the script places it and makes
// it secondary in its wave's order.
BarrierLed* barrier(int32_t kind, float bend, float angleOffset);
// A path object set up and post-replicated; the script adds it to the path layer and adds its
// vertices.
BezierPathObject* pathObject(int32_t style, float phaseRate, float headingOffset);

// Commands: created, given their first set-up and post-replicated; the script sends the rest
// of their set-up and then queues them.
NavBezierBase* bezierMove(float speed, bool bTimeBased);
NavGotoPoint* gotoPoint(float speed, bool bTimeBased, float x, float y, float z);
NavWait* wait(double seconds);
NavGlueToGrid* glueToGrid(Grid* grid, int32_t column, int32_t row, bool bLocal);
NavFollowPathObject* followPath(BezierPathObject* path, float start, float stop, int32_t curve, float speed,
                                bool bTimeBased);
// A hold at the offset along the path object (its influence and duration are the script's).
NavOnPathObject* onPath(BezierPathObject* path, float offset);
// One attack of the word (NavAttack), lasting `seconds`.
NavAttack* attack(int32_t word, double seconds);
// A command without set-up (the removals): registered only.
template <class T> T* bareCommand() {
    requireRole();
    return registerOnly(new T());
}
// Navigator::addCommand on the enemy's navigator.
void queue(Enemy* e, NavCommand* command);
// How a bird enters its formation: a one-second Bezier flight from `from` (leaving along
// `fromTangent`) to `to` (arriving along `toTangent`), then held on knot (column, row) of the
// grid, blending onto it over a second.
void flyOntoKnot(Enemy* e, Grid* grid, int32_t column, int32_t row, const V3& from, const V3& fromTangent, const V3& to,
                 const V3& toTangent);

// An egg shell of the waves (scale 0.8, no coin), set up and post-replicated.
EggShell* eggShell();
// The shell holds the enemy; once the shell breaks, the enemy roams the field from one random
// point to the next (its navigator drops the release point and repeats the roam).
void holdInShell(EggShell* shell, Enemy* held);

// The ring of the safe-ring waves: an anchor at the centre that keeps drifting (25 units a
// second, to targets within a tenth of the field's width and height of the middle), and a radial
// grid of `columns` x `rows` knots, row 0 on the outer radius, its knots circling by 25 units
// (a quarter turn a second), that follows the anchor and turns at 0.5 radians a second.
Grid* driftingRing(int32_t columns, int32_t rows, float inner, float outer);
// The enemy enters from the entry frame's edge opposite its knot (as the knot lies at the
// ring's build) and blends onto the knot over 4 s, staying glued to it from then on.
void glueFromOpposite(Enemy* e, Grid* ring, int32_t column, int32_t row, const float entryFrame[4]);

} // namespace wave_script
