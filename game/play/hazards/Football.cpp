// The football.
#include "hazards/Football.h"

#include <cmath>

#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/SparkBurst.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Football, Enemy, class_ids::Football)
QOV_RPC_CLASS(FootballRpcConstruct, class_ids::FootballRpcConstruct)
QOV_RPC_CLASS(FootballRpcVanish, class_ids::FootballRpcVanish)

Football::Football() : kicker(this) {
    points = 3000;
    countsTowardTotal = 0;
    if (Skin* skin = findGameResource<Skin>(u"football:0")) setSkin(skin);
}

Football::~Football() { kicker.setTarget(nullptr); }

float Football::spinFor(const V3& p, const V3& t) { return -8.0f * std::cos(std::atan2(t.y - p.y, t.x - p.x)); }

void Football::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    packet->doDouble(timeInState);
    QovBase* k = kicker.getTarget();
    packet->doPointer2(k);
    packet->doHalf(kickOffset.x);
    packet->doHalf(kickOffset.y);
    kickOffset.z = 0.0f;
    if (packet->hasError() || packet->isWriting()) return;
    kicker.setTarget(dynamic_cast<GameObject*>(k));
}

void Football::construct(GameObject* k, float x, float y, float, double delay) {
    FootballRpcConstruct::call(this, k, delay, x, y);
}

void Football::local_construct(GameObject* k, double delay, float x, float y) {
    Enemy::createNavigator();
    kicker.setTarget(k);
    kickOffset = V3(x, y, 0.0f);
    setHealth(3000, -1);
    addCircle(0.0f, 0.0f, 15.0f);
    setState(STATE_WAITING, 0.0);
    setState(STATE_KICKED, delay);
}

void Football::local_onStateChange() {
    if (state != STATE_KICKED) return;
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    if (!role || !navigator) return;
    float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (gc) gc->getVisibleArea(area);
    const float w = area[2] - area[0];
    // A kicker that is already gone here (its removal crossed the kick) kicks from the ball's
    // own place; the draw and the three commands stay, so every side numbers alike.
    V3 p = position;
    if (auto* k = dynamic_cast<GameObject*>(kicker.getTarget())) k->local2world(&p, kickOffset.x, kickOffset.y, kickOffset.z);
    const float x = role->random.getF(w);
    const V3 t(-w / 2 + x, 1.1f * area[3], 0.0f);

    spawnCommand(navigator, new NavFixedTarget(), [&](NavFixedTarget* jump) {
        jump->setTarget(p.x, p.y, 0.0f, 0.0f);
        jump->setDuration(0.001);
    });
    spawnCommand(navigator, new NavGotoPoint(), [&](NavGotoPoint* fly) { fly->setup(kSpeed, false, t.x, t.y, 0.0f); });
    spawnCommand(navigator, new NavDeleteOwner());

    const RoleServerScope scope;
    if (scope.isServer) return;
    spinRate = spinFor(p, t);
    playSound(display_effects::findSound(u"footballKick"), position.x, position.y, position.z, 0.0f, 0.25f);
}

void Football::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    rotation.z += spinRate * static_cast<float>(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && state == STATE_WAITING && !kicker.getTarget()) {
            FootballRpcVanish::call(this);
            bDeleted = true;
        }
    }
    if (!bDeleted) Enemy::tick(time, dt);
}

void Football::die(GameObject* killer) {
    Enemy::die(killer);
    pop();
}

void Football::leave() {
    Enemy::leave();
    pop();
}

void Football::pop() {
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float r = boundsRadius > 0.0f ? boundsRadius : 15.0f;
    display_effects::addEffect(new SparkBurst(5, position.x, position.y, position.z, 0.5f * r, 1.5f * r, 0.0f,
                                              kAngleTwoPi, 0xff808080u, 1.0f, 2.0));
    playGlobalSound(display_effects::findSound(u"pop"), 1.0f);
}
