// The level camera's point on the rail.
#include "enemies/nav/LevelCamera.h"

#include <cmath>

#include "controller/GameController.h"
#include "world/LevelView.h"

V3 levelCameraPosition(const GameController* gc) {
    if (!gc || !gc->level) return V3();
    const RailNode* a = gc->level->railNode(gc->railNode);
    if (!a) return V3();
    const RailNode* b = gc->level->railNode(gc->railNode + 1);
    if (!b) return V3(a->position.x, a->position.y, 0.0f);
    // The same walk as the rail step: from node a toward b by the distance along the segment.
    const float dx = b->position.x - a->position.x, dy = b->position.y - a->position.y,
                dz = b->position.z - a->position.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length <= 0.0f) return V3(a->position.x, a->position.y, 0.0f);
    const float s = gc->railSegmentDistance / length;
    return V3(a->position.x + dx * s, a->position.y + dy * s, 0.0f);
}

V3 levelCameraPosition() { return levelCameraPosition(GameController::current()); }
