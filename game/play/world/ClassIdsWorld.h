// The frozen class IDs of the classes in game/play/world/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// Objects of the gameplay core.
inline constexpr uint32_t GameObject = 0xF8477391;
inline constexpr uint32_t CollisionCircle = 0x02254EBE;
inline constexpr uint32_t OwnedGameObject = 0x693DD60E;

// Remote procedure call classes of the gameplay core.
inline constexpr uint32_t GameObjectRpcSetPlayerOwner = 0x13785F3A;
inline constexpr uint32_t GameObjectRpcSetDormant = 0x96BA2937;
inline constexpr uint32_t GameObjectRpcOnCrashCollision = 0xF57C6AF0;
inline constexpr uint32_t GameObjectRpcAddCollisionCircle = 0x4728B87D;
inline constexpr uint32_t GameObjectRpcOnStateChange = 0xC2A1633A;
inline constexpr uint32_t CollisionCircleRpcSetup = 0xFD85F894;
inline constexpr uint32_t CollisionCircleRpcSetEnabled = 0xA4B99E7A;
inline constexpr uint32_t CollisionCircleRpcSetPrimary = 0xFD657C73;
inline constexpr uint32_t CollisionCircleRpcSetExcluded = 0x4317FF3D;
inline constexpr uint32_t CollisionCircleRpcSetDamageFactor = 0x152B28ED;
inline constexpr uint32_t CollisionCircleRpcDamageOwner = 0xF04C12AD;
inline constexpr uint32_t OwnedGameObjectRpcSetPlayerOwner = 0x090DAB57;

} // namespace class_ids
