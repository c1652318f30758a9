// The weapon a gift carries: drawn uniformly from the weapons the game has reached.
#pragma once

#include <cstdint>
#include <vector>

// The pool in its fixed order: 0, 1, 2, 10 always; 4, 12 from planet 1; 9, 11 from planet 2;
// 7, 8 from planet 3; from planet 4 also 6, 5 and 3 when their unlockables (27, 17, 16) are on.
// Unlockable 15 counts every planet as reached.
std::vector<int32_t> weaponPool(int32_t planet, const bool* unlockables, int32_t unlockableCount);

// One weapon of the running game's pool: drawn with the shared numbers (inside a call that runs
// on every side) when `shared`, else with the local generator.
int32_t pickRandomWeaponType(bool shared);
