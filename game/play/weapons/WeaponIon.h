// The Ion Blaster (weapon type 0): a fan of accelerating ion bullets that widens and gets the
// heavier kind (kind 1) with the power level.
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponIon : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    WeaponIon();
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
