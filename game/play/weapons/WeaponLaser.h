// The Laser Cannon (weapon type 2): instantaneous bands from one to five outlets, their number,
// places, angles and strength kinds by power level (table in the source). Each shot plays the
// cannon's sound through the fire call on every side; the outlets do the shooting.
#pragma once

#include <cstdint>

#include "weapons/Weapon.h"

class OutletLaser;

class WeaponLaser : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kType = 2;

    // One outlet of a level: its strength kind (0 to 3), place and angle on the ship.
    struct OutletRow {
        int32_t kind;
        float x, y, angleOffset;
    };

    WeaponLaser();

    // Server: the fire call (the sound), every outlet's band in child order, the recoil.
    void fire() override;
    // Every side: the firing sound where the game is shown.
    void local_fire(float x, float y, float z, float angle) override;
    // Every side: the level's outlets, rear pair, side pair, then the front one.
    void setPowerLevel(int32_t level) override;

    // The outlets of a level in creation order; the count (0 below level 0).
    static int32_t rowsOf(int32_t level, OutletRow out[5]);
    // A new outlet of the strength kind.
    static OutletLaser* makeOutlet(int32_t kind);

    Sound* fireSound = nullptr;
};
