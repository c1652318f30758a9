// The fighting cave boss: its state table and its four attack kinds behind their table. The
// state entries (with their shared draws) and the attacks run on every side; the server orders
// the attacks, gives the satellite and picks the attack after each move.
#include "bosses/cave/BossCaveArmed.h"

#include <cmath>
#include <tuple>

#include "audio/SoundChannel.h"
#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/Crystal2.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletPollen.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCaveArmed, BossCave, class_ids::BossCaveArmed)
QOV_RPC_CLASS(BossCaveArmedRpcCreateNavigator, class_ids::BossCaveArmedRpcCreateNavigator)
QOV_RPC_CLASS(BossCaveArmedRpcAttack, class_ids::BossCaveArmedRpcAttack)

void BossCaveArmed::rpcCreateNavigator() { BossCaveArmedRpcCreateNavigator::call(this); }

void BossCaveArmed::createNavigator() {
    BossCave::createNavigator();
    fullHealth = kHealth;
    setHealth(kHealth, -1);
    if (navigator) navigator->setFixedTarget(0.0f, kWaitingDepth, 0.0f, 0.0f, nullptr);
    setState(1, 4.0);
}

void BossCaveArmed::tick(double time, double dt) {
    BossCave::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient || bDeleted || state != 3 || !boss_script::queueEmpty(navigator)) return;
    static const int32_t kAfterMove[3][2] = {{5, 1}, {7, 2}, {4, 0}}; // the attack state, the next counter
    const int32_t* next = kAfterMove[attackCounter >= 0 && attackCounter < 3 ? attackCounter : 0];
    attackCounter = next[1];
    setState(next[0], 0.0);
}

void BossCaveArmed::netSerializeState(Packet* packet) {
    BossCave::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    float stop = pathStop;
    packet->doHalf(stop);
    if (!packet->isWriting()) pathStop = std::isfinite(stop) ? stop : 0.5f;
}

void BossCaveArmed::fire(int32_t kind) {
    const RoleClientScope scope;
    if (!scope.isClient) BossCaveArmedRpcAttack::call(this, position.x, position.y, kind);
}

void BossCaveArmed::engineVolume(float volume) {
    if (SoundChannel* channel = engineSound.channel()) channel->setVolume(volume, 0.25);
}

void BossCaveArmed::queueMove(int32_t easing, float from, float to) {
    float area[4];
    boss_script::visibleArea(area);
    const float w = area[2] - area[0];
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* path) { path->setSpeed(100.0f, false); },
        [&](NavBezierBase* path) {
            path->setCurveEasing(easing);
            path->setCurveRange(from, to);
            path->addPathVertex(-0.75f * w, 0.0f, 0.0f, 300.0f, 300.0f, 0.0f);
            path->addPathVertex(0.75f * w, 0.0f, 0.0f, 300.0f, -300.0f, 0.0f);
        });
}

// --- The states ---

const BossCaveArmed::StateEntry BossCaveArmed::kStateEntries[kStates] = {
    nullptr,                        // 0: below the play field for the first 4 s
    &BossCaveArmed::entrance,       // 1
    &BossCaveArmed::giveSatellite,  // 2
    &BossCaveArmed::move,           // 3: on to an attack when the move has arrived
    &BossCaveArmed::pollen,         // 4
    &BossCaveArmed::warning,        // 5
    &BossCaveArmed::thrust,         // 6
    &BossCaveArmed::spray,          // 7
};

void BossCaveArmed::entrance() {
    engineVolume(1.0f);
    pathStop = 0.5f;
    queueMove(4, 0.0f, 0.5f);
    setState(2, 5.0);
}

void BossCaveArmed::giveSatellite() {
    boss_script::dropSatellite(position.x, position.y);
    setState(4, 0.5);
}

void BossCaveArmed::move() {
    const float old = pathStop;
    if (NetRole* role = NetRole::running()) pathStop = role->random.getF(0.5f) + 0.25f;
    queueMove(6, old, pathStop);
    pulseTimer = 1.0;
    pulseReversed = pathStop < old;
    engineVolume(1.0f);
}

void BossCaveArmed::pollen() {
    engineVolume(0.001f);
    fire(0);
    setState(3, 3.0);
}

void BossCaveArmed::warning() {
    engineVolume(0.001f);
    fire(2);
    setState(6, 1.0);
}

void BossCaveArmed::thrust() {
    fire(1);
    setState(3, 5.0);
}

void BossCaveArmed::spray() {
    engineVolume(0.001f);
    fire(3);
    setState(3, 6.0);
}

// --- The attacks ---

const BossCaveArmed::AttackKind BossCaveArmed::kAttacks[kAttackKinds] = {
    &BossCaveArmed::pollenSpit,    // 0
    &BossCaveArmed::crystalThrust, // 1
    &BossCaveArmed::warningLine,   // 2
    &BossCaveArmed::crystalSpray,  // 3
};

void BossCaveArmed::pollenSpit(const V3& at) {
    GameController* gc = controller();
    NetRole* role = NetRole::running();
    if (!gc || !role) return;
    for (int32_t i = 0; i < 6; ++i) {
        const float angle = role->random.getF(kAnglePi) + kAnglePi;
        const float speed = role->random.getF(200.0f) + 100.0f;
        spawnInLayer(gc->enemyShotLayer, new BulletPollen(),
                     [&](BulletPollen* grain) { grain->construct(at.x, at.y, at.z, angle, speed); });
    }
    playSound(display_effects::findSound(u"pollenSpit"), at.x, at.y, at.z, 0.0f, 0.0f);
}

void BossCaveArmed::crystalThrust(const V3& at) {
    GameController* gc = controller();
    if (!gc) return;
    const float top = static_cast<float>(gc->playFieldHeight / 2) * gc->viewScale;
    const uint32_t colour = boss_script::brightColour();
    spawnInto(
        new Crystal2(),
        [&](Crystal2* crystal) {
            crystal->setup(at.x, top, 0.0f, -kAnglePi / 2, 1.3f, colour, 0.0, 1.0, 1.0, 4.0);
        },
        [this](Crystal2* crystal) { rpcAddChild(crystal); });
    playSound(display_effects::findSound(u"crystalThrust"), at.x, at.y, at.z, 0.0f, 0.0f);
    const RoleServerScope scope;
    if (!scope.isServer) gc->local_setCameraBlend(0.1f, 1.0f);
}

void BossCaveArmed::warningLine(const V3& at) {
    GameController* gc = controller();
    const RoleServerScope scope;
    if (scope.isServer || !gc || !gc->underEnemyLayer || !display_effects::canShow()) return;
    auto* source = findGameResource<Quad>(u"warningBeam:0");
    if (!source) return;
    auto* line = new BeamStrip(source, -0.25f);
    line->setReference(this, true);
    line->strip()->setLength(static_cast<float>(gc->playFieldHeight));
    line->strip()->getAnchorPoint(4);
    line->position = at;
    line->rotation = V3(0.0f, 0.0f, -kAnglePi / 2);
    line->setScaleXY(gc->viewScale);
    line->color = 0xffff0000u;
    line->lifetime = 1.0;
    line->updateVisuals();
    gc->underEnemyLayer->addChild(line);
}

void BossCaveArmed::crystalSpray(const V3& at) {
    NetRole* role = NetRole::running();
    if (!role) return;
    const float heading = navigator ? navigator->getHeading() : 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
        const float angle = heading + 9 * kAnglePi / 8 + role->random.getF(3 * kAnglePi / 4);
        const float scale = role->random.getF(0.4f) + 0.5f;
        const double delay = role->random.getF(0.5f);
        const uint32_t colour = boss_script::brightColour();
        spawnInto(
            new Crystal2(),
            [&](Crystal2* crystal) { crystal->setup(at.x, at.y, at.z, angle, scale, colour, delay, 0.5, 10.0, 2.0); },
            [this](Crystal2* crystal) { rpcAddChild(crystal); });
    }
    playSound(display_effects::findSound(u"crystalThrust"), at.x, at.y, at.z, 0.5f, 0.5f);
}
