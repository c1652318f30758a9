// Corn cobs: drifting, bouncing, heating and popping; the navigated cob that bursts.
#include "enemies/Corn.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "effects/SparkBurst.h"
#include "enemies/nav/Navigator.h"
#include "fx/ExpandingRing.h"
#include "fx/GameResources.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "pickups/PickupSpawning.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(Corn, Enemy, class_ids::Corn)
QOV_RUNTIME_CLASS_ID(Corn2, Enemy, class_ids::Corn2)
QOV_RUNTIME_CLASS_ID(Corn2Minion, Corn2, class_ids::Corn2Minion)
QOV_RPC_CLASS(CornRpcConstruct, class_ids::CornRpcConstruct)
QOV_RPC_CLASS(CornRpcSetMotion, class_ids::CornRpcSetMotion)
QOV_RPC_CLASS(CornRpcPop, class_ids::CornRpcPop)
QOV_RPC_CLASS(Corn2RpcConstruct, class_ids::Corn2RpcConstruct)
QOV_RPC_CLASS(Corn2RpcBurst, class_ids::Corn2RpcBurst)

void Corn::releasePopcorn(Enemy* cob, float scale) {
    // Server code, also inside the death call that runs on every side: the pickups it makes
    // are sent to the clients.
    const RoleClientScope scope;
    if (scope.isClient || !NetRole::running()) return;
    for (int32_t round = 0; round < kPopcorn / 4; ++round)
        for (float x : kCircleX) {
            V3 at;
            cob->local2world(&at, x, 0.0f, 0.0f);
            pickups::spawnPopcorn(at.x, at.y, scale);
        }
}

void Corn::showPop(Enemy* cob, float ringRadius, bool withFlare) {
    const RoleServerScope scope;
    GameController* gc = cob->controller();
    if (scope.isServer || !gc || !gc->impactLayer) return;
    const V3 at = cob->position;
    // The burst insists on its sprites: without them (no data loaded) there is no flare.
    if (withFlare && findGameResource<Skin>(u"flareBig:0") && findGameResource<Skin>(u"spark:0"))
        gc->impactLayer->addChild(
            new SparkBurst(8, at.x, at.y, at.z, 40.0f, 120.0f, 0.0f, kAngleTwoPi, 0xFFFFE080u, cob->scale.x, 2.0));
    gc->impactLayer->addChild(
        new ExpandingRing(findGameResource<Skin>(u"ringC:0"), 6, at.x, at.y, at.z, 0xFFFFFFFFu, ringRadius, 0.0, 2.0));
    playSound(findGameResource<Sound>(u"explosionSmall"), at.x, at.y, at.z, 0.0f, 0.0f);
    playSound(findGameResource<Sound>(u"cornPop"), at.x, at.y, at.z, -0.1f, 0.1f);
}

Corn::Corn() : lastShooter(this) {
    pSkin = findGameResource<Quad>(u"corn:0");
    bOwnsSkin = false;
}

void Corn::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doFloat(base.x);
    packet->doFloat(base.y);
    packet->doFloat(velocity.x);
    packet->doFloat(velocity.y);
    packet->doFloat(spin);
    packet->doFloat(heat);
    packet->doHalf(heatRate);
    packet->doFloat(shake);
    QovBase* shooter = lastShooter.getTarget();
    packet->doPointer2(shooter);
    if (!packet->isWriting() && !packet->hasError()) lastShooter.setTarget(dynamic_cast<GameObject*>(shooter));
}

void Corn::construct(float x, float y, float, float speed, float angle, float s, float rate) {
    CornRpcConstruct::call(this, x, y, speed, angle, s, rate);
}

void Corn::local_construct(float x, float y, float speed, float angle, float s, float rate) {
    Enemy::createNavigator();
    local_setHealth(1000, -1);
    base = V3(x, y, 0.0f);
    position = base;
    velocity = V3(speed * std::cos(angle), speed * std::sin(angle), 0.0f);
    NetRole* role = NetRole::running();
    rotation.z = role->random.getF(kAngleTwoPi);
    spin = role->random.getF(kAnglePi / 4.0f) - kAnglePi / 8.0f;
    setScaleXY(s);
    heat = 0.0f;
    heatRate = rate;
    for (float cx : kCircleX) addCircle(cx, 0.0f, kCircleRadius);
}

void Corn::local_setMotion(float x, float y, float vx, float vy, float rotationZ, float spinRate) {
    base = V3(x, y, 0.0f);
    velocity = V3(vx, vy, 0.0f);
    rotation.z = rotationZ;
    spin = spinRate;
}

// Runs on every side, so the motion every side continues from is the one the call carries.
void Corn::sendMotion() { CornRpcSetMotion::call(this, base.x, base.y, velocity.x, velocity.y, rotation.z, spin); }

void Corn::tick(double time, double dt) {
    const float step = static_cast<float>(dt);
    base.x += velocity.x * step;
    base.y += velocity.y * step;
    rotation.z += spin * step;
    GameController* gc = controller();
    if (gc) {
        const float* area = gc->visibleArea;
        const float h = area[1] - area[3];
        if (base.y > area[3] + 0.8f * h) heat += heatRate * step;
        else if (base.y < area[3] + 0.2f * h) heat -= heatRate * step;
        heat = std::clamp(heat, 0.0f, 1.0f);
    }
    shake += 4.0f * step;
    shake -= std::floor(shake);
    const float p = shake - 0.25f;
    position = V3(base.x + 2.0f * heat * std::cos(6.0f * kAnglePi * p),
                  base.y + 2.0f * heat * std::sin(4.0f * kAnglePi * p), 0.0f);
    const auto cool = static_cast<uint32_t>(std::lround(255.0f * (1.0f - heat)));
    color = 0xFFFF0000u | cool << 8 | cool;
    const RoleClientScope scope;
    if (!scope.isClient && !bDeleted && gc) {
        const float* area = gc->visibleArea;
        bool bounced = false;
        if ((base.x < area[0] && velocity.x < 0.0f) || (base.x > area[2] && velocity.x > 0.0f)) {
            velocity.x = -velocity.x;
            bounced = true;
        }
        if ((base.y < area[3] && velocity.y < 0.0f) || (base.y > area[1] && velocity.y > 0.0f)) {
            velocity.y = -velocity.y;
            bounced = true;
        }
        if (bounced) sendMotion();
        if (heat >= 1.0f && health > 0) CornRpcPop::call(this);
    }
    Enemy::tick(time, dt);
}

void Corn::local_pop() {
    if (health <= 0 || bDeleted) return;
    auto* first = static_cast<CollisionCircle*>(collisionCircles.firstChild);
    damage(static_cast<GameObject*>(lastShooter.getTarget()), kPopDamage, 0, false, position.x, position.y, 0.0f,
           first);
}

void Corn::push(GameObject* attacker, float x, float y) {
    if (attacker) lastShooter.setTarget(attacker);
    const RoleClientScope scope;
    if (scope.isClient || !attacker || bDeleted) return;
    float nx = x - base.x, ny = y - base.y;
    const float nl = std::sqrt(nx * nx + ny * ny);
    const float dl = std::sqrt(attacker->directionVector.x * attacker->directionVector.x +
                               attacker->directionVector.y * attacker->directionVector.y);
    if (nl <= 0.0f || dl <= 0.0f) return;
    nx /= nl;
    ny /= nl;
    const float dx = attacker->directionVector.x / dl, dy = attacker->directionVector.y / dl;
    spin = std::clamp(spin + nx * dy - ny * dx, -kAnglePi, kAnglePi);
    const float along = nx * dx + ny * dy;
    velocity.x += kPush * along * nx;
    velocity.y += kPush * along * ny;
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (speed > 0.0f) {
        const float f = std::clamp(speed, kMinSpeed, kMaxSpeed) / speed;
        velocity.x *= f;
        velocity.y *= f;
    }
    sendMotion();
}

void Corn::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    if (killed) return;
    push(attacker, x, y);
    playSound(findGameResource<Sound>(u"impactFeather"), x, y, z, 0.0f, 0.0f);
}

void Corn::onHitEffect(GameObject* attacker, float x, float y, float z) {
    push(attacker, x, y);
    playSound(findGameResource<Sound>(u"impactFeather"), x, y, z, 0.0f, 0.0f);
}

void Corn::die(GameObject* killer) {
    Enemy::die(killer);
    releasePopcorn(this, scale.x);
    showPop(this, kPopRing * scale.x, false);
}

Corn2::Corn2() {
    pSkin = findGameResource<Quad>(u"corn:0");
    bOwnsSkin = false;
}

void Corn2::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(burstSize);
    packet->doHalf(burstPoint.x);
    packet->doHalf(burstPoint.y);
    packet->doDouble(clock);
    packet->doBool(bBurst);
}

void Corn2::construct(float s, float x, float y, float, float size) { Corn2RpcConstruct::call(this, s, x, y, size); }

void Corn2::local_construct(float s, float x, float y, float size) {
    Enemy::createNavigator();
    setScaleXY(s);
    burstPoint = V3(x, y, 0.0f);
    burstSize = size;
    local_setHealth(3000, -1);
    for (float cx : Corn::kCircleX) addCircle(cx, 0.0f, Corn::kCircleRadius);
}

void Corn2::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        rotation.z = navigator->getHeading();
    }
    clock += dt;
    {
        // A second after it came, the cob bursts once its commands are done.
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && !bBurst && clock >= 1.0 && navigator && navigator->isQueueEmpty())
            Corn2RpcBurst::call(this);
    }
    Enemy::tick(time, dt);
    leaveTrail(dt); // from the place just taken
}

void Corn2::leaveTrail(double dt) {
    const RoleServerScope scope;
    GameController* gc = controller();
    if (scope.isServer || bBurst || !gc || !gc->impactLayer) return;
    trailClock += dt;
    if (trailClock < kTrailInterval) return;
    trailClock -= kTrailInterval * std::floor(trailClock / kTrailInterval);
    V3 tail;
    local2world(&tail, 20.0f, 5.0f, 0.0f);
    gc->impactLayer->addChild(new DebrisEmitterParticles(findGameResource<Skin>(u"smoke:0"), 1, tail.x, tail.y,
                                                         tail.z, rotation.z + kAnglePi, 0.5f, 10.0f, 30.0f,
                                                         0.3f * scale.x, 0.6f * scale.x, 1.0));
}

void Corn2::die(GameObject* killer) {
    Enemy::die(killer);
    local_burst();
}

void Corn2::local_burst() {
    if (bBurst) return;
    bBurst = true;
    Corn::releasePopcorn(this, scale.x);
    Corn::showPop(this, 4.0f * burstSize, true);
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}

Corn2Minion::Corn2Minion() { countsTowardTotal = 0; }

void Corn2Minion::netPostReplicate() {
    Corn2::netPostReplicate();
    points = 1;
}
