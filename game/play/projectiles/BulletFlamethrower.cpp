// Flames.
#include "projectiles/BulletFlamethrower.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "object/RoleClientScope.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletFlamethrower, Bullet, class_ids::BulletFlamethrower)
QOV_RPC_CLASS(BulletFlamethrowerRpcConstruct, class_ids::BulletFlamethrowerRpcConstruct)
QOV_RPC_CLASS(BulletFlamethrowerRpcSetDamage, class_ids::BulletFlamethrowerRpcSetDamage)

BulletFlamethrower::BulletFlamethrower() {
    bDamageCapped = true;
    damageKind = 2;
    // The flame burns many times on its way: a hit must not end it (it ends at the end of its path).
    bDestroyOnHit = false;
    bSkipVisibility = true;
}

void BulletFlamethrower::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    path.netSerializeState(packet);
}

void BulletFlamethrower::construct(PlayerInfo* player, float x, float y, float z, float angle) {
    BulletFlamethrowerRpcConstruct::call(this, player, RpcPosition(V3(x, y, z)), angle);
}

void BulletFlamethrower::local_construct(PlayerInfo* player, const RpcPosition& at, float angle) {
    setPlayerOwner(player);
    direction = angle;
    directionVector = V3(std::cos(angle), std::sin(angle), 0.0f);
    path.start = path.value = at.value;
    path.target = V3(at.value.x + kReach * std::cos(angle), at.value.y + kReach * std::sin(angle), at.value.z);
    path.progress = 0.0f;
    position = at.value;
    updateVisuals();
}

void BulletFlamethrower::setDamage(int32_t value) { BulletFlamethrowerRpcSetDamage::call(this, value); }

void BulletFlamethrower::tick(double time, double dt) {
    path.tick(time, dt);
    const float p = std::clamp(path.progress, 0.0f, 1.0f);
    const float radius = radiusAt(p);
    position = path.value;
    if (render_device::debugFlags() & 0x100) {
        pSkin = findSkin(u"debugCircle:0");
        if (pSkin && pSkin->width > 0.0f) setScaleXY(2.0f * radius / pSkin->width);
    }
    updateVisuals();
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (path.progress >= 1.0f) bDeleted = true;
    hitTimer += dt;
    if (hitTimer >= hitInterval) {
        hitTimer = 0.0;
        const int32_t burn = damageAt(p);
        if (CircleList* list = targetList()) {
            list->walkNear(CircleBox::around(position, radius), [&](BasicLink* e) {
                CollisionCircle* circle = targetOf(e);
                if (!circle || !circle->overlaps(position, radius)) return false;
                setDamage(burn);
                hit(circle);
                return false;
            });
        }
    }
    // The flame burns away the enemies' projectiles it reaches.
    GameController* game = controller();
    if (!game || !game->enemyShotLayer) return;
    for (BasicLink* e = game->enemyShotLayer->firstChild; e; e = e->next) {
        auto* shot = dynamic_cast<Renderable*>(e);
        if (!shot || shot->bDeleted) continue;
        const float dx = shot->position.x - position.x, dy = shot->position.y - position.y,
                    dz = shot->position.z - position.z;
        if (dx * dx + dy * dy + dz * dz < radius * radius) shot->bDeleted = true;
    }
}
