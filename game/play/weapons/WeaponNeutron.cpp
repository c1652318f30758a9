// The Neutron Gun's volleys.
#include "weapons/WeaponNeutron.h"

#include <algorithm>

#include "audio/Sound.h"
#include "fx/GameResources.h"
#include "projectiles/BulletNeutron.h"
#include "weapons/VolleyFire.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponNeutron, Weapon, class_ids::WeaponNeutron)

WeaponNeutron::WeaponNeutron() {
    weaponType = 1;
    autoFireInterval = 0.35;
    heatPerShot = 0.15f;
    soundFire = findGameResource<Sound>(u"greenWeaponSound");
}

int32_t WeaponNeutron::volley(VolleyShot* out, int32_t capacity) const {
    int32_t n = 0;
    auto add = [&](int32_t kind, float forward, float side) {
        if (n < capacity) out[n++] = VolleyShot{kind, forward, side, 0.0f};
    };
    // A pair: the bullet on the minus side first.
    auto pair = [&](int32_t kind, float forward, float side) {
        add(kind, forward, -side);
        add(kind, forward, side);
    };
    if (powerLevel < 0) return 0;
    switch (std::min(powerLevel, 20)) {
    case 0: add(0, 0, 0); break;
    case 1: add(1, 0, 0); break;
    case 2: pair(0, -5, 10); break; // the only volley without a centre bullet
    case 3: add(1, 0, 0); pair(0, -5, 14); break;
    case 4: add(0, 0, 0); pair(1, -5, 14); break;
    case 5: add(1, 0, 0); pair(1, -5, 14); break;
    case 6: add(2, 0, 0); pair(1, -5, 14); break;
    case 7: add(1, 0, 0); pair(2, -5, 14); break;
    case 8: add(2, 5, 0); pair(1, -5, 14); pair(0, -10, 24); break;
    case 9: add(2, 5, 0); pair(1, -5, 14); pair(1, -10, 24); break;
    case 20: add(2, 5, 0); pair(2, -5, 14); pair(2, -10, 26); break;
    default: add(2, 5, 0); pair(2, -5, 14); pair(1, -10, 24); break; // 10 to 19
    }
    return n;
}

void WeaponNeutron::local_fire(float x, float y, float z, float angle) {
    fireVolleyTable(*this, x, y, z, angle, [](int32_t kind) -> BulletNeutron* {
        if (kind == 2) return new BulletNeutron2();
        if (kind == 1) return new BulletNeutron1();
        return new BulletNeutron();
    });
    kickShip(-16.0f, 4.0f);
    playFireSound(soundFire, x, y, z, standardPitch(powerLevel));
}
