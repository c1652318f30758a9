// The Hypergun's swaying volleys and its rate by level.
#include "weapons/WeaponHyperGun.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "effects/FlickerSprite.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "projectiles/BulletHyperGun.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponHyperGun, Weapon, class_ids::WeaponHyperGun)

namespace {

constexpr float kSwayAmplitude = 0.05f;

} // namespace

WeaponHyperGun::WeaponHyperGun() {
    weaponType = 10;
    bHasShotCounter = true;
    soundFire = findGameResource<Sound>(u"hypergunWeaponSound");
}

void WeaponHyperGun::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    const float p = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
    autoFireInterval = double(0.195f - 0.05f * p);
    heatPerShot = 0.095f - 0.02f * p;
    if (powerLevel >= 20) {
        autoFireInterval = 0.095;
        heatPerShot = 0.06f;
    }
}

void WeaponHyperGun::sways(int32_t shotCounter, float& a, float& b, float& c) {
    const float q = float(((shotCounter % 32) + 32) % 32) / 32.0f;
    a = kSwayAmplitude * std::sin(8.0f * kAnglePi * q);
    b = kSwayAmplitude * std::sin(4.0f * kAnglePi * q);
    c = kSwayAmplitude * std::sin(2.0f * kAnglePi * q);
}

int32_t WeaponHyperGun::volley(VolleyShot* out, int32_t capacity) const {
    const int32_t level = powerLevel;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    sways(shotCounter, a, b, c);
    int32_t count = 0;
    auto add = [&](int32_t kind, float f, float side, float angle) {
        if (count < capacity) out[count++] = VolleyShot{kind, f, side, angle};
    };
    auto centre = [&]() { add(1, 15.0f, 0.0f, 0.0f); };
    auto inner = [&](int32_t k) {
        add(k, 10.0f, 10.0f, a);
        add(k, 10.0f, -10.0f, -a);
    };
    auto middle = [&](int32_t k) {
        add(k, -15.0f, 18.0f, b);
        add(k, -15.0f, -18.0f, -b);
    };
    auto outer = [&](int32_t k) {
        add(k, -21.0f, 26.0f, c);
        add(k, -21.0f, -26.0f, -c);
    };
    if (level < 0) return 0;
    switch (std::min(level, 10)) {
    case 0: centre(); break;
    case 1: inner(0); break;
    case 2: centre(); inner(0); break;
    case 3: centre(); inner(1); break;
    case 4: inner(1); middle(0); break;
    case 5: inner(1); middle(1); break;
    case 6: centre(); inner(1); middle(1); break;
    case 7: inner(1); middle(1); outer(0); break;
    case 8: inner(1); middle(1); outer(1); break;
    case 9: centre(); inner(1); middle(1); outer(0); break;
    default: centre(); inner(1); middle(1); outer(1); break;
    }
    return count;
}

void WeaponHyperGun::local_fire(float x, float y, float z, float angle) {
    VolleyShot shots[kMaxVolley];
    const int32_t count = volley(shots, kMaxVolley);
    for (int32_t i = 0; i < count; ++i) {
        BulletFast* bullet = shots[i].kind == 1 ? static_cast<BulletFast*>(new BulletHyperGun1())
                                                : static_cast<BulletFast*>(new BulletHyperGun0());
        fireFastBullet(bullet, x, y, z, angle, shots[i], kSpeed);
    }
    kickShip(-8.0f, 4.0f);
    shotCounter = nextInCycle(shotCounter);
    playFireSound(soundFire, x, y, z, standardPitch(powerLevel));
    if (Bullet::effectsHere()) {
        const V3 muzzle = volleyPoint(x, y, z, angle, 10.0f, 0.0f);
        addMuzzleFlare(Bullet::makeFlicker(u"flareMy:2", muzzle.x, muzzle.y, muzzle.z, 0xFFFFFFFFu, 2.0f, 12.0));
    }
}
