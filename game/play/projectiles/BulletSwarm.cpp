// The Photon Swarm's missiles.
#include "projectiles/BulletSwarm.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "effects/EffectRandom.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"
#include "world/TrailSkin.h"

QOV_RUNTIME_CLASS_ID(BulletSwarm, Bullet, class_ids::BulletSwarm)
QOV_RUNTIME_CLASS_ID(BulletSwarm0, BulletSwarm, class_ids::BulletSwarm0)
QOV_RUNTIME_CLASS_ID(BulletSwarm1, BulletSwarm, class_ids::BulletSwarm1)
QOV_RPC_CLASS(BulletSwarmRpcConstruct, class_ids::BulletSwarmRpcConstruct)
QOV_RPC_CLASS(BulletSwarmRpcAddPathVertex, class_ids::BulletSwarmRpcAddPathVertex)
QOV_RPC_CLASS(BulletSwarmRpcStop, class_ids::BulletSwarmRpcStop)

namespace {

// Rotates (x, y) about z by the angle.
V3 turned(float x, float y, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return V3(x * c - y * s, x * s + y * c, 0.0f);
}

} // namespace

BulletSwarm::BulletSwarm() {
    damageKind = 8;
    bDestroyOnHit = false;
    const int32_t detail = detailSetting();
    trail_ = new TrailSkin(detail != 0 ? 8 : 4);
    trail_->path = &path;
    trail_->widthScale = trailWidth;
    if (detail > 0) trail_->startRamp = 1.0f;
    trailView_.pSkin = trail_;
    trailView_.bOwnsSkin = false;
}

BulletSwarm::~BulletSwarm() {
    trailView_.pSkin = nullptr;
    delete trail_;
}

BulletSwarm0::BulletSwarm0() {
    hitDamage = 100;
    setLooks(u"bulletSwarm:0", u"flareMy:2");
}

BulletSwarm1::BulletSwarm1() {
    hitDamage = 150;
    setLooks(u"bulletSwarm:1", u"flareMy:1");
}

void BulletSwarm::setLooks(const char16_t* trailSprite, const char16_t* flareSprite) {
    if (auto* sprite = findGameResource<Quad>(trailSprite)) trail_->setTexture(sprite);
    flare.pSkin = findSkin(flareSprite);
    flareName_ = flareSprite;
}

float BulletSwarm::trailLength() const {
    return trail_ && trail_->spriteWidth > 0.0f ? trail_->spriteWidth : kFallbackTrailLength;
}

void BulletSwarm::construct(PlayerInfo* owner, float x, float y, float z, float angle, float missileSpeed) {
    BulletSwarmRpcConstruct::call(this, owner, RpcPosition(V3(x, y, z)), angle, missileSpeed);
}

void BulletSwarm::local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle, float missileSpeed) {
    local_construct(owner, at.value.x, at.value.y, angle, missileSpeed);
}

void BulletSwarm::local_construct(PlayerInfo* owner, float x, float y, float angle, float missileSpeed) {
    setPlayerOwner(owner);
    bHitsEnemies = playerOwner.getTarget() != nullptr;
    origin = V3(x, y, 0.0f);
    direction = angle;
    directionVector = V3(std::cos(angle), std::sin(angle), 0.0f);
    speed = missileSpeed;
}

void BulletSwarm::addPathVertex(float x, float y, float tx, float ty) {
    BulletSwarmRpcAddPathVertex::call(this, x, y, tx, ty);
}

void BulletSwarm::local_addPathVertex(float x, float y, float tx, float ty) {
    // A peer's path is bounded like every list it sends: the weapon makes four vertices.
    if (path.segments.size() >= size_t(BezierPath::kMaxWireSegments)) return;
    const V3 p = turned(x, y, direction);
    const V3 t = turned(tx, ty, direction);
    path.addVertex(origin.x + p.x, origin.y + p.y, 0.0f, t.x, t.y, 0.0f);
}

void BulletSwarm::stop(float distance) { BulletSwarmRpcStop::call(this, distance); }

void BulletSwarm::local_stop(float distance) {
    stopDistance = distance;
    bStopped = true;
    flare.bHidden = true;
}

void BulletSwarm::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || !flareName_) return;
    addEffect(makeFlicker(flareName_, x, y, z, 0xffffffffu, 1.0f, 4.0));
}

void BulletSwarm::tick(double time, double dt) {
    // Nothing to follow before the weapon's vertices have come (a late joiner's first frame).
    if (path.isEmpty()) {
        GameObject::tick(time, dt);
        return;
    }
    const float lt = trailLength();
    travelled += speed * float(dt);
    const float d = travelled;
    const float head = std::min(d, stopDistance);
    const float tail = std::min(std::max(d - lt, 0.0f), head);
    V3 h, t;
    path.evaluate(&h, head, nullptr, true, true);
    path.evaluate(&t, tail, nullptr, true, true);
    if (effectsHere()) {
        trail_->buildAlongPath(d - lt, d, 0.0f, head);
        if (!bStopped) {
            const float f = std::clamp(d - 10.0f, tail, head);
            V3 at;
            path.evaluate(&at, f, nullptr, true, true);
            flare.position = at;
            const float s = 0.75f + 0.25f * effectRandom();
            flare.scale = V3(s, s, 1.0f);
            flare.updateVisuals();
        }
    }
    position = t;
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            GameController* game = controller();
            const float* area = game ? game->visibleArea : nullptr;
            const bool outside = area && !(t.x >= area[0] && t.x < area[2] && t.y > area[3] && t.y <= area[1]);
            if (travelled > path.getLength() && outside) bDeleted = true;
            else if (bStopped && travelled > stopDistance + lt) bDeleted = true;
            else if (!bStopped) testHits(head, lt);
        }
    }
    GameObject::tick(time, dt);
}

void BulletSwarm::testHits(float head, float lt) {
    CircleList* list = targetList();
    if (!list) return;
    const float s = std::clamp(travelled - hitWindow * lt, 0.0f, head);
    V3 from, to;
    path.evaluate(&from, s, nullptr, true, true);
    path.evaluate(&to, head, nullptr, true, true);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length (a trail without a sprite, the first instant) tests nothing:
    // the hit fraction below would divide by it.
    if (!(length > 0.0f)) return;
    const float angle = std::atan2(dy, dx);
    CollisionCircle* best = nullptr;
    float bestDistance = 99999.0f;
    list->walkNear(CircleBox::beam(from, angle, length, 0.0f), [&](BasicLink* e) {
        CollisionCircle* circle = targetOf(e);
        if (!circle) return false;
        float distance = 0.0f;
        if (circle->beamTest(from, angle, length, 0.0f, false, &distance, nullptr) && distance < bestDistance) {
            best = circle;
            bestDistance = distance;
        }
        return false;
    });
    if (!best) return;
    const float t = bestDistance / length;
    const float stopAt = s + (head - s) * t;
    stop(stopAt);
    V3 p;
    path.evaluate(&p, stopAt, nullptr, false, true);
    hitAt(best, p.x, p.y, 0.0f);
}

void BulletSwarm::render() {
    GameObject::render();
    trailView_.render();
    if (detailSetting() >= 1 && !flare.bHidden && flare.pSkin) flare.render();
}

void BulletSwarm::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    path.netSerializeState(packet);
    packet->doBool(bStopped);
    packet->doHalf(stopDistance);
    packet->doHalf(travelled);
    packet->doHalf(origin.x);
    packet->doHalf(origin.y);
    packet->doHalf(speed);
    origin.z = 0.0f;
    if (packet->isWriting() || packet->hasError()) return;
    for (float* v : {&stopDistance, &travelled, &origin.x, &origin.y, &speed})
        if (!std::isfinite(*v)) *v = 0.0f;
    flare.bHidden = bStopped;
}
