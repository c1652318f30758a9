// The Utensil Poker (weapon type 6): a fan of thrown forks (kind 0 BulletFork, 1 BulletFork1)
// that widens with power, its side forks swinging in and out over a four-volley cycle of the
// shot counter. Nothing in a volley is random.
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponFork : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The fork angle unit: pi / 64 with pi in single precision.
    static constexpr double kAngleUnit = 3.1415927410125732 / 64.0;

    WeaponFork();
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
