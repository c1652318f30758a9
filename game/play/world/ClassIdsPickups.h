// The frozen class IDs of the classes in game/play/pickups/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// Pickups.
inline constexpr uint32_t Collectible = 0xC634E482;
inline constexpr uint32_t CollectibleRpcCollect = 0x3148FD8D;
inline constexpr uint32_t CollectibleRpcSetCollector = 0xE664CE3A;
inline constexpr uint32_t CollectibleGravityBounce = 0x92941C04;
inline constexpr uint32_t CollectibleGravityBounceRpcSetMotion = 0xE120008B;
inline constexpr uint32_t CollectibleGravityBounceRpcConstruct = 0x5F0B6FEE;
inline constexpr uint32_t CollectibleCoin = 0xE75DF90B;
inline constexpr uint32_t CollectibleCoinRpcConstruct = 0x60220F75;
inline constexpr uint32_t CollectibleFloatingCoin = 0xD8CECBDF;
inline constexpr uint32_t CollectibleFloatingCoinRpcConstruct = 0xAA11C049;
inline constexpr uint32_t CollectibleFood = 0xE75F9EEA;
inline constexpr uint32_t CollectibleFoodRpcConstruct = 0xCE8C7BD4;
inline constexpr uint32_t CollectiblePopcorn = 0xF7FD01A3;
inline constexpr uint32_t CollectiblePopcornRpcConstruct = 0x6FFABC0D;
inline constexpr uint32_t CollectiblePopcornNoFood = 0xFD41BA48;
inline constexpr uint32_t CollectibleGift = 0xE76010AC;
inline constexpr uint32_t CollectibleGiftRpcConstruct = 0xE7C3A096;
inline constexpr uint32_t CollectibleAtom = 0xE75CF653;
inline constexpr uint32_t CollectibleAtomRpcConstruct = 0x8C3F38BD;
inline constexpr uint32_t CollectibleKey = 0x0702F9CB;
inline constexpr uint32_t CollectibleKeyRpcConstruct = 0xA68E3035;
inline constexpr uint32_t CollectibleFruit = 0xD3553BEC;
inline constexpr uint32_t CollectibleFruitRpcConstruct = 0x3993ABD6;

} // namespace class_ids
