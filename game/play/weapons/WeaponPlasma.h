// The Plasma Rifle (weapon type 5): a continuous beam weapon whose power level decides its
// outlets, their damage and how strong the beam looks (see the table in the source).
#pragma once

#include "weapons/WeaponBeam.h"

class WeaponPlasma : public WeaponBeam {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kType = 5;

    WeaponPlasma();

    // On every side: the level's row of OutletPlasma outlets.
    void setPowerLevel(int32_t level) override;
    // The row of a level (levels above the last row repeat it); count 0 below level 0.
    static const OutletRow* rowOf(int32_t level, int32_t& count);
};
