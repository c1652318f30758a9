// The Lightning Fryer: one beam up to level 5, two beams angled outwards from level 6, three
// from level 20 (the rear pair 15 units behind the ship).
#include "weapons/WeaponLightning.h"

#include "projectiles/outlets/OutletLightning.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponLightning, WeaponBeam, class_ids::WeaponLightning)

namespace {

constexpr float kLightningCone = 0.1963495f; // pi / 16
constexpr float kTurn = 0.0981748f; // pi / 32

constexpr WeaponBeam::OutletRow kSingle[6] = {
    {20, 0, 0, kLightningCone, 40, 0.5f},  {20, 0, 0, kLightningCone, 90, 0.6f},  {20, 0, 0, kLightningCone, 150, 0.7f},
    {20, 0, 0, kLightningCone, 220, 0.8f}, {20, 0, 0, kLightningCone, 300, 0.9f}, {20, 0, 0, kLightningCone, 390, 1.0f},
};
// Levels 6 to 9 and 10 to 19: the pair.
constexpr WeaponBeam::OutletRow kPairs[5][2] = {
    {{10, -10, -kTurn, kLightningCone, 245, 0.6f}, {10, 10, kTurn, kLightningCone, 245, 0.6f}},
    {{10, -10, -kTurn, kLightningCone, 300, 0.7f}, {10, 10, kTurn, kLightningCone, 300, 0.7f}},
    {{10, -10, -kTurn, kLightningCone, 360, 0.8f}, {10, 10, kTurn, kLightningCone, 360, 0.8f}},
    {{10, -10, -kTurn, kLightningCone, 425, 0.9f}, {10, 10, kTurn, kLightningCone, 425, 0.9f}},
    {{10, -10, -kTurn, kLightningCone, 495, 1.0f}, {10, 10, kTurn, kLightningCone, 495, 1.0f}},
};
constexpr WeaponBeam::OutletRow kTriple[3] = {
    {20, 0, 0, kLightningCone, 500, 1.0f},
    {-15, -18, -kTurn, kLightningCone, 500, 1.0f},
    {-15, 18, kTurn, kLightningCone, 500, 1.0f},
};

OutletContinuous* makeLightningOutlet() { return new OutletLightning(); }

} // namespace

WeaponLightning::WeaponLightning() {
    weaponType = kType;
    autoFireInterval = 0.17;
    heatPerShot = 0.085f;
}

const WeaponBeam::OutletRow* WeaponLightning::rowOf(int32_t level, int32_t& count) {
    if (level < 0) {
        count = 0;
        return nullptr;
    }
    if (level <= 5) {
        count = 1;
        return &kSingle[level];
    }
    if (level < 20) {
        count = 2;
        return kPairs[level < 10 ? level - 6 : 4];
    }
    count = 3;
    return kTriple;
}

void WeaponLightning::setPowerLevel(int32_t level) {
    int32_t count = 0;
    const OutletRow* row = rowOf(level, count);
    buildOutlets(level, row, count, &makeLightningOutlet);
}
