// Aiming helpers of the outlets.
#include "projectiles/outlets/OutletAim.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "persistence/GameConfigurationRecord.h"
#include "projectiles/Bullet.h"
#include "services/GameServices.h"
#include "wire/ResourceResolver.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/GameView.h"

namespace outlet_aim {

GameObject* shipOf(const Bullet& outlet) {
    PlayerInfo* info = outlet.playerInfo();
    return info ? dynamic_cast<GameObject*>(info->getShip()) : nullptr;
}

bool muzzle(const Bullet& outlet, V3& p) {
    GameObject* ship = shipOf(outlet);
    if (!ship) return false;
    ship->local2world(&p, outlet.position.x, outlet.position.y, outlet.position.z);
    return true;
}

float aimAngle(const Bullet& outlet, float angleOffset) {
    GameObject* ship = shipOf(outlet);
    return (ship ? ship->direction : 0.0f) + angleOffset;
}

CollisionCircle* hittable(BasicLink* entry, bool skipDeletedOwner) {
    if (!entry || entry->bDeleted) return nullptr;
    CollisionCircle* circle = CircleList::circleOf(entry);
    if (!circle || circle->bDeleted || !circle->bEnabled || !circle->bOnScreen) return nullptr;
    if (circle->owner && circle->owner->bDormant) return nullptr;
    if (skipDeletedOwner && circle->owner && circle->owner->bDeleted) return nullptr;
    return circle;
}

CircleList* enemyCircles() {
    GameView* view = GameView::current();
    return view ? view->enemyCircleList() : nullptr;
}

const float* visibleArea() {
    GameView* view = GameView::current();
    return view ? view->getVisibleAreaNow() : nullptr;
}

bool insideArea(const float* a, float x, float y) { return a[0] <= x && x < a[2] && a[3] < y && y <= a[1]; }

GameController* game() {
    MyRootObject* root = MyRootObject::running();
    return root ? root->gameController.get() : nullptr;
}

void countShot() {
    if (GameController* g = game()) countUp(g->waveStats.shotsFired);
}

bool detailedEffects() {
    if (!ResourceResolver::installed()) return false;
    GameConfigurationRecord* config = gameServices().configuration();
    return !config || config->detailLevel >= 1;
}

} // namespace outlet_aim
