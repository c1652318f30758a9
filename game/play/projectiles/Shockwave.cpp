// Shockwaves.
#include "projectiles/Shockwave.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "screens/ObjectReference.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(Shockwave, GameObject, class_ids::Shockwave)
QOV_RPC_CLASS(ShockwaveRpcConstruct, class_ids::ShockwaveRpcConstruct)
QOV_RPC_CLASS(ShockwaveRpcHit, class_ids::ShockwaveRpcHit)

Shockwave::Shockwave() = default;

Shockwave::~Shockwave() { hitList.destroyChildren(); }

void Shockwave::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(maxRadius);
    packet->doInt(damageStart);
    packet->doInt(damageEnd);
    packet->doInt(damageKind);
    float rate = static_cast<float>(expansionRate);
    packet->doHalf(rate);
    if (!packet->isWriting()) expansionRate = rate;
    packet->doHalf(progress);
}

int32_t Shockwave::damageAt(float p) const {
    return static_cast<int32_t>(float(damageStart) + float(damageEnd - damageStart) * p);
}

void Shockwave::construct(PlayerInfo* player, float x, float y, float z, float radius, int32_t start, int32_t end,
                          int32_t kind, double rate) {
    ShockwaveRpcConstruct::call(this, player, RpcPosition(V3(x, y, z)), radius, start, end, kind, rate);
}

void Shockwave::local_construct(PlayerInfo* player, const RpcPosition& at, float radius, int32_t start, int32_t end,
                                int32_t kind, double rate) {
    rpcSetPlayerOwner(player);
    position = at.value;
    updateVisuals();
    maxRadius = radius;
    damageStart = start;
    damageEnd = end;
    damageKind = kind;
    expansionRate = rate;
    const RoleClientScope scope;
    GameController* gc = GameController::current();
    if (scope.isClient || !gc) return;
    for (BasicLink* e = gc->enemyCircles.firstChild; e; e = e->next) {
        if (e->bDeleted) continue;
        auto* circle = CircleList::circleOf(e);
        if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bExcluded) continue;
        if (circle->owner && circle->owner->bDormant) continue;
        hitList.addChild(new ObjectReference(circle));
    }
}

void Shockwave::tick(double, double dt) {
    const RoleClientScope scope;
    if (scope.isClient) return;
    progress += static_cast<float>(expansionRate * dt);
    if (progress >= 1.0f) {
        bDeleted = true;
        progress = 1.0f;
    }
    const float radius = maxRadius * progress;
    const int32_t amount = damageAt(progress);
    if (!playerOwner.getTarget()) return;
    for (ChildIterator it(&hitList, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        auto* node = static_cast<ObjectReference*>(it.current);
        auto* circle = static_cast<CollisionCircle*>(node->getTarget());
        if (!circle || !circle->bEnabled) continue;
        if (circle->owner && circle->owner->bDormant) continue;
        if (!circle->overlaps(position, radius)) continue;
        const V3 d(circle->position.x - position.x, circle->position.y - position.y,
                   circle->position.z - position.z);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float depth = std::max(0.0f, length - circle->radius);
        V3 point = position;
        if (length > 0.0f) {
            point.x += d.x / length * depth;
            point.y += d.y / length * depth;
            point.z += d.z / length * depth;
        }
        hit(circle, amount, point.x, point.y, point.z);
        node->bDeleted = true;
    }
}

void Shockwave::hit(CollisionCircle* circle, int32_t amount, float x, float y, float z) {
    ShockwaveRpcHit::call(this, circle, amount, RpcPosition(V3(x, y, z)));
}

void Shockwave::local_hit(CollisionCircle* circle, int32_t amount, const RpcPosition& at) {
    if (!circle || !circle->owner) return;
    const V3& p = at.value;
    const int32_t dealt = circle->owner->damage(this, amount, uint32_t(damageKind), true, p.x, p.y, p.z, circle);
    direction = std::atan2(p.y - position.y, p.x - position.x);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
    if (auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.getTarget())) countUp(owner->damageDealt, dealt);
}

Shockwave* Shockwave::create(PlayerInfo* player, float x, float y, float z, float radius, int32_t start,
                             int32_t end, int32_t kind, double rate) {
    NetRole* role = NetRole::running();
    GameController* gc = GameController::current();
    // Server code, also inside a call that runs on every side: the scope sends the creation on.
    const RoleClientScope scope;
    if (scope.isClient || !role || !player || !gc || !gc->playerShotLayer) return nullptr;
    return spawnLayered(gc->playerShotLayer, new Shockwave(),
                        [&](Shockwave* wave) { wave->construct(player, x, y, z, radius, start, end, kind, rate); });
}
