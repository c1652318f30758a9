// The frozen class IDs of the classes in game/play/bosses/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The boss base.
inline constexpr uint32_t EnemyGroupDamageStage = 0x972B4FDE;

// i40-finish: the Henterprise boss, its forms and wreck, and the small Henterprise ship.
inline constexpr uint32_t BossHenterpriseBack = 0x1969C4F1;
inline constexpr uint32_t BossHenterprise = 0x14A3DA20;
inline constexpr uint32_t BossHenterpriseA = 0xA91F1E61;
inline constexpr uint32_t BossHenterpriseB = 0xA91F1E62;
inline constexpr uint32_t BossHenterpriseC = 0xA91F1E63;
inline constexpr uint32_t BossHenterpriseDying = 0x46D3D77B;
inline constexpr uint32_t BossHenterpriseDyingRpcConstruct = 0xBAE915E5;

} // namespace class_ids
