// The straight shots' shared flight, state and construction.
#include "projectiles/StraightShot.h"

#include "object/RoleClientScope.h"
#include "wire/Packet.h"

void StraightShot::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(speed);
    packet->doHalf(shotScale);
    packet->doRawU32(color);
}

void StraightShot::netPostReplicate() {
    Bullet::netPostReplicate();
    scale.x = scale.y = shotScale;
    updateVisuals();
}

void StraightShot::constructStraight(const RpcPosition& at, float angle, float s, float sc, uint32_t colour) {
    setPlayerOwner(nullptr);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    speed = s;
    shotScale = sc;
    color = colour;
}

void StraightShot::flyStraight(double dt) {
    position.x += directionVector.x * speed * float(dt);
    position.y += directionVector.y * speed * float(dt);
    updateVisuals();
}

bool StraightShot::hitOnTheServer(float hitMargin) {
    const RoleClientScope scope;
    if (!scope.isClient && !bDeleted) {
        if (CollisionCircle* circle = findTarget(position, hitMargin * scale.x)) hit(circle);
        if (!isInPlayField()) {
            bDeleted = true;
            return false;
        }
    }
    return true;
}
