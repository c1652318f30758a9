// The frozen class IDs of the classes in game/play/weapons/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The Neutron Gun and its bullets.
inline constexpr uint32_t WeaponNeutron = 0x04AD0335;

// The Utensil Poker and its forks.
inline constexpr uint32_t WeaponFork = 0x91F7945C;

// The Corn Shotgun and its pellets.
inline constexpr uint32_t WeaponCorn = 0x91F5EF3C;

// The Photon Swarm and its missiles.
inline constexpr uint32_t WeaponSwarm = 0xD1D97A74;

// Projectiles and weapons: the bases.
inline constexpr uint32_t Weapon = 0xD24B958A;
inline constexpr uint32_t WeaponRpcFireAt = 0x0739A6CA;
inline constexpr uint32_t WeaponRpcAttach = 0xFC57F544;
inline constexpr uint32_t WeaponRpcSetPowerLevel = 0xC456F100;

// Projectiles and weapons: ion, fast bullets, chaingun, railgun, hypergun.
inline constexpr uint32_t WeaponIon = 0x046C6690;
inline constexpr uint32_t WeaponGatling = 0xE06A1570;
inline constexpr uint32_t WeaponMachineGun = 0x3FE2D509;
inline constexpr uint32_t WeaponHyperGun = 0x0795481C;

// Continuous beams, the laser cannon and the Riddler: weapons, outlets and their calls.
inline constexpr uint32_t WeaponBeamRpcBeamsOn = 0x67299C29;
inline constexpr uint32_t WeaponBeamRpcBeamsOff = 0x4C5D20A7;
inline constexpr uint32_t WeaponCrazyBeam = 0xECD1B2A8;
inline constexpr uint32_t WeaponLightning = 0x5A7F79CE;
inline constexpr uint32_t WeaponPlasma = 0x05424628;
inline constexpr uint32_t WeaponLaser = 0xD14F0981;
inline constexpr uint32_t WeaponUzi = 0x046C9B02;

} // namespace class_ids
