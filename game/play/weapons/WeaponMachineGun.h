// The Boron Railgun (weapon type 7): bolts at 3000 units a second straight ahead from up to
// five barrels; the pairs sit 2 units further out on odd volleys and further in on even ones.
// Power brings more barrels, heavier bolts (kinds 0, 1, 2: BulletMachineGun0, 1, 2) and a
// shorter interval up to level 10; from level 20 a centre barrel joins.
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponMachineGun : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kSpeed = 3000.0f;

    WeaponMachineGun();
    // The level, then the interval and heat of the level.
    void setPowerLevel(int32_t level) override;
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
