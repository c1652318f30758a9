// The Plasma Rifle: one outlet ahead of the ship whose damage and look grow with the level.
#include "weapons/WeaponPlasma.h"

#include "projectiles/outlets/OutletPlasma.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponPlasma, WeaponBeam, class_ids::WeaponPlasma)

namespace {

constexpr float kPlasmaCone = 0.3926991f; // pi / 8

// Levels 0 to 9, 10 to 19, and 20 on.
constexpr WeaponBeam::OutletRow kPlasmaRows[12] = {
    {20, 0, 0, kPlasmaCone, 200, 0.3f},   {20, 0, 0, kPlasmaCone, 400, 0.4f},   {20, 0, 0, kPlasmaCone, 550, 0.5f},
    {20, 0, 0, kPlasmaCone, 700, 0.6f},   {20, 0, 0, kPlasmaCone, 800, 0.7f},   {20, 0, 0, kPlasmaCone, 900, 0.75f},
    {20, 0, 0, kPlasmaCone, 1000, 0.8f},  {20, 0, 0, kPlasmaCone, 1100, 0.85f}, {20, 0, 0, kPlasmaCone, 1200, 0.9f},
    {20, 0, 0, kPlasmaCone, 1300, 0.95f}, {20, 0, 0, kPlasmaCone, 1400, 1.0f},  {20, 0, 0, kPlasmaCone, 1600, 1.25f},
};

OutletContinuous* makePlasmaOutlet() { return new OutletPlasma(); }

} // namespace

WeaponPlasma::WeaponPlasma() {
    weaponType = kType;
    autoFireInterval = 0.2;
    heatPerShot = 0.13f;
}

const WeaponBeam::OutletRow* WeaponPlasma::rowOf(int32_t level, int32_t& count) {
    return singleRow(kPlasmaRows, level, count);
}

void WeaponPlasma::setPowerLevel(int32_t level) {
    int32_t count = 0;
    const OutletRow* row = rowOf(level, count);
    buildOutlets(level, row, count, &makePlasmaOutlet);
}
