// Streak bullets: flight, the segment hit test on the server and the clipped sprite.
#include "projectiles/BulletFast.h"

#include <cmath>

#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/RefQuadSkin.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletFast, Bullet, class_ids::BulletFast)
QOV_RPC_CLASS(BulletFastRpcConstruct, class_ids::BulletFastRpcConstruct)
QOV_RPC_CLASS(BulletFastRpcStop, class_ids::BulletFastRpcStop)

BulletFast::BulletFast() {
    bDestroyOnHit = false;
    damageKind = 0;
    hitDamage = 1;
}

void BulletFast::setSprite(const char16_t* name) {
    refSprite = findGameResource<Quad>(name);
    if (!refSprite) return;
    auto* skin = new RefQuadSkin();
    skin->setSkinFromRefQuad(refSprite);
    if (bOwnsSkin) delete pSkin;
    pSkin = skin;
    bOwnsSkin = true;
}

float BulletFast::drawnLength() const { return refSprite ? refSprite->width : kFallbackLength; }

float BulletFast::hitLength(float step) const {
    return std::fmin(travelled, std::fmax(hitLengthFraction * bulletScale * drawnLength(), step));
}

void BulletFast::construct(PlayerInfo* owner, float x, float y, float z, float angle, float s) {
    BulletFastRpcConstruct::call(this, owner, RpcPosition(V3(x, y, z)), angle, s);
}

void BulletFast::local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle, float s) {
    local_construct(owner, at.value.x, at.value.y, at.value.z, angle, s);
}

void BulletFast::local_construct(PlayerInfo* owner, float x, float y, float z, float angle, float s) {
    setPlayerOwner(owner);
    bHitsEnemies = playerInfo() != nullptr;
    speed = s;
    velocity = V3(std::cos(angle) * s, std::sin(angle) * s, 0.0f);
    scale = V3(bulletScale, bulletScale * widthFactor, bulletScale);
    placeAt(x, y, z, angle);
}

void BulletFast::stop(float distance) { BulletFastRpcStop::call(this, distance); }

void BulletFast::local_stop(float distance) {
    bStopped = true;
    stopDistance = distance;
}

void BulletFast::tick(double time, double dt) {
    const float step = speed * float(dt);
    travelled += step;
    position.x += velocity.x * float(dt);
    position.y += velocity.y * float(dt);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            // A streak that has just left the field still tests the way it flew in this frame:
            // deleted first, it would miss every bird within a step of the field's edge.
            const bool outside = !bHidden && !isInPlayField();
            if (bStopped) {
                if (outside || travelled > stopDistance + bulletScale * drawnLength()) bDeleted = true;
            } else {
                CollisionCircle* best = nullptr;
                if (CircleList* list = targetList()) {
                    const float length = hitLength(step);
                    const V3 start(position.x - length * directionVector.x, position.y - length * directionVector.y,
                                   position.z);
                    const float halfWidth = 0.5f * beamWidth * bulletScale;
                    float bestDistance = kNoStop;
                    list->walkNear(CircleBox::beam(start, direction, length, halfWidth), [&](BasicLink* e) {
                        CollisionCircle* circle = targetOf(e);
                        float d = 0.0f;
                        if (!circle || !circle->beamTest(start, direction, length, halfWidth, false, &d, nullptr))
                            return false;
                        // On equal distances the first circle of the list keeps the hit.
                        if (d < bestDistance) {
                            bestDistance = d;
                            best = circle;
                        }
                        return false;
                    });
                    if (best) {
                        stop(travelled - length + bestDistance);
                        hitAt(best, start.x + bestDistance * directionVector.x,
                              start.y + bestDistance * directionVector.y, start.z);
                    }
                }
                if (!best && outside) bDeleted = true;
            }
        }
    }
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            if (auto* skin = dynamic_cast<RefQuadSkin*>(pSkin); skin && skin->refQuad) {
                const float back = bClipBack ? drawnLength() - travelled / bulletScale : 0.0f;
                const float front = bClipFront ? (travelled - stopDistance) / bulletScale : 0.0f;
                skin->clipHorizontal(back, front);
            }
        }
    }
    GameObject::tick(time, dt);
}

void BulletFast::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    float vx = velocity.x, vy = velocity.y, stopAt = stopDistance, flown = travelled, s = speed;
    packet->doHalf(vx);
    packet->doHalf(vy);
    packet->doHalf(stopAt);
    packet->doHalf(flown);
    packet->doHalf(s);
    packet->doBool(bStopped);
    if (packet->isWriting() || packet->hasError()) return;
    // Values from a peer that are not numbers would carry the streak nowhere sensible.
    if (!std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(flown) || !std::isfinite(s) ||
        std::isnan(stopAt)) {
        packet->setError();
        return;
    }
    velocity = V3(vx, vy, 0.0f);
    stopDistance = stopAt;
    travelled = flown;
    speed = s;
}
