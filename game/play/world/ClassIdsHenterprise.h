// The class IDs of the Henterprise boss, its forms and wreck, and the small Henterprise ship:
// chosen once (the hash of the class's name, as RuntimeClass.h's rule says) and frozen like
// every ID in world/ClassIds.h, whose list they extend.
#pragma once

#include <cstdint>

namespace class_ids {

inline constexpr uint32_t HenterpriseCutscene = 0x34FE3EC3;
inline constexpr uint32_t HenterpriseDrone = 0x0A31F3E1;
inline constexpr uint32_t HenterpriseCutsceneRpcConstruct = 0xC7A0A92D;
inline constexpr uint32_t HenterpriseCutsceneRpcSyncMotion = 0x5E6791BB;
inline constexpr uint32_t BossHenterpriseBack = 0x1969C4F1;
inline constexpr uint32_t BossHenterprise = 0x14A3DA20;
inline constexpr uint32_t BossHenterpriseA = 0xA91F1E61;
inline constexpr uint32_t BossHenterpriseB = 0xA91F1E62;
inline constexpr uint32_t BossHenterpriseC = 0xA91F1E63;
inline constexpr uint32_t BossHenterpriseDying = 0x46D3D77B;
inline constexpr uint32_t BossHenterpriseDyingRpcConstruct = 0xBAE915E5;

} // namespace class_ids
