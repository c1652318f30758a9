// The chaingun's volleys.
#include "weapons/WeaponGatling.h"

#include <algorithm>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "projectiles/BulletGatling.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponGatling, Weapon, class_ids::WeaponGatling)

WeaponGatling::WeaponGatling() {
    weaponType = 3;
    autoFireInterval = 0.095;
    heatPerShot = 0.05f;
    bHasShotCounter = true;
    soundFire = findGameResource<Sound>(u"gatlingSound");
}

int32_t WeaponGatling::volley(VolleyShot* out, int32_t capacity) const {
    const int32_t level = powerLevel;
    const int32_t n = shotCounter;
    // Even volleys a = -1, odd +1; the centre sways +2, 0, -2, 0 across over four volleys.
    const float a = (n % 2 != 0) ? 1.0f : -1.0f;
    const int32_t m = ((n % 4) + 4) % 4;
    const float sway = m == 3 ? 0.0f : float(m - 1);
    int32_t count = 0;
    auto add = [&](int32_t kind, float f, float s) {
        if (count < capacity) out[count++] = VolleyShot{kind, f, s, 0.0f};
    };
    auto frontPlus = [&](int32_t k) { add(k, 10.0f, 10.0f + 2.0f * a); };
    auto frontMinus = [&](int32_t k) { add(k, 10.0f, -(10.0f + 2.0f * a)); };
    auto rearPlus = [&](int32_t k) { add(k, -15.0f, 18.0f + 2.0f * a); };
    auto rearMinus = [&](int32_t k) { add(k, -15.0f, -(18.0f + 2.0f * a)); };
    auto centre = [&](int32_t k) { add(k, 10.0f, -2.0f * sway); };
    if (level < 0) return 0;
    switch (level) {
    case 0: add(0, 10.0f, -10.0f * a); return count;
    case 1: frontPlus(0); frontMinus(0); return count;
    case 2: centre(0); frontPlus(0); frontMinus(0); return count;
    default: break;
    }
    // From level 4 one barrel more is upgraded at each level, in the order front +, front -,
    // rear +, rear -: to kind 1 at levels 4 to 7 and to kind 2 at 8 to 10.
    int32_t kinds[4] = {0, 0, 0, 0};
    const int32_t steps = std::min(level, 10) - 3;
    for (int32_t i = 0; i < 4; ++i) {
        if (steps > i) kinds[i] = 1;
        if (steps > i + 4) kinds[i] = 2;
    }
    if (level >= 10) kinds[0] = kinds[1] = kinds[2] = kinds[3] = 2;
    frontPlus(kinds[0]);
    frontMinus(kinds[1]);
    rearPlus(kinds[2]);
    rearMinus(kinds[3]);
    if (level >= 20) centre(2);
    return count;
}

void WeaponGatling::local_fire(float x, float y, float z, float angle) {
    VolleyShot shots[kMaxVolley];
    const int32_t count = volley(shots, kMaxVolley);
    for (int32_t i = 0; i < count; ++i) {
        BulletFast* bullet = shots[i].kind == 2   ? static_cast<BulletFast*>(new BulletGatling2())
                             : shots[i].kind == 1 ? static_cast<BulletFast*>(new BulletGatling1())
                                                  : static_cast<BulletFast*>(new BulletGatling());
        fireFastBullet(bullet, x, y, z, angle, shots[i], kSpeed);
    }
    kickShip(-8.0f, 4.0f);
    shotCounter = nextInCycle(shotCounter);
    const float p = std::clamp(float(powerLevel) / 5.0f, 0.0f, 1.0f);
    playFireSound(soundFire, x, y, z, 0.5f * p);
    if (Bullet::effectsHere()) addMuzzleFlare(FlickerSprite::FlickerSpriteFlare(x, y, z, 0xFF0080FFu, 2.0f, 12.0));
}
