// The fighting coop boss: its rounds as rows of data and its four attack kinds behind their
// table. The script and the attacks (with their shared draws) run on every side; the server
// orders the attacks.
#include "bosses/coop/BossCoopArmed.h"

#include <cmath>
#include <tuple>

#include "base/Counting.h"
#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/Corn.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavBezierWobble.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "projectiles/BulletForceField.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCoopArmed, BossCoop, class_ids::BossCoopArmed)
QOV_RPC_CLASS(BossCoopArmedRpcCreateNavigator, class_ids::BossCoopArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossCoopArmedRpcAttack, class_ids::BossCoopArmedRpcAttack)

// The cycle 1 -> 3 -> 2 -> 4 -> 1: 6 chick bursts, 4 corn pairs, 8 chicken swarms, one field.
const BossCoopArmed::Round BossCoopArmed::kRounds[kStates] = {
    {-1, 0, 0.0, 0, 0.0},   // 0: before the first attack and between the repeats
    {0, 6, 0.25, 3, 5.0},   // 1
    {1, 8, 0.25, 4, 5.0},   // 2
    {2, 4, 1.0, 2, 5.0},    // 3
    {3, 1, 0.0, 1, 6.0},    // 4
};

void BossCoopArmed::rpcCreateNavigator() { BossCoopArmedRpcCreateNavigator::call(this); }

void BossCoopArmed::createNavigator() {
    BossCoop::createNavigator();
    fullHealth = kHealth;
    setHealth(kHealth, -1);
    setState(1, kFirstAttack);
}

void BossCoopArmed::netSerializeState(Packet* packet) {
    BossCoop::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    int32_t counter = attackCounter;
    packet->doInt(counter);
    if (!packet->isWriting()) attackCounter = counter >= 0 && counter < 8 ? counter : 0;
}

// Every attack state plays its round; state 0 enters nothing.
const BossCoopArmed::StateEntry BossCoopArmed::kStateEntries[kStates] = {
    nullptr, &BossCoopArmed::playRound, &BossCoopArmed::playRound, &BossCoopArmed::playRound, &BossCoopArmed::playRound,
};

void BossCoopArmed::playRound() {
    const Round& round = kRounds[state];
    countUp(attackCounter);
    if (attackCounter < round.limit) {
        const int32_t again = state;
        setState(0, 0.0);
        setState(again, round.repeatDelay);
    } else {
        attackCounter = 0;
        setState(round.next, round.nextDelay);
    }
    const RoleClientScope scope;
    if (!scope.isClient) BossCoopArmedRpcAttack::call(this, position.x, position.y, round.kind);
}

// --- The attacks ---

const BossCoopArmed::AttackKind BossCoopArmed::kAttacks[kAttackKinds] = {
    &BossCoopArmed::chickBurst,   // 0
    &BossCoopArmed::chickenSwarm, // 1
    &BossCoopArmed::cornPair,     // 2
    &BossCoopArmed::forceField,   // 3
};

bool BossCoopArmed::aim(float x, float y, float z, V3& hatch) const {
    if (!NetRole::running()) return false;
    hatch = V3(x + spawnOffset.x, y + spawnOffset.y, z + spawnOffset.z);
    return true;
}

void BossCoopArmed::hatchingFlash(const V3& hatch, uint32_t colour) {
    if (!boss_script::showsEffects()) return;
    GameController* gc = controller();
    boss_script::showFlare(u"flareBig:0", hatch, colour, 2.0f * (gc ? gc->viewScale : 1.0f), 4.0);
    wobble = 1.0f;
    playSound(display_effects::findSound(u"spawnerSpawn"), hatch.x - spawnOffset.x, hatch.y - spawnOffset.y,
              hatch.z - spawnOffset.z, 0.0f, 0.0f);
}

void BossCoopArmed::chickBurst(const V3& p) {
    NetRole* role = NetRole::running();
    float area[4];
    boss_script::visibleArea(area);
    const float w = area[2] - area[0], h = area[1] - area[3];
    for (int32_t n = 0; n < 4; ++n) {
        const float r = role->random.getF(1.0f);
        const float a = r * 5 * kAnglePi / 4 - kAnglePi / 8;
        const V3 target(area[0] + r * w, 0.575f * h, 0.0f);
        auto* chick = spawnLayered(this, new ChickMinion(), [](ChickMinion* c) { c->rpcCreateNavigator(); });
        if (!chick) continue;
        spawnCommand(
            chick->navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(150.0f, false); },
            [&](NavBezierBase* path) {
                path->setCurveEasing(2);
                path->addPathVertex(p.x, p.y, p.z, 400.0f * std::cos(a), 400.0f * std::sin(a), 0.0f);
                path->addPathVertex(target.x, target.y, 0.0f, 0.0f, 100.0f, 0.0f);
            });
        queueUnpaired(chick->navigator, new NavDeleteOwner());
    }
    hatchingFlash(p, 0xffcda450u);
}

void BossCoopArmed::chickenSwarm(const V3& p) {
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    float area[4];
    boss_script::visibleArea(area);
    const float grown[4] = {area[0] - 50.0f, area[1] + 50.0f, area[2] + 50.0f, area[3] - 50.0f};
    for (int32_t n = 0; n < 4; ++n) {
        const float side = 2.0f * static_cast<float>(role->random.getI(2)) - 1.0f;
        const float a = side * (role->random.getF(1.0f) * 3 * kAnglePi / 8 + kAnglePi / 4) + kAnglePi / 2;
        const float b = role->random.getF(kAnglePi / 2) + kAnglePi / 4;
        const V3 exit = rayToRectEdge(0.0f, 0.0f, 0.0f, b, grown);
        auto* chicken = spawnLayered(this, new VevezevRicochetMinion(),
                                     [](VevezevRicochetMinion* c) { c->rpcCreateNavigator(); });
        if (!chicken) continue;
        const auto subSkin = static_cast<int32_t>(role->random.getI(48));
        chicken->setTorsoStyle(2, subSkin);
        chicken->setFaceStyle(3);
        chicken->setLookMode(2);
        spawnCommand(
            chicken->navigator, new NavBezierWobble(),
            [&](NavBezierWobble* path) {
                const float phase = role->random.getF(kAngleTwoPi);
                path->setup(150.0f, false, 20.0f, kAnglePi, phase, 0.25f);
            },
            [&](NavBezierWobble* path) {
                path->addPathVertex(p.x, p.y, p.z, 400.0f * std::cos(a), 400.0f * std::sin(a), 0.0f);
                path->addPathVertex(exit.x, exit.y, 0.0f, 400.0f * std::cos(b), 400.0f * std::sin(b), 0.0f);
            });
        spawnCommand(chicken->navigator, new NavDeleteOwner());
    }
    if (gc) hatchingFlash(p, boss_script::brightColour());
}

void BossCoopArmed::cornPair(const V3&) {
    NetRole* role = NetRole::running();
    float area[4];
    boss_script::visibleArea(area);
    const float w = area[2] - area[0], h = area[1] - area[3];
    for (int32_t n = 0; n < 2; ++n) {
        const float side = 2.0f * static_cast<float>(role->random.getI(2)) - 1.0f;
        const float u1 = role->random.getF(1.0f);
        const float u2 = role->random.getF(1.0f);
        const V3 start(side * 0.6f * w, -0.5f * h, 0.0f);
        const V3 target(area[0] + u1 * w, -0.25f * h + u2 * 0.75f * h, 0.0f);
        const float u3 = role->random.getF(1.0f);
        auto* cob = spawnLayered(this, new Corn2Minion(), [&](Corn2Minion* c) {
            c->construct(0.65f + 0.35f * u3, target.x, target.y, 0.0f, 30.0f + 30.0f * u3);
        });
        if (!cob) continue;
        spawnCommand(
            cob->navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(0.25f, true); },
            [&](NavBezierBase* path) {
                path->addPathVertex(start.x, start.y, 0.0f, -100.0f * side, 200.0f, 0.0f);
                path->addPathVertex(target.x, target.y, 0.0f, 0.0f, -0.5f * h, 0.0f);
            });
    }
}

void BossCoopArmed::forceField(const V3& p) {
    GameController* gc = controller();
    if (!gc) return;
    const V3 at(p.x - spawnOffset.x, p.y - spawnOffset.y + 100.0f, p.z - spawnOffset.z);
    spawnInLayer(gc->enemyShotLayer, new BulletForceFieldBlue(),
                 [&](BulletForceFieldBlue* field) { field->construct(this, at.x, at.y, at.z, 300.0f, 0.2, 0.35); });
}
