// The Neutron Gun (weapon type 1): neutron bullets straight ahead, parallel to the ship's
// direction, in one to five lanes; power adds lanes and swaps in bigger, faster, stronger
// kinds (kind 0, 1, 2: BulletNeutron, BulletNeutron1, BulletNeutron2).
#pragma once

#include "weapons/Weapon.h"

class Sound;

class WeaponNeutron : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    WeaponNeutron();
    int32_t volley(VolleyShot* out, int32_t capacity) const override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
