// The fighting special-needs chicken: its state table, its three attack kinds behind their
// table and its two forms as rows. The state entries and attacks run on every side; the
// server times the droppings, tests where the boss is and makes the roaming flights.
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"

#include <cmath>
#include <tuple>

#include "bosses/BossScript.h"
#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavWait.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletDroppings.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossSpecialNeedsArmed, BossSpecialNeeds, class_ids::BossSpecialNeedsArmed)
QOV_RUNTIME_CLASS_ID(BossSpecialNeedsPaired, BossSpecialNeedsArmed, class_ids::BossSpecialNeedsPaired)
QOV_RPC_CLASS(BossSpecialNeedsArmedRpcCreateNavigator, class_ids::BossSpecialNeedsArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossSpecialNeedsArmedRpcAttack, class_ids::BossSpecialNeedsArmedRpcAttack)

// Wave 29: alone.
const SpecialNeedsForm kSpecialNeedsArmed = {.health = 100000, .points = 75000};
// Wave 89: beside the special-forces chicken.
const SpecialNeedsForm kSpecialNeedsPaired = {.health = 125000, .points = 125000};

BossSpecialNeedsArmed::BossSpecialNeedsArmed(const SpecialNeedsForm& form) {
    initialHealth = form.health;
    points = form.points;
}

void BossSpecialNeedsArmed::rpcCreateNavigator() { BossSpecialNeedsArmedRpcCreateNavigator::call(this); }

void BossSpecialNeedsArmed::createNavigator() {
    BossSpecialNeeds::createNavigator();
    if (navigator) navigator->setFixedTarget(0.0f, boss_script::visibleHeight(), 0.0f, 0.0f, nullptr);
    playSound(display_effects::findSound(u"specialNeedsCry"), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    {
        const RoleServerScope scope;
        GameController* gc = controller();
        if (!scope.isServer && gc) gc->local_setCameraBlend(0.025f, 4.0f);
    }
    setState(1, 4.0);
}

bool BossSpecialNeedsArmed::dropsAt(const float (&area)[4], float x, float y) {
    return area[0] <= x && x < area[2] && area[3] < y && y <= area[1];
}

void BossSpecialNeedsArmed::tick(double time, double dt) {
    BossSpecialNeeds::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient || bDeleted) return;
    if ((state == 1 || state == 5) && time > nextDroppingTime) {
        float a[4];
        boss_script::visibleArea(a);
        if (dropsAt(a, position.x, position.y)) fire(0);
        nextDroppingTime = time + kDroppingGap;
    }
    if (!boss_script::queueEmpty(navigator)) return;
    if (state == 1) setState(2, 0.0);
    else if (state == 2) setState(3, 0.0);
    else if (state == 5) roam();
}

void BossSpecialNeedsArmed::netSerializeState(Packet* packet) {
    BossSpecialNeeds::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (!packet->hasError()) packet->doInt(reserved);
}

void BossSpecialNeedsArmed::fire(int32_t kind) {
    const RoleClientScope scope;
    if (!scope.isClient) BossSpecialNeedsArmedRpcAttack::call(this, position.x, position.y, kind);
}

// --- The states ---

const BossSpecialNeedsArmed::StateEntry BossSpecialNeedsArmed::kStateEntries[kStates] = {
    nullptr,                                    // 0
    &BossSpecialNeedsArmed::twoSweeps,          // 1: on to 2 when the sweeps end
    &BossSpecialNeedsArmed::swoopDown,          // 2: on to 3 when the swoop ends
    &BossSpecialNeedsArmed::ringThenDroppings,  // 3
    &BossSpecialNeedsArmed::droppingsThenRoam,  // 4
    nullptr,                                    // 5: the tick keeps it roaming
};

void BossSpecialNeedsArmed::sweepFrom(float side, float w, float h) {
    const float edge = w / 2 + kBeyondEdge * sizeFactor;
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(200.0f, false); },
        [&](NavBezierBase* path) {
            path->addPathVertex(side * edge, h / 2, 0.0f, -side * 400.0f, 0.0f, 0.0f);
            path->addPathVertex(-side * edge, -h / 8, 0.0f, -side * 400.0f, 0.0f, 0.0f);
        });
    spawnCommand(navigator, new NavWait(), [](NavWait* wait) { wait->setup(1.0); });
}

// Left to right, a second off-screen, right to left, a second off-screen.
void BossSpecialNeedsArmed::twoSweeps() {
    float a[4];
    boss_script::visibleArea(a);
    const float w = a[2] - a[0], h = a[1] - a[3];
    sweepFrom(-1.0f, w, h);
    sweepFrom(1.0f, w, h);
}

// From above the top centre, curving out to the right and below, arriving rising at an eighth
// of the height above the centre.
void BossSpecialNeedsArmed::swoopDown() {
    const float h = boss_script::visibleHeight();
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(200.0f, false); },
        [&](NavBezierBase* path) {
            path->setCurveEasing(6);
            path->addPathVertex(0.0f, h / 2 + kBeyondEdge * sizeFactor, 0.0f, 400.0f, -400.0f, 0.0f);
            path->addPathVertex(0.0f, h / 8, 0.0f, 0.0f, 400.0f, 0.0f);
        });
}

void BossSpecialNeedsArmed::ringThenDroppings() {
    fire(1);
    setState(4, 1.0);
}

void BossSpecialNeedsArmed::droppingsThenRoam() {
    fire(2);
    setState(5, 3.0);
}

void BossSpecialNeedsArmed::roam() {
    spawnCommand(
        navigator, new NavBezierAuto(),
        [](NavBezierAuto* flight) { flight->setup(100.0f, false, -0.8f, 0.8f, 0.8f, 0.0f, 100.0f); },
        [](NavBezierAuto* flight) { flight->setCurveEasing(6); });
}

// --- The attacks ---

const BossSpecialNeedsArmed::AttackKind BossSpecialNeedsArmed::kAttacks[kAttackKinds] = {
    &BossSpecialNeedsArmed::dropping,     // 0
    &BossSpecialNeedsArmed::windUp,       // 1
    &BossSpecialNeedsArmed::droppingRing, // 2
};

void BossSpecialNeedsArmed::dropping(const V3& at) {
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    if (!role || !gc) return;
    const float a = role->random.getF(kAngleTwoPi);
    spawnInLayer(gc->enemyShotLayer, new BulletDroppings(),
                 [&](BulletDroppings* d) { d->construct(at.x, at.y, at.z, a, 150.0f, 2.0f); });
    playSound(display_effects::findSound(u"droppingsSound"), at.x, at.y, at.z, 0.0f, 0.25f);
}

void BossSpecialNeedsArmed::windUp(const V3& at) {
    const RoleServerScope scope;
    if (!scope.isServer) special_chicken::windUpRing(at, 0xffff8080u, sizeFactor, 1.0);
}

void BossSpecialNeedsArmed::droppingRing(const V3& at) {
    GameController* gc = controller();
    for (int32_t i = 0; gc && i < 16; ++i) {
        const float a = kAngleTwoPi * static_cast<float>(i) / 16.0f;
        spawnInLayer(gc->enemyShotLayer, new BulletDroppings(),
                     [&](BulletDroppings* d) { d->construct(at.x, at.y, at.z, a, 100.0f, 2.0f); });
    }
    playSound(display_effects::findSound(u"droppingsSound"), at.x, at.y, at.z, 0.5f, 0.5f);
}
