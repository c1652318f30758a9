// The Photon Swarm (weapon type 8): four missiles from behind the ship, each on its own path
// of three random side swings drawn from the peers' shared generator inside the fire call (so
// every side builds the same paths). Power raises the rate of fire and lowers the heat; from
// level 20 the stronger missile kind flies.
#pragma once

#include <cstdint>

#include "weapons/Weapon.h"

class Sound;

class WeaponSwarm : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr float kMissileSpeed = 1000.0f;
    static constexpr int32_t kMissiles = 4;

    WeaponSwarm();
    // Interval 0.25 - 0.201 p, heat 0.1 - 0.07 p (p = level / 10, at most 1), in single precision.
    void setPowerLevel(int32_t level) override;
    void local_fire(float x, float y, float z, float angle) override;
    // After Weapon's: the interval and the refire delay as plain 32-bit floats.
    void netSerializeState(Packet* packet) override;

    Sound* soundFire = nullptr;
};
