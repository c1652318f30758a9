// The fighting special-forces chicken: its state table, its four attack kinds behind their
// table and its two forms as rows. The state entries and attacks run on every side (the
// state-change and attack calls); the server decides when a flight has ended and picks the
// knives' target with its own generator, so the knives are its own creations.
#include "bosses/specialforces/BossSpecialForcesArmed.h"

#include <cmath>
#include <tuple>

#include "bosses/BossScript.h"
#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletGrenade.h"
#include "projectiles/BulletRamboKnife.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossSpecialForcesArmed, BossSpecialForces, class_ids::BossSpecialForcesArmed)
QOV_RUNTIME_CLASS_ID(BossSpecialForcesPaired, BossSpecialForcesArmed, class_ids::BossSpecialForcesPaired)
QOV_RPC_CLASS(BossSpecialForcesArmedRpcCreateNavigator, class_ids::BossSpecialForcesArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossSpecialForcesArmedRpcAttack, class_ids::BossSpecialForcesArmedRpcAttack)

// Wave 19: alone.
const SpecialForcesForm kSpecialForcesArmed = {.health = 80000, .points = 50000, .knifeSpeed = 150.0f};
// Wave 89: beside the special-needs chicken, tougher and with knives twice as fast.
const SpecialForcesForm kSpecialForcesPaired = {.health = 125000, .points = 125000, .knifeSpeed = 300.0f};

BossSpecialForcesArmed::BossSpecialForcesArmed(const SpecialForcesForm& form) {
    knifeSpeed = form.knifeSpeed;
    initialHealth = form.health;
    points = form.points;
}

void BossSpecialForcesArmed::rpcCreateNavigator() { BossSpecialForcesArmedRpcCreateNavigator::call(this); }

// The entry flight is made here, in the call every side runs in the wave's order, rather than
// when state 1 is entered: the server enters a state at once but its clients only when the
// server's call arrives, after the wave has made its other objects (the paired wave makes a
// second boss), and the flight must be numbered alike on every side.
void BossSpecialForcesArmed::createNavigator() {
    BossSpecialForces::createNavigator();
    entryFlight();
    setState(1, 0.0);
}

void BossSpecialForcesArmed::tick(double time, double dt) {
    BossSpecialForces::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient || bDeleted || !boss_script::queueEmpty(navigator)) return;
    if (state == 1 || state == 5) setState(3, 0.0);
    else if (state == 2) setState(6, 0.0);
}

void BossSpecialForcesArmed::netSerializeState(Packet* packet) {
    BossSpecialForces::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
}

void BossSpecialForcesArmed::fire(int32_t kind) {
    const RoleClientScope scope;
    if (!scope.isClient) BossSpecialForcesArmedRpcAttack::call(this, position.x, position.y, kind);
}

// --- The states ---

const BossSpecialForcesArmed::StateEntry BossSpecialForcesArmed::kStateEntries[kStates] = {
    nullptr,                                    // 0
    nullptr,                                    // 1: the entry flight; on to 3 when it ends
    &BossSpecialForcesArmed::roam,              // 2: on to 6 when the flight ends
    &BossSpecialForcesArmed::ringThenGrenades,  // 3
    &BossSpecialForcesArmed::grenadesThenRoam,  // 4
    &BossSpecialForcesArmed::roam,              // 5: on to 3 when the flight ends
    &BossSpecialForcesArmed::shudderThenKnives, // 6
    &BossSpecialForcesArmed::knivesThenRoam,    // 7
};

// Straight down the centre line from one visible height above the top edge to a quarter of
// the height above the centre, easing in and out.
void BossSpecialForcesArmed::entryFlight() {
    const float h = boss_script::visibleHeight();
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(100.0f, false); },
        [&](NavBezierBase* path) {
            path->setCurveEasing(6);
            path->addPathVertex(0.0f, 1.5f * h, 0.0f, 0.0f, -100.0f, 0.0f);
            path->addPathVertex(0.0f, 0.25f * h, 0.0f, 0.0f, -100.0f, 0.0f);
        });
}

// A curve to a random point of the upper screen: x in [-0.8, 0.8) half widths, y in [0, 0.8)
// half heights (drawn when the flight starts).
void BossSpecialForcesArmed::roam() {
    spawnCommand(
        navigator, new NavBezierAuto(),
        [](NavBezierAuto* flight) { flight->setup(100.0f, false, -0.8f, 0.8f, 0.8f, 0.0f, 100.0f); },
        [](NavBezierAuto* flight) { flight->setCurveEasing(6); });
}

void BossSpecialForcesArmed::ringThenGrenades() {
    fire(0);
    setState(4, 0.7);
}

void BossSpecialForcesArmed::grenadesThenRoam() {
    fire(1);
    setState(2, 0.1);
}

void BossSpecialForcesArmed::shudderThenKnives() {
    fire(2);
    setState(7, 1.0);
}

void BossSpecialForcesArmed::knivesThenRoam() {
    fire(3);
    setState(5, 1.0);
}

// --- The attacks ---

const BossSpecialForcesArmed::AttackKind BossSpecialForcesArmed::kAttacks[kAttackKinds] = {
    &BossSpecialForcesArmed::windUp,   // 0
    &BossSpecialForcesArmed::grenades, // 1
    &BossSpecialForcesArmed::shudder,  // 2
    &BossSpecialForcesArmed::knives,   // 3
};

void BossSpecialForcesArmed::windUp(const V3& at) {
    const RoleServerScope scope;
    if (scope.isServer) return;
    special_chicken::windUpRing(at, 0xffffc000u, sizeFactor, 1.4);
    playSound(display_effects::findSound(u"specialForcesGrunt1"), at.x, at.y, at.z, 0.0f, 0.0f);
}

void BossSpecialForcesArmed::grenades(const V3& at) {
    GameController* gc = controller();
    for (int32_t i = 0; gc && i < 4; ++i)
        spawnInLayer(gc->enemyShotLayer, new BulletGrenade(),
                     [&](BulletGrenade* grenade) { grenade->construct(at.x, at.y, at.z); });
    playSound(display_effects::findSound(u"specialForcesGrunt3"), at.x, at.y, at.z, 0.0f, 0.0f);
}

void BossSpecialForcesArmed::shudder(const V3& at) {
    spawnCommand(navigator, new NavInterpolatedTarget(),
                 [](NavInterpolatedTarget* shake) { shake->setup(5.0f, 5.0f, 1.0f, 0.0f); });
    playSound(display_effects::findSound(u"specialForcesGrunt2"), at.x, at.y, at.z, 0.0f, 0.0f);
}

void BossSpecialForcesArmed::knifePoints(float x, float y, float a, float (&out)[2][2]) {
    for (int32_t k = 0; k < 2; ++k) {
        const float i = k == 0 ? -1.0f : 1.0f;
        out[k][0] = x + kKnifeSpacing * i * std::cos(a + kAnglePi / 2);
        out[k][1] = y + kKnifeSpacing * i * std::sin(a + kAnglePi / 2);
    }
}

void BossSpecialForcesArmed::knives(const V3& at) {
    {
        const RoleClientScope scope;
        GameController* gc = controller();
        // The server's own pick; a player without a ship gets no knives.
        GameObject* ship = scope.isClient ? nullptr : hazards::randomPlayerShip();
        if (ship && gc) {
            const float a = std::atan2(ship->position.y - at.y, ship->position.x - at.x);
            float points[2][2];
            knifePoints(at.x, at.y, a, points);
            for (const auto& p : points)
                spawnInLayer(gc->enemyShotLayer, new BulletRamboKnife(),
                             [&](BulletRamboKnife* knife) { knife->construct(p[0], p[1], at.z, a, knifeSpeed); });
        }
    }
    playSound(display_effects::findSound(u"knifeThrow"), at.x, at.y, at.z, 0.0f, 0.0f);
}
