// The frozen class IDs of the classes in game/play/hud/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The game's screens (built in full with the background and the HUD).
inline constexpr uint32_t ContextBackground = 0x1CEF93A5;
inline constexpr uint32_t ContextHud = 0xEABB5CE6;

// Calls of the in-game background.
inline constexpr uint32_t ContextBackgroundRpcSetSceneryKind = 0x94D39E15;
inline constexpr uint32_t ContextBackgroundRpcSetStarfieldStyle = 0x0AD7A4C5;
inline constexpr uint32_t ContextBackgroundRpcSetStarfieldSpeed = 0x0AD51D45;
inline constexpr uint32_t ContextBackgroundRpcSetScrollAngle = 0x745DB1CC;

} // namespace class_ids
