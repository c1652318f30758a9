// The frozen class IDs of the classes in game/play/overlay/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// In-game overlays.
inline constexpr uint32_t ContextOverlay = 0x7ECAA5E7;
inline constexpr uint32_t Overlay = 0xDBDD8042;
inline constexpr uint32_t OverlayPause = 0x0220D380;
inline constexpr uint32_t OverlayComment = 0x4502D6D5;
inline constexpr uint32_t OverlayStack = 0x02613118;
inline constexpr uint32_t OverlayStackRpcSetStackId = 0xB7F7CDEC;

} // namespace class_ids
