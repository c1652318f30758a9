// One step of a bullet that flies straight at a constant speed and hits at its new position
// (neutron bullets, forks): it moves on every side; the server sends the hit on the first
// target circle within the margin, or else removes the bullet once it has left the screen.
#pragma once

#include "object/RoleClientScope.h"
#include "projectiles/Bullet.h"

inline void flyStraight(Bullet& bullet, float speed, float margin, double dt) {
    bullet.position.x += bullet.directionVector.x * speed * float(dt);
    bullet.position.y += bullet.directionVector.y * speed * float(dt);
    bullet.updateVisuals();
    const RoleClientScope scope;
    if (scope.isClient || bullet.bDeleted) return;
    if (CollisionCircle* circle = bullet.findTarget(bullet.position, margin, false))
        bullet.hit(circle);
    else if (!bullet.bHidden && !bullet.isInPlayField())
        bullet.bDeleted = true;
}
