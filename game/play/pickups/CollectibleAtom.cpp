// Weapon atoms.
#include "pickups/CollectibleAtom.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "controller/PlayerInfo.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "persistence/Stats.h"
#include "pickups/CollectibleGift.h"
#include "player/PlayerObject.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleAtom, Collectible, class_ids::CollectibleAtom)
QOV_RPC_CLASS(CollectibleAtomRpcConstruct, class_ids::CollectibleAtomRpcConstruct)

namespace {
constexpr int32_t kBonusTopLevel = 3;
constexpr int32_t kBonusPowerUp = 5;
} // namespace

CollectibleAtom::CollectibleAtom() {
    texture = findSheet(u"atom");
    phase = effectRandom();
    showFrame(this, texture, 0);
    glow.pSkin = findGameResource<Quad>(u"circleBlur:1");
}

CollectibleAtom::~CollectibleAtom() { glow.pSkin = nullptr; }

void CollectibleAtom::netSerializeState(Packet* packet) {
    Collectible::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (!packet->isWriting()) velocity.z = 0.0f;
}

void CollectibleAtom::construct(float x, float y, float, PlayerInfo* player) {
    CollectibleAtomRpcConstruct::call(this, RpcPosition(V3(x, y, 0.0f)), player);
}

void CollectibleAtom::local_construct(const RpcPosition& at, PlayerInfo* player) {
    position = at.value;
    updateVisuals();
    // Inside this body the reservation takes effect at once on each side.
    setCollector(player);
    velocity = CollectibleGift::drift();
    if (!collector.getTarget())
        if (Stats* s = stats()) countUp(s->powerupsSpawned);
}

void CollectibleAtom::tick(double time, double dt) {
    Collectible::tick(time, dt);
    if (bDeleted) return;
    const float step = static_cast<float>(dt);
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    updateVisuals();
    CollectibleGift::removeWhenGone(this, velocity);
    const RoleServerScope scope;
    if (scope.isServer) return;
    phase = static_cast<float>(std::fmod(static_cast<double>(phase) + dt, 1.0));
    const int32_t n = frameCount(texture);
    showFrame(this, texture, n > 1 ? static_cast<int32_t>(phase * static_cast<float>(n - 1)) : 0);
    if (auto* owner = dynamic_cast<PlayerInfo*>(collector.getTarget())) {
        glow.color = owner->paintStamp;
        glow.position = position;
        glow.updateVisuals();
    }
}

void CollectibleAtom::render() {
    if (!bHidden && collector.getTarget() && glow.pSkin) glow.render();
    GameObject::render();
}

void CollectibleAtom::collect(CollisionCircle* circle) {
    Collectible::collect(circle);
    PlayerInfo* player = playerOf(circle);
    auto* ship = player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr;
    // A ship between weapons has no weapon to power up.
    if (ship && ship->weaponType >= 0) {
        const int32_t level = std::max(0, ship->getPowerLevel()) + 1;
        ship->setWeapon(ship->weaponType, level);
        player->giveBonus(kBonusPowerUp, level);
        if (level == CollectibleGift::kTopLevel) player->giveBonus(kBonusTopLevel, 0);
        playSound(findGameResource<Sound>(u"powerupWeaponSound"), position.x, position.y, position.z, 0.0f, 0.0f);
    }
    if (!collector.getTarget())
        if (Stats* s = stats()) countUp(s->powerupsCollected);
}
