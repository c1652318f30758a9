// The railgun's volleys and its rate by level.
#include "weapons/WeaponMachineGun.h"

#include <algorithm>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "projectiles/BulletMachineGun.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponMachineGun, Weapon, class_ids::WeaponMachineGun)

WeaponMachineGun::WeaponMachineGun() {
    weaponType = 7;
    bHasShotCounter = true;
    soundFire = findGameResource<Sound>(u"machinegunSound");
}

void WeaponMachineGun::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    // Single-precision end values, as the interval and heat have always been computed.
    const float p = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
    autoFireInterval = double(0.145f - 0.05f * p);
    heatPerShot = 0.07f - 0.02f * p;
}

int32_t WeaponMachineGun::volley(VolleyShot* out, int32_t capacity) const {
    const int32_t level = powerLevel;
    const float s = (shotCounter % 2 != 0) ? 1.0f : -1.0f;
    int32_t count = 0;
    auto add = [&](int32_t kind, float f, float side) {
        if (count < capacity) out[count++] = VolleyShot{kind, f, side, 0.0f};
    };
    auto centre = [&](int32_t k) { add(k, 15.0f, 0.0f); };
    auto frontPlus = [&](int32_t k) { add(k, 10.0f, 10.0f + 2.0f * s); };
    auto frontMinus = [&](int32_t k) { add(k, 10.0f, -(10.0f + 2.0f * s)); };
    auto rearPlus = [&](int32_t k) { add(k, -15.0f, 18.0f + 2.0f * s); };
    auto rearMinus = [&](int32_t k) { add(k, -15.0f, -(18.0f + 2.0f * s)); };
    if (level < 0) return 0;
    switch (level) {
    case 0: centre(0); return count;
    case 1: frontPlus(0); frontMinus(0); return count;
    case 2: centre(0); rearPlus(0); rearMinus(0); return count;
    default: break;
    }
    // From level 4 one barrel more is upgraded at each level, in the order front +, front -,
    // rear +, rear -: to kind 1 at levels 4 to 7 and to kind 2 at levels 8 to 11.
    const int32_t steps = std::min(level, 11) - 3;
    int32_t kinds[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < 4; ++i) {
        if (steps > i) kinds[i] = 1;
        if (steps > i + 4) kinds[i] = 2;
    }
    if (level >= 20) centre(2);
    frontPlus(kinds[0]);
    frontMinus(kinds[1]);
    rearPlus(kinds[2]);
    rearMinus(kinds[3]);
    return count;
}

void WeaponMachineGun::local_fire(float x, float y, float z, float angle) {
    VolleyShot shots[kMaxVolley];
    const int32_t count = volley(shots, kMaxVolley);
    for (int32_t i = 0; i < count; ++i) {
        BulletFast* bullet = shots[i].kind == 2   ? static_cast<BulletFast*>(new BulletMachineGun2())
                             : shots[i].kind == 1 ? static_cast<BulletFast*>(new BulletMachineGun1())
                                                  : static_cast<BulletFast*>(new BulletMachineGun0());
        fireFastBullet(bullet, x, y, z, angle, shots[i], kSpeed);
    }
    kickShip(-8.0f, 4.0f);
    shotCounter = nextInCycle(shotCounter);
    playFireSound(soundFire, x, y, z, standardPitch(powerLevel));
    if (Bullet::effectsHere()) {
        const V3 muzzle = volleyPoint(x, y, z, angle, 10.0f, 0.0f);
        addMuzzleFlare(Bullet::makeFlicker(u"flareMy:0", muzzle.x, muzzle.y, muzzle.z, 0xFFFFFF80u, 1.0f, 12.0));
    }
}
