// The Hypergun (weapon type 10): a fan of fast streaks from up to seven barrels; each of the
// three barrel pairs sways outward and inward on a sine of the shot counter at its own
// frequency, so a held trigger sprays a fan that breathes over every 32 volleys. Power brings
// more barrels, the heavier streak (kinds 0, 1: BulletHyperGun0, BulletHyperGun1) and a
// shorter interval, with a last jump in rate at level 20.
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponHyperGun : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kSpeed = 1500.0f;

    WeaponHyperGun();
    // The level, then the interval and heat of the level.
    void setPowerLevel(int32_t level) override;
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;
    // The sways (a, b, c) of the inner, middle and outer pairs at a shot counter.
    static void sways(int32_t shotCounter, float& a, float& b, float& c);

    Sound* soundFire = nullptr;
};
