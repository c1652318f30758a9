// The Positron Stream: one outlet ahead of the ship whose damage and look grow with the level.
#include "weapons/WeaponCrazyBeam.h"

#include "projectiles/outlets/OutletCrazyBeam.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponCrazyBeam, WeaponBeam, class_ids::WeaponCrazyBeam)

namespace {

constexpr float kCrazyBeamCone = 0.3926991f; // pi / 8

// Levels 0 to 9, 10 to 19, and 20 on.
constexpr WeaponBeam::OutletRow kCrazyBeamRows[12] = {
    {20, 0, 0, kCrazyBeamCone, 200, 0.3f},  {20, 0, 0, kCrazyBeamCone, 240, 0.4f},  {20, 0, 0, kCrazyBeamCone, 280, 0.5f},
    {20, 0, 0, kCrazyBeamCone, 320, 0.6f},  {20, 0, 0, kCrazyBeamCone, 360, 0.7f},  {20, 0, 0, kCrazyBeamCone, 400, 0.75f},
    {20, 0, 0, kCrazyBeamCone, 440, 0.8f},  {20, 0, 0, kCrazyBeamCone, 480, 0.85f}, {20, 0, 0, kCrazyBeamCone, 520, 0.9f},
    {20, 0, 0, kCrazyBeamCone, 560, 0.95f}, {20, 0, 0, kCrazyBeamCone, 600, 1.0f},  {20, 0, 0, kCrazyBeamCone, 650, 1.1f},
};

OutletContinuous* makeCrazyBeamOutlet() { return new OutletCrazyBeam(); }

} // namespace

WeaponCrazyBeam::WeaponCrazyBeam() {
    weaponType = kType;
    autoFireInterval = 0.1;
    heatPerShot = 0.055f;
}

const WeaponBeam::OutletRow* WeaponCrazyBeam::rowOf(int32_t level, int32_t& count) {
    return singleRow(kCrazyBeamRows, level, count);
}

void WeaponCrazyBeam::setPowerLevel(int32_t level) {
    int32_t count = 0;
    const OutletRow* row = rowOf(level, count);
    buildOutlets(level, row, count, &makeCrazyBeamOutlet);
}
