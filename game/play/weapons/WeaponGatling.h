// The Vulcan Chaingun (weapon type 3): rapid volleys straight ahead from up to five barrels
// whose sides alternate with the shot counter; power brings more barrels and heavier streaks
// (kinds 0, 1, 2: BulletGatling, BulletGatling1, BulletGatling2).
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponGatling : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kSpeed = 1000.0f;

    WeaponGatling();
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
