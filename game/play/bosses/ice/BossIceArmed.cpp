// The fighting ice boss: its state table and its four attack kinds behind their table. The
// state entries and the attacks (with their shared draws, one per statement) run on every
// side; the server picks the attack after each move and sends the attack calls.
#include "bosses/ice/BossIceArmed.h"

#include <cmath>
#include <tuple>

#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/Generator.h"
#include "hazards/IceRock.h"
#include "hazards/Thunder.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossIceArmed, BossIce, class_ids::BossIceArmed)
QOV_RPC_CLASS(BossIceArmedRpcCreateNavigator, class_ids::BossIceArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossIceArmedRpcAttack, class_ids::BossIceArmedRpcAttack)

namespace {

// The visible width and height now.
void iceVisibleSize(float& w, float& h) {
    float area[4];
    boss_script::visibleArea(area);
    w = area[2] - area[0];
    h = area[1] - area[3];
}

// A strike along the curve, hung where `place` puts it.
template <class Place> void spawnStrike(const V3& p0, const V3& t0, const V3& p1, const V3& t1, Place place) {
    spawnInto(
        new Thunder(), [](Thunder* t) { t->rpcCreateNavigator(); },
        [&](Thunder* t) {
            t->setPath(p0, t0, p1, t1);
            place(t);
        });
}

} // namespace

BossIceArmed::BossIceArmed() {
    // The home follows the play field every side shares (the server's screen).
    GameController* gc = controller();
    const float h = gc ? static_cast<float>(gc->playFieldHeight) : 480.0f;
    home = V3(0.0f, h * 0.1f * 0.5f, 0.0f);
}

void BossIceArmed::rpcCreateNavigator() { BossIceArmedRpcCreateNavigator::call(this); }

void BossIceArmed::createNavigator() {
    BossIce::createNavigator();
    if (navigator) navigator->setFixedTarget(home.x, home.y, home.z, kAnglePi / 2, nullptr);
    setState(2, kFirstAttack);
    // The arrival's satellite is the server's reward, its kind the server's own draw.
    float w = 0.0f, h = 0.0f;
    iceVisibleSize(w, h);
    boss_script::dropSatellite(-w / 2, 0.0f);
}

void BossIceArmed::tick(double time, double dt) {
    BossIce::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient || bDeleted || state != 1 || !boss_script::queueEmpty(navigator)) return;
    static const int32_t kAfterMove[3][2] = {{5, 1}, {4, 2}, {3, 0}}; // the attack state, the next cycle
    const int32_t* next = kAfterMove[attackCycle >= 0 && attackCycle < 3 ? attackCycle : 0];
    attackCycle = next[1];
    setState(next[0], 0.0);
}

void BossIceArmed::netSerializeState(Packet* packet) {
    BossIce::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    int32_t cycle = attackCycle;
    packet->doInt(cycle);
    if (!packet->isWriting()) attackCycle = cycle >= 0 && cycle < 3 ? cycle : 0;
}

// --- The states ---

const BossIceArmed::StateEntry BossIceArmed::kStateEntries[kStates] = {
    nullptr,                       // 0: on its way home
    &BossIceArmed::move,           // 1
    &BossIceArmed::attackFan,      // 2
    &BossIceArmed::attackCurtain,  // 3
    &BossIceArmed::attackRocks,    // 4
    &BossIceArmed::attackChicks,   // 5
};

void BossIceArmed::move() {
    spawnCommand(
        navigator, new NavBezierAuto(),
        [](NavBezierAuto* flight) { flight->setup(50.0f, false, -0.5f, 0.2f, 0.0f, 0.0f, 200.0f); },
        [](NavBezierAuto* flight) { flight->setCurveEasing(6); });
}

void BossIceArmed::fire(int32_t kind, double pause) {
    setState(1, pause);
    const RoleClientScope scope;
    if (!scope.isClient) BossIceArmedRpcAttack::call(this, position.x, position.y, kind);
}

void BossIceArmed::attackFan() { fire(0, 3.0); }
void BossIceArmed::attackCurtain() { fire(1, 5.0); }
void BossIceArmed::attackRocks() { fire(2, 5.0); }
void BossIceArmed::attackChicks() { fire(3, 5.0); }

// --- The attacks ---

const BossIceArmed::AttackKind BossIceArmed::kAttacks[kAttackKinds] = {
    &BossIceArmed::thunderFan,     // 0
    &BossIceArmed::thunderCurtain, // 1
    &BossIceArmed::iceRocks,       // 2
    &BossIceArmed::frozenChicks,   // 3
};

V3 BossIceArmed::fanStart(const float (&area)[4], int32_t i, float& angle) {
    const float grown[4] = {area[0] - 50.0f, area[1] + 50.0f, area[2] + 50.0f, area[3] - 50.0f};
    const float h = area[1] - area[3];
    angle = 1.25f * kAnglePi * static_cast<float>(i) / 7.0f - kAnglePi / 8;
    return rayToRectEdge(0.0f, h / 8, 0.0f, angle, grown);
}

void BossIceArmed::thunderFan(const V3&) {
    NetRole* role = NetRole::running();
    if (!role) return;
    float area[4];
    boss_script::visibleArea(area);
    for (int32_t i = 0; i < 8; ++i) {
        float a = 0.0f;
        const V3 start = fanStart(area, i, a);
        const float jitter = role->random.getF(kAnglePi / 2) - kAnglePi / 4;
        const V3 startTangent(200.0f * std::cos(a + kAnglePi + jitter), 200.0f * std::sin(a + kAnglePi + jitter), 0.0f);
        const V3 endTangent(100.0f * std::cos(a + kAnglePi), 100.0f * std::sin(a + kAnglePi), 0.0f);
        spawnStrike(start, startTangent, home, endTangent, [this](Thunder* t) { rpcAddChild(t); });
    }
}

namespace {

// What a releasing attack starts from: the running role, the visible size and a generator
// hung on the boss that lets its enemies out one at a time, `gap` seconds apart (null without
// a role).
struct Release {
    NetRole* role = nullptr;
    float w = 0.0f, h = 0.0f;
    Generator* generator = nullptr;
};
Release release(QovBase* boss, double gap) {
    Release r;
    r.role = NetRole::running();
    if (!r.role) return r;
    iceVisibleSize(r.w, r.h);
    r.generator = spawnInto(
        new Generator(), [gap](Generator* g) { g->setup(1, false, 0.0, gap, gap); },
        [boss](Generator* g) { boss->rpcAddChild(g); });
    return r;
}

} // namespace

void BossIceArmed::thunderCurtain(const V3&) {
    const Release r = release(this, 0.25);
    if (!r.generator) return;
    NetRole* role = r.role;
    const float w = r.w, h = r.h;
    Generator* generator = r.generator;
    const float d = 0.1f * w;
    for (int32_t i = 0; i < 6; ++i) {
        const float column = -0.4f * w + 0.8f * w * static_cast<float>(i) / 5.0f;
        const float top = column + role->random.getF(2 * d) - d;
        const float bottom = column + role->random.getF(2 * d) - d;
        const V3 down(0.0f, -200.0f, 0.0f);
        spawnStrike(V3(top, 0.575f * h, 0.0f), down, V3(bottom, -0.5f * h, 0.0f), down,
                    [generator](Thunder* t) { generator->setContainedEnemy(t); });
    }
}

void BossIceArmed::iceRocks(const V3&) {
    const Release r = release(this, 0.5);
    if (!r.generator) return;
    NetRole* role = r.role;
    const float w = r.w, h = r.h;
    Generator* generator = r.generator;
    for (int32_t i = 0; i < 10; ++i) {
        const float y = role->random.getF(h / 4);
        const float heading = role->random.getF(7 * kAnglePi / 16);
        const float speed = role->random.getF(100.0f) + 200.0f;
        spawnInto(
            new BossIceRock(),
            [&](BossIceRock* rock) { rock->construct(IceRock::SIZE_LARGE, -0.6f * w, y, 0.0f, speed, heading); },
            [generator](BossIceRock* rock) { generator->setContainedEnemy(rock); });
    }
}

void BossIceArmed::frozenChicks(const V3&) {
    const Release r = release(this, 0.25);
    if (!r.generator) return;
    NetRole* role = r.role;
    const float w = r.w, h = r.h;
    Generator* generator = r.generator;
    for (int32_t i = 0; i < 20; ++i) {
        const float startY = -h / 4 + role->random.getF(h / 2);
        const float endY = -0.45f * h + role->random.getF(0.9f * h);
        ChickFrozen* chick = spawnInto(
            new ChickFrozen(), [](ChickFrozen* c) { c->rpcCreateNavigator(); },
            [generator](ChickFrozen* c) { generator->setContainedEnemy(c); });
        if (!chick) continue;
        Navigator* nav = chick->getNavigator();
        const float speed = role->random.getF(0.15f) + 0.1f;
        spawnCommand(
            nav, new NavBezierBase(), [speed](NavBezierBase* path) { path->setSpeed(speed, true); },
            [&](NavBezierBase* path) {
                path->addPathVertex(-0.55f * w, startY, 0.0f, 400.0f, 0.0f, 0.0f);
                path->addPathVertex(0.55f * w, endY, 0.0f, 400.0f, 0.0f, 0.0f);
                path->setCurveEasing(2);
            });
        queueUnpaired(nav, new NavVanish());
    }
}
