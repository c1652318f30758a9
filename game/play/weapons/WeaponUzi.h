// The Riddler (weapon type 11): a rapid-fire hit-scan gun. All its outlets sit at the ship's
// origin; the power level sets how many rays a shot casts (2 to 9) and how widely they
// scatter (from pi/2 at level 0 to pi/16 from level 10). Where the game is shown it draws its
// own muzzle flash, which pops up at every shot and fades within 0.1 s.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "render/Renderable.h"
#include "weapons/Weapon.h"

class WeaponUzi : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kType = 11;

    WeaponUzi();
    ~WeaponUzi() override;

    // Weapon's tick; then, where shown and while the flash is lit, its look and fade.
    void tick(double time, double dt) override;
    // The children and the weapon, then the flash while lit.
    void render() override;

    // Server: the fire call, every outlet's ray in child order, the recoil (-32, 1).
    void fire() override;
    // Where the game is shown: the sound and a full flash.
    void local_fire(float x, float y, float z, float angle) override;
    // Every side: the level's outlets, all at the origin with the level's spread.
    void setPowerLevel(int32_t level) override;

    // Rays per shot and their full scatter at a level.
    static int32_t raysAt(int32_t level);
    static float spreadAt(int32_t level);

    // --- Data (in this order) ---
    Renderable muzzleFlash;
    InterpolatedValue flashLevel{0.0f, 10.0f, 2, true, false};
    Sound* fireSound = nullptr;
};
