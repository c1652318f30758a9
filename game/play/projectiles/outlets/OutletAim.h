// What the outlets share when they aim: where an outlet sits in the world (its offset turned
// and placed by its ship's transform), its direction (the ship's plus its own offset), which
// enemy circles it may hit, the visible play field and the layers its effects go to.
#pragma once

#include <cstdint>

#include "math/V3.h"

class BasicLink;
class Bullet;
class CircleList;
class CollisionCircle;
class GameController;
class GameObject;
class QovBase;

namespace outlet_aim {

// The ship of the outlet's player owner, or null.
GameObject* shipOf(const Bullet& outlet);
// The outlet's muzzle in the world: the ship's transform applied to the outlet's position.
// False without a ship (p keeps its value).
bool muzzle(const Bullet& outlet, V3& p);
// The ship's direction plus the offset; the offset alone without a ship.
float aimAngle(const Bullet& outlet, float angleOffset);

// An entry of the enemy-circle list as a circle the outlets may hit: present, enabled, on
// screen this frame, its owner awake (and, when asked, not marked deleted). Null otherwise.
CollisionCircle* hittable(BasicLink* entry, bool skipDeletedOwner);
// The running game's enemy-circle list (null outside a game).
CircleList* enemyCircles();
// The running game's visible area (left, top, right, bottom), or null outside a game.
const float* visibleArea();
// Inside the visible area: left <= x < right and bottom < y <= top.
bool insideArea(const float* area, float x, float y);
// The game's controller (its layers and statistics), or null.
GameController* game();
// Counts one shot of an outlet in the wave's statistics (the server calls it per shot).
void countShot();
// Whether effects can be made here: loaded resources and the detail setting 1 or more.
bool detailedEffects();

} // namespace outlet_aim
