// The Corn Shotgun (weapon type 12): each shot throws a fan of four to seven corn pellets
// whose start along the barrel, spread and side are drawn from the peers' shared generator in
// the fire call, so every side throws the same fan. Power shortens the interval, the refire
// delay and the heat per shot.
#pragma once

#include <cstdint>

#include "weapons/Weapon.h"

class Sound;

class WeaponCorn : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr float kPelletSpeed = 1500.0f;
    static constexpr float kMaxSpread = 0.39269909f; // pi / 8

    // Pellets of a shot at a power level: level / 3 + 4, at most 6, and 7 from level 20.
    static int32_t pelletCount(int32_t level);
    // The spread of a draw r in [0, 1): r cubed times pi / 8, so most pellets fly near the centre.
    static float spreadOf(float r) { return r * r * r * kMaxSpread; }

    WeaponCorn();
    // Interval 1 - 0.7 p, refire delay 0.75 of that, heat 0.4 - 0.275 p (p = level / 10, at
    // most 1).
    void setPowerLevel(int32_t level) override;
    void local_fire(float x, float y, float z, float angle) override;

    Sound* soundFire = nullptr;
};
