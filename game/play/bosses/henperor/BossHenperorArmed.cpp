// The fighting emperor chicken: its state table and its three attack kinds behind their table.
// The state entries (with their shared draws: the star's angle, the taunt's words and the
// scroll's turn) and the attacks run on every side; the server orders the attacks and starts
// the cycle once the entrance is over.
#include "bosses/henperor/BossHenperorArmed.h"

#include <cmath>
#include <tuple>

#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavWait.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/GameResources.h"
#include "fx/particles/EnergyPullEffect.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletTaper.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossHenperorArmed, BossHenperor, class_ids::BossHenperorArmed)
QOV_RPC_CLASS(BossHenperorArmedRpcCreateNavigator, class_ids::BossHenperorArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossHenperorArmedRpcAttack, class_ids::BossHenperorArmedRpcAttack)

void BossHenperorArmed::rpcCreateNavigator() { BossHenperorArmedRpcCreateNavigator::call(this); }

void BossHenperorArmed::createNavigator() {
    BossHenperor::createNavigator();
    if (navigator) navigator->setFixedTarget(0.0f, -boss_script::visibleHeight(), 0.0f, 0.0f, nullptr);
    setState(1, 4.0);
}

void BossHenperorArmed::tick(double time, double dt) {
    BossHenperor::tick(time, dt);
    const RoleClientScope scope;
    // The entrance's path and wait leave the queue empty; the finished wait stays the
    // Navigator's base, so only the queue is asked.
    if (!scope.isClient && !bDeleted && state == 1 && navigator && boss_script::queueEmpty(navigator))
        setState(2, 0.0);
}

void BossHenperorArmed::netSerializeState(Packet* packet) {
    BossHenperor::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    packet->doInt(reservedCounter);
    packet->doHalf(starAngle);
}

void BossHenperorArmed::fire(int32_t kind) {
    const RoleClientScope scope;
    if (!scope.isClient) BossHenperorArmedRpcAttack::call(this, position.x, position.y, kind);
}

float BossHenperorArmed::starPoint(int32_t i) const {
    return starAngle + kAngleTwoPi * static_cast<float>(i) / static_cast<float>(kStarPoints);
}

// --- The states ---

const BossHenperorArmed::StateEntry BossHenperorArmed::kStateEntries[kStates] = {
    nullptr,                           // 0: below the screen for the first 4 s
    &BossHenperorArmed::entrance,      // 1: on to 2 when the entrance is over
    &BossHenperorArmed::forceField,    // 2
    &BossHenperorArmed::warningStar,   // 3
    &BossHenperorArmed::sweepingBeams, // 4
    &BossHenperorArmed::taunt,         // 5
};

// Straight up from one visible height below the centre to the centre, then a second's halt.
void BossHenperorArmed::entrance() {
    const float h = boss_script::visibleHeight();
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(100.0f, false); },
        [&](NavBezierBase* path) {
            path->setCurveEasing(6);
            path->addPathVertex(0.0f, -h, 0.0f, 0.0f, 200.0f, 0.0f);
            path->addPathVertex(0.0f, 0.0f, 0.0f, 0.0f, 200.0f, 0.0f);
        });
    spawnCommand(navigator, new NavWait(), [](NavWait* wait) { wait->setup(1.0); });
}

void BossHenperorArmed::forceField() {
    fire(0);
    setState(3, 6.0);
}

void BossHenperorArmed::warningStar() {
    if (NetRole* role = NetRole::running()) starAngle = role->random.getF(kAnglePi / 2);
    fire(1);
    setState(4, 2.0);
}

void BossHenperorArmed::sweepingBeams() {
    fire(2);
    setState(5, 2.0);
}

void BossHenperorArmed::taunt() {
    GameController* gc = controller();
    NetRole* role = NetRole::running();
    if (gc && role) {
        const auto words = static_cast<int32_t>(role->random.getI(3));
        gc->showPlayerSpeech(TXT_BUBBLEHENPEROR1 + words, WString(), 0.0);
        const float turn = role->random.getF(kAngleTwoPi);
        gc->setScrollAngle(turn, 0.25f);
        const RoleServerScope scope;
        if (!scope.isServer && display_effects::canShow() && gc->underEnemyLayer)
            gc->underEnemyLayer->addChild(new EnergyPullEffect(position.x, position.y, position.z, 2.0f, 0xc0ff0000u,
                                                               0xc0ff4000u, 6.0f, 1.0f, 4.0));
    }
    playSound(display_effects::findSound(u"chargeWarning1"), position.x, position.y, position.z, -0.75f, -0.75f);
    setState(2, 4.0);
}

// --- The attacks ---

const BossHenperorArmed::AttackKind BossHenperorArmed::kAttacks[kAttackKinds] = {
    &BossHenperorArmed::fieldAttack,  // 0
    &BossHenperorArmed::warningLines, // 1
    &BossHenperorArmed::sweepAttack,  // 2
};

void BossHenperorArmed::fieldAttack(const V3& at) {
    if (GameController* gc = controller())
        spawnInLayer(gc->enemyShotLayer, new BulletForceFieldElectro(),
                     [&](BulletForceFieldElectro* field) { field->construct(this, at.x, at.y, at.z, 310.0f, 0.2, 0.25); });
}

void BossHenperorArmed::warningLines(const V3& at) {
    GameController* gc = controller();
    const RoleServerScope scope;
    if (scope.isServer || !gc || !gc->underEnemyLayer || !display_effects::canShow()) return;
    auto* source = findGameResource<Quad>(u"warningBeam:0");
    if (!source) return;
    for (int32_t i = 0; i < kStarPoints; ++i) {
        auto* line = new BeamStrip(source, -0.25f);
        line->setReference(this, true);
        line->strip()->setLength(static_cast<float>(gc->playFieldWidth));
        line->strip()->getAnchorPoint(4);
        line->position = at;
        line->rotation = V3(0.0f, 0.0f, starPoint(i));
        line->setScaleXY(gc->viewScale);
        line->color = 0xffff0000u;
        line->lifetime = 2.0;
        line->updateVisuals();
        gc->underEnemyLayer->addChild(line);
    }
}

void BossHenperorArmed::sweepAttack(const V3& at) {
    GameController* gc = controller();
    for (int32_t i = 0; gc && i < kStarPoints; ++i) {
        const float a = starPoint(i);
        spawnInLayer(gc->enemyShotLayer, new BulletTaperSweepElectro(), [&](BulletTaperSweepElectro* beam) {
            beam->construct(this, at.x, at.y, at.z, a, a + kAngleTwoPi / kStarPoints, kAnglePi / 16, 0.5, 0.25);
        });
    }
}
