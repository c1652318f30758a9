// Weapon gift boxes and the drift they share with the atoms.
#include "pickups/CollectibleGift.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/Stats.h"
#include "player/PlayerObject.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleGift, Collectible, class_ids::CollectibleGift)
QOV_RPC_CLASS(CollectibleGiftRpcConstruct, class_ids::CollectibleGiftRpcConstruct)

const uint32_t CollectibleGift::kBoxColours[kWeaponTypes] = {
    0xFFC00000u, 0xFF00C000u, 0xFFE57300u, 0xFF0000FFu, 0xFFCCFFFFu, 0xFFC000C0u, 0xFF808080u,
    0xFFFFFF00u, 0xFF0080FFu, 0xFFFF00FFu, 0xFF404040u, 0xFFFF80FFu, 0xFF806000u,
};
const uint32_t CollectibleGift::kBowColours[kWeaponTypes] = {
    0xFFFF4000u, 0xFF80FF00u, 0xFFFF8000u, 0xFF0040FFu, 0xFFFFFFFFu, 0xFF800080u, 0xFF404040u,
    0xFFFFFF80u, 0xFF80C0FFu, 0xFFFF80FFu, 0xFF00FFFFu, 0xFF80FFFFu, 0xFFFFC000u,
};

namespace {
constexpr int32_t kGiftBonusTopLevel = 3;
constexpr int32_t kBonusNewWeapon = 4;
} // namespace

bool CollectibleGiftRpcConstruct::isAcceptable() const {
    const int32_t kind = std::get<0>(args);
    return kind >= 0 && kind < CollectibleGift::kWeaponTypes;
}

CollectibleGift::CollectibleGift() {
    boxTexture = findSheet(u"giftbox");
    bowTexture = findSheet(u"giftbow");
    phase = effectRandom();
    showFrame(this, boxTexture, 0);
}

CollectibleGift::~CollectibleGift() { bow.pSkin = nullptr; }

V3 CollectibleGift::drift() {
    GameController* gc = pickupGame();
    NetRole* role = NetRole::running();
    if (!gc || !role) return V3();
    const float a = gc->scrollAngle.target + kAnglePi;
    const float s = role->random.getF(50.0f) + 50.0f;
    return V3(s * std::cos(a), s * std::sin(a), 0.0f);
}

void CollectibleGift::removeWhenGone(Collectible* pickup, const V3& v) {
    const RoleClientScope scope;
    GameController* gc = pickupGame();
    if (scope.isClient || !gc) return;
    const float* a = gc->visibleArea;
    const V3& p = pickup->position;
    if (pickup->isOffScreen(a) && ((p.x > a[2] && v.x >= 0.0f) || (p.x < a[0] && v.x <= 0.0f) ||
                                   (p.y > a[1] && v.y >= 0.0f) || (p.y < a[3] && v.y <= 0.0f)))
        pickup->bDeleted = true;
}

void CollectibleGift::netSerializeState(Packet* packet) {
    Collectible::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(kind);
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (packet->isWriting()) return;
    velocity.z = 0.0f;
    if (kind < 0 || kind >= kWeaponTypes) packet->setError();
}

void CollectibleGift::netPostReplicate() {
    Collectible::netPostReplicate();
    if (kind < 0 || kind >= kWeaponTypes) QOV_ERROR(u"Unknown type.");
    color = kBoxColours[kind];
    bow.color = kBowColours[kind];
}

void CollectibleGift::construct(int32_t k, float x, float y, float) {
    CollectibleGiftRpcConstruct::call(this, k, RpcPosition(V3(x, y, 0.0f)));
}

void CollectibleGift::local_construct(int32_t k, const RpcPosition& at) {
    kind = k;
    position = at.value;
    updateVisuals();
    velocity = drift();
    if (Stats* s = stats()) countUp(s->powerupsSpawned);
}

void CollectibleGift::tick(double time, double dt) {
    Collectible::tick(time, dt);
    if (bDeleted) return;
    const float step = static_cast<float>(dt);
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    updateVisuals();
    removeWhenGone(this, velocity);
    const RoleServerScope scope;
    if (scope.isServer) return;
    phase = static_cast<float>(std::fmod(static_cast<double>(phase) + dt, 1.0));
    const int32_t n = frameCount(boxTexture);
    const int32_t frame = n > 1 ? static_cast<int32_t>(phase * static_cast<float>(n - 1)) : 0;
    showFrame(this, boxTexture, frame);
    showFrame(&bow, bowTexture, frame);
    bow.position = position;
    bow.rotation = rotation;
    bow.scale = scale;
    bow.updateVisuals();
}

void CollectibleGift::render() {
    GameObject::render();
    if (!bHidden && bow.pSkin) bow.render();
}

void CollectibleGift::collect(CollisionCircle* circle) {
    Collectible::collect(circle);
    PlayerInfo* player = playerOf(circle);
    auto* ship = player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr;
    if (ship) {
        int32_t level = std::max(0, ship->getPowerLevel());
        if (kind == ship->weaponType) {
            level += 1;
            if (level == kTopLevel) player->giveBonus(kGiftBonusTopLevel, 0);
        }
        ship->setWeapon(kind, level);
        player->giveBonus(kBonusNewWeapon, kind);
        playSound(findGameResource<Sound>(u"switchWeaponSound"), position.x, position.y, position.z, 0.0f, 0.0f);
    }
    if (Stats* s = stats()) countUp(s->powerupsCollected);
}
