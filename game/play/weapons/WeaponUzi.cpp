// The Riddler: its rays, its outlets and its muzzle flash.
#include "weapons/WeaponUzi.h"

#include <algorithm>

#include "audio/Sound.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/outlets/OutletUzi.h"
#include "render/Skin.h"
#include "weapons/WeaponHost.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponUzi, Weapon, class_ids::WeaponUzi)

WeaponUzi::WeaponUzi() {
    weaponType = kType;
    autoFireInterval = 0.095;
    refireDelay = 0.0475;
    heatPerShot = 0.04f;
    fireSound = findGameResource<Sound>(u"uziWeaponSound");
    muzzleFlash.pSkin = findGameResource<Skin>(u"bulletUzi:1");
    muzzleFlash.position = V3(15.0f, 0.0f, 0.0f);
    muzzleFlash.bSkipVisibility = true;
    muzzleFlash.bHidden = true;
}

WeaponUzi::~WeaponUzi() = default;

int32_t WeaponUzi::raysAt(int32_t level) {
    if (level >= 20) return 9;
    return std::min(level / 2 + 2, 7);
}

float WeaponUzi::spreadAt(int32_t level) {
    const float p = std::clamp(float(level) / 10.0f, 0.0f, 1.0f);
    return 1.5707963f - 1.3744468f * p;
}

void WeaponUzi::tick(double time, double dt) {
    Weapon::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer || flashLevel.value <= 0.0f) return;
    const float v = flashLevel.value;
    muzzleFlash.bHidden = false;
    muzzleFlash.color = (muzzleFlash.color & 0x00FFFFFFu) | (uint32_t(std::min(v, 1.0f) * 255.0f) << 24);
    muzzleFlash.scale = V3(v, v, 1.0f);
    if (WeaponHost* ship = host(); ship && ship->hostObject()) muzzleFlash.setPostXform(&ship->hostObject()->xform);
    muzzleFlash.updateVisuals();
    flashLevel.tick(time, dt);
}

void WeaponUzi::render() {
    GameObject::render();
    if (flashLevel.value > 0.0f && !muzzleFlash.bHidden) muzzleFlash.render();
}

void WeaponUzi::fire() {
    Weapon::fire();
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* outlet = dynamic_cast<OutletUzi*>(c); outlet && !c->bDeleted) outlet->server_onFire();
    kickShip(-32.0f, 1.0f);
}

void WeaponUzi::local_fire(float x, float y, float z, float) {
    const RoleServerScope scope;
    if (scope.isServer) return;
    const float p = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
    playFireSound(fireSound, x, y, z, 0.5f * p - 0.5f);
    flashLevel.setValue(1.0f);
    flashLevel.setTarget(0.0f, 0.0f);
}

void WeaponUzi::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    rpcDestroyChildren();
    NetRole* role = NetRole::running();
    if (!role) return;
    const float spread = spreadAt(level);
    const int32_t n = raysAt(level);
    for (int32_t i = 0; i < n; ++i) {
        spawnInLayer(this, new OutletUzi(),
                     [&](OutletUzi* outlet) { outlet->rpcSetup(playerInfo(), 0.0f, 0.0f, 0.0f, spread); });
    }
}
