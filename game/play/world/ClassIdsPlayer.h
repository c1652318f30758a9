// The frozen class IDs of the classes in game/play/player/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The player's ship.
inline constexpr uint32_t PlayerObject = 0x62D4DD84;
inline constexpr uint32_t PlayerObjectRpcSetup = 0xBC22ED5A;
inline constexpr uint32_t PlayerObjectRpcSetHeatReserve = 0xE5CA9733;
inline constexpr uint32_t PlayerObjectRpcAddRecoil = 0x85550B70;
inline constexpr uint32_t PlayerObjectRpcSetWeapon = 0x7DA355DF;
inline constexpr uint32_t PlayerObjectRpcShowRing = 0x3E639D1A;
inline constexpr uint32_t PlayerObjectRpcShowSpeech = 0x688E3502;
inline constexpr uint32_t PlayerObjectRpcSetPosition = 0x294ABE2A;

// The frying pan around a ship.
inline constexpr uint32_t FryingPan = 0x6E8C776E;
inline constexpr uint32_t FryingPanRpcSetAngle = 0x7BF62C46;
inline constexpr uint32_t FryingPanRpcSetup = 0x6822D144;

// The ship's super weapon.
inline constexpr uint32_t SuperWeapon = 0x5C0828D9;
inline constexpr uint32_t SuperWeaponRpcConstruct = 0x75046443;
inline constexpr uint32_t SuperWeaponRpcExplode = 0x0CBE4E6F;

// Satellites and the ship's docks.
inline constexpr uint32_t Dock = 0x00272F21;
inline constexpr uint32_t DockRpcSetSatellite = 0x743B0119;
inline constexpr uint32_t DockRpcSetDisabled = 0x8917200A;
inline constexpr uint32_t Satellite = 0x1E2638E7;
inline constexpr uint32_t SatelliteRpcConstruct = 0x9BECF951;
inline constexpr uint32_t SatelliteRpcInstall = 0xBF9216C3;
inline constexpr uint32_t SatelliteRpcSetMotion = 0x1E0189EE;
inline constexpr uint32_t SatelliteRpcRecoil = 0x963FDE4A;
inline constexpr uint32_t SatelliteRpcVanish = 0x9F520EB5;
inline constexpr uint32_t SatelliteArmed = 0xA6797A50;
inline constexpr uint32_t SatelliteArmedRpcShot = 0x6CF6C313;
inline constexpr uint32_t SatelliteArmedRpcTriggerPressed = 0x7022B5DF;
inline constexpr uint32_t SatelliteArmedRpcTriggerReleased = 0x7395284E;
inline constexpr uint32_t SatelliteArmedRpcFireStarted = 0xF90348D2;
inline constexpr uint32_t SatelliteArmedRpcFireStopped = 0xF9FF761A;
inline constexpr uint32_t SatelliteMicrogun = 0xCAD4662B;
inline constexpr uint32_t SatelliteFlamethrower = 0xC8E3BB17;
inline constexpr uint32_t SatelliteFlugun = 0x80EA6A98;
inline constexpr uint32_t SatelliteRocket = 0x9D14CBCF;

// The ship's ring and the energy pull.
inline constexpr uint32_t RingEffect = 0x37C8209D;
inline constexpr uint32_t RingEffectRpcSetup = 0xC5D03973;
inline constexpr uint32_t EnergyPull = 0x9AB88327;
inline constexpr uint32_t EnergyPullRpcSetup = 0x871785FD;
inline constexpr uint32_t EnergyPullRpcSyncAngle = 0x2D6A2CB0;
inline constexpr uint32_t EnergyPullRpcOnCrash = 0x88ADED7A;

} // namespace class_ids
