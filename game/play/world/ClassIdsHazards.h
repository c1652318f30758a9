// The frozen class IDs of the classes in game/play/hazards/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// Barriers and portals.
inline constexpr uint32_t BarrierStaged = 0x412CCBBF;
inline constexpr uint32_t BarrierLed = 0xA6F13EDC;
inline constexpr uint32_t Barrier0 = 0x26003897;
inline constexpr uint32_t Barrier1 = 0x26003898;
inline constexpr uint32_t Barrier2 = 0x26003899;
inline constexpr uint32_t Barrier3 = 0x2600389A;
inline constexpr uint32_t Barrier4 = 0x2600389B;
inline constexpr uint32_t BarrierSphere = 0x40E8398E;
inline constexpr uint32_t BarrierStagedRpcSetup = 0x8B36E695;
inline constexpr uint32_t BarrierLedRpcSetup = 0x8DD726B2;
inline constexpr uint32_t Portal = 0xC2B5CFD2;

// Hazards: astronauts, safeboxes, fences, bubbles, footballs, saucers and sphereships.
inline constexpr uint32_t Astronaut = 0xA8918F41;
inline constexpr uint32_t Safebox = 0xDED4ECE8;
inline constexpr uint32_t Fence = 0x052BF6A1;
inline constexpr uint32_t FenceRpcConstruct = 0x07831E0B;
inline constexpr uint32_t FoodBubble = 0xC194D034;
inline constexpr uint32_t FoodBubbleRpcConstruct = 0xC28BEC1E;
inline constexpr uint32_t Football = 0x05D7AD93;
inline constexpr uint32_t FootballRpcConstruct = 0xF946CFFD;
inline constexpr uint32_t FootballRpcVanish = 0x3EFF84E1;
inline constexpr uint32_t Bubble = 0xA27118CC;
inline constexpr uint32_t BubbleRpcConstruct = 0xA881D8B6;
inline constexpr uint32_t Ufo = 0x0001772A;
inline constexpr uint32_t UfoWreck = 0x26E31346;
inline constexpr uint32_t UfoWreckRpcSetup = 0xB7E3C51C;
inline constexpr uint32_t UfoPilot01 = 0x3CA45293;
inline constexpr uint32_t UfoPilot23 = 0x3CA452D7;
inline constexpr uint32_t UfoPilot23Passive = 0x96771C12;
inline constexpr uint32_t UfoEggDropper = 0x369B5EB9;
inline constexpr uint32_t Sphereship = 0xB0A78C3B;

// Ice rocks.
inline constexpr uint32_t IceRock = 0xE19C90A0;
inline constexpr uint32_t BossIceRock = 0x79919D37;
inline constexpr uint32_t IceRockRpcConstruct = 0xE84BAE8A;
inline constexpr uint32_t IceRockRpcImpact = 0x0D043123;

// Level hazards: jellyfish and lightning strikes.
inline constexpr uint32_t Jellyfish = 0x6037BDEA;
inline constexpr uint32_t BossJellyfishMinion = 0x8BFC1D6B;
inline constexpr uint32_t Thunder = 0x3D37AC3A;
inline constexpr uint32_t ThunderRpcConstruct = 0x49930124;
inline constexpr uint32_t ThunderRpcSetPath = 0x77245B98;

} // namespace class_ids
