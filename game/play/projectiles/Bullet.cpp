// Projectiles: owner, hits, shot statistics and the helpers of the server's tests.
#include "projectiles/Bullet.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Skin.h"
#include "services/GameServices.h"
#include "world/CircleList.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(Bullet, GameObject, class_ids::Bullet)
QOV_RPC_CLASS(BulletRpcHit, class_ids::BulletRpcHit)
QOV_RPC_CLASS(BulletRpcHitAt, class_ids::BulletRpcHitAt)

Bullet::Bullet() = default;

GameController* Bullet::controller() { return GameController::current(); }

PlayerInfo* Bullet::playerInfo() const { return dynamic_cast<PlayerInfo*>(playerOwner.getTarget()); }

void Bullet::setPlayerOwner(PlayerInfo* owner) {
    rpcSetPlayerOwner(owner);
    if (!bCountsAsShot || !playerInfo()) return;
    if (GameController* game = controller()) countUp(game->waveStats.shotsFired);
}

void Bullet::hit(CollisionCircle* circle) { BulletRpcHit::call(this, circle); }

void Bullet::hitAt(CollisionCircle* circle, float x, float y, float z) {
    BulletRpcHitAt::call(this, circle, RpcPosition(V3(x, y, z)));
}

// The hit call's body runs the hit at once on each side, with that side's own position: the
// position call is not sent again.
void Bullet::local_hit(CollisionCircle* circle) { local_hitAt(circle, position.x, position.y, position.z); }

void Bullet::local_hitAtCall(CollisionCircle* circle, const RpcPosition& at) {
    local_hitAt(circle, at.value.x, at.value.y, at.value.z);
}

void Bullet::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    int32_t dealt = 0;
    if (circle && circle->owner)
        dealt = circle->owner->damage(this, hitDamage, damageKind, bDamageCapped, x, y, z, circle);
    {
        const RoleClientScope scope;
        if (!scope.isClient && bDestroyOnHit) bDeleted = true;
    }
    PlayerInfo* owner = playerInfo();
    if (!owner) return;
    if (GameController* game = controller()) countUp(game->waveStats.shotsImpacted);
    countUp(owner->damageDealt, dealt);
}

CircleList* Bullet::targetList() const {
    GameController* game = controller();
    if (!game) return nullptr;
    return playerOwner.getTarget() ? &game->enemyCircles : &game->playerCircles;
}

CollisionCircle* Bullet::targetOf(BasicLink* entry) {
    if (entry->bDeleted) return nullptr;
    auto* circle = CircleList::circleOf(entry);
    if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bDeleted) return nullptr;
    if (circle->owner && (circle->owner->bDormant || circle->owner->bDeleted)) return nullptr;
    return circle;
}

CollisionCircle* Bullet::findTarget(const V3& at, float margin, bool swept) const {
    CircleList* list = targetList();
    if (!list) return nullptr;
    CollisionCircle* found = nullptr;
    list->walkNear(CircleBox::around(at, margin), [&](BasicLink* e) {
        CollisionCircle* circle = targetOf(e);
        if (!circle || !(swept ? circle->sweepTest(at, margin) : circle->overlaps(at, margin))) return false;
        found = circle;
        return true;
    });
    return found;
}

bool Bullet::isInPlayField(float margin) const {
    GameController* game = controller();
    if (!game) return true;
    const float* a = game->visibleArea;
    // An area that was never computed (no frame yet) holds everything.
    if (a[0] == 0.0f && a[1] == 0.0f && a[2] == 0.0f && a[3] == 0.0f) return true;
    const V3 c = boundsRadius > 0.0f ? boundsCentre : position;
    const float r = boundsRadius + margin;
    return c.x + r >= a[0] && c.x - r <= a[2] && c.y - r <= a[1] && c.y + r >= a[3];
}

void Bullet::placeAt(float x, float y, float z, float angle) {
    position = V3(x, y, z);
    direction = angle;
    directionVector = V3(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    updateVisuals();
}

bool Bullet::effectsHere() {
    if (!ResourceResolver::installed()) return false;
    const RoleServerScope scope;
    return !scope.isServer;
}

int32_t Bullet::detailSetting() {
    GameConfigurationRecord* config = gameServices().configuration();
    return config ? config->detailLevel : 1;
}

void Bullet::addEffect(BasicLink* effect) {
    if (!effect) return;
    GameController* game = controller();
    if (game && game->impactLayer)
        game->impactLayer->addChild(effect);
    else
        effect->destroy();
}

Skin* Bullet::findSkin(const char16_t* name) { return findGameResource<Skin>(name); }

FlickerSprite* Bullet::makeFlicker(const char16_t* skin, float x, float y, float z, uint32_t colour, float startScale,
                                   double rate) {
    Skin* sprite = findSkin(skin);
    if (!sprite) return nullptr;
    auto* flare = new FlickerSprite();
    flare->pSkin = sprite;
    flare->startIntensity = startScale;
    flare->rate = rate;
    flare->color = colour;
    flare->position = V3(x, y, z);
    flare->setScaleXY(startScale);
    flare->updateVisuals();
    return flare;
}
