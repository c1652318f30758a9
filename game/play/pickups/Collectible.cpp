// Pickups: the server's sweep and the collection on every side.
#include "pickups/Collectible.h"

#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(Collectible, GameObject, class_ids::Collectible)
QOV_RPC_CLASS(CollectibleRpcCollect, class_ids::CollectibleRpcCollect)
QOV_RPC_CLASS(CollectibleRpcSetCollector, class_ids::CollectibleRpcSetCollector)

GameController* pickupGame() { return GameController::current(); }

Collectible::Collectible() { collisionSensitivity = kReach; }

Collectible::~Collectible() { collector.setTarget(nullptr); }

void Collectible::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* who = collector.getTarget();
    packet->doPointer2(who);
    if (packet->isWriting() || packet->hasError()) return;
    // Only a player record can reserve a pickup.
    if (who && !who->isKindOf(&PlayerInfo::classRecord)) {
        packet->setError();
        return;
    }
    collector.setTarget(who);
}

float Collectible::reach() const {
    const GameController* gc = pickupGame();
    return collisionSensitivity * boundsRadius * (gc ? gc->viewScale : 1.0f);
}

PlayerInfo* Collectible::playerOf(CollisionCircle* circle) {
    if (!circle || !circle->owner) return nullptr;
    return dynamic_cast<PlayerInfo*>(circle->owner->playerOwner.getTarget());
}

CollisionCircle* Collectible::findCollector() const {
    GameController* gc = pickupGame();
    if (!gc) return nullptr;
    const QovBase* reserved = collector.getTarget();
    const float r = reach();
    CollisionCircle* found = nullptr;
    gc->playerCircles.walkNear(CircleBox::around(position, r), [&](BasicLink* e) {
        if (e->bDeleted) return false;
        auto* circle = CircleList::circleOf(e);
        if (!circle || !circle->bEnabled || !circle->bOnScreen) return false;
        if (circle->owner && circle->owner->bDormant) return false;
        if (circle->bExcluded) return false;
        if (reserved && playerOf(circle) != reserved) return false;
        if (!circle->overlaps(position, r)) return false;
        found = circle;
        return true;
    });
    return found;
}

bool Collectible::isOffScreen(const float* area) const {
    const float r = boundsRadius;
    return position.x + r < area[0] || position.x - r > area[2] || position.y - r > area[1] ||
           position.y + r < area[3];
}

void Collectible::tick(double time, double dt) {
    GameObject::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient || bDeleted) return;
    if (CollisionCircle* circle = findCollector()) rpcCollect(circle);
}

void Collectible::rpcCollect(CollisionCircle* circle) { CollectibleRpcCollect::call(this, circle); }
void Collectible::setCollector(PlayerInfo* player) { CollectibleRpcSetCollector::call(this, player); }
void Collectible::local_setCollector(PlayerInfo* player) { collector.setTarget(player); }

void Collectible::local_collect(CollisionCircle* circle) {
    // A second collect of the same pickup (two calls in flight) gives nothing twice.
    if (bDeleted) return;
    collect(circle);
}

void Collectible::collect(CollisionCircle* circle) {
    if (PlayerInfo* player = playerOf(circle))
        if (points > 0) player->addScore(points);
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}

Texture* Collectible::findSheet(const char16_t* name) { return findGameResource<Texture>(name); }

int32_t Collectible::frameCount(const Texture* sheet) { return sheet ? static_cast<int32_t>(sheet->skins.size()) : 0; }

void Collectible::showFrame(Renderable* r, Texture* sheet, int32_t frame) {
    const int32_t n = frameCount(sheet);
    if (n <= 0) return;
    if (frame < 0) frame = 0;
    if (frame >= n) frame = n - 1;
    r->setSkin(sheet->skins[static_cast<size_t>(frame)].get());
}

Stats* Collectible::stats() {
    GameController* gc = pickupGame();
    return gc ? &gc->waveStats : nullptr;
}
