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

// The special-forces and special-needs chickens: the bodies, their fighting forms and calls.
inline constexpr uint32_t BossSpecialForces = 0xE30A095A;
inline constexpr uint32_t BossSpecialForcesArmed = 0x2E808AA3;
inline constexpr uint32_t BossSpecialForcesPaired = 0x2059A62F;
inline constexpr uint32_t BossSpecialForcesArmedRpcCreateNavigator = 0xDB744E27;
inline constexpr uint32_t BossSpecialForcesArmedRpcAttack = 0xD4F8B680;
inline constexpr uint32_t BossSpecialNeeds = 0x26741927;
inline constexpr uint32_t BossSpecialNeedsArmed = 0xFFBD8290;
inline constexpr uint32_t BossSpecialNeedsPaired = 0x19359BBC;
inline constexpr uint32_t BossSpecialNeedsArmedRpcCreateNavigator = 0x5689AF54;
inline constexpr uint32_t BossSpecialNeedsArmedRpcAttack = 0xB983E90D;

// The emperor chicken: its body, its fighting form and calls.
inline constexpr uint32_t BossHenperor = 0x708FFA7A;
inline constexpr uint32_t BossHenperorArmed = 0x6D0A2FC3;
inline constexpr uint32_t BossHenperorArmedRpcCreateNavigator = 0x3171FB47;
inline constexpr uint32_t BossHenperorArmedRpcAttack = 0xCE7E1FA0;

// The crab: its body, the fighting crab, its tentacles, their segments and calls.
inline constexpr uint32_t BossCrab5 = 0x1E479144;
inline constexpr uint32_t BossCrabV2 = 0xE739BE37;
inline constexpr uint32_t BossCrabV2RpcCreateNavigator = 0x390F5EBB;
inline constexpr uint32_t CrabTentacle5 = 0x3E694E3D;
inline constexpr uint32_t CrabTentacle5RpcConstruct = 0xAE64BFA7;
inline constexpr uint32_t CrabTentacle5RpcCurl = 0xDD64BBF8;
inline constexpr uint32_t CrabSegment5 = 0x42E17160;
inline constexpr uint32_t CrabSegment5RpcConstruct = 0xFF27AF4A;
inline constexpr uint32_t CrabSegment5RpcCurlTo = 0x5444FFBE;
inline constexpr uint32_t CrabSegment5Tentacle = 0x1DC21730;
inline constexpr uint32_t CrabSegment5Launch = 0x32AE5B7B;
inline constexpr uint32_t CrabSegment5LaunchRpcSetCargoType = 0xF02C29DA;
inline constexpr uint32_t CrabSegment5LaunchRpcSetLaunchTarget = 0xB4D580AE;
inline constexpr uint32_t CrabSegment5LaunchRpcLaunch = 0xF2ECAB5B;
inline constexpr uint32_t CrabSegment5LaunchRpcSetForceLaunch = 0xAD61C516;
inline constexpr uint32_t CrabTentacle5Launch = 0xF7B1AA18;
inline constexpr uint32_t CrabTentacle5LaunchUpper = 0x39893044;
inline constexpr uint32_t CrabTentacle5LaunchLower = 0x38E5E521;
inline constexpr uint32_t CrabTentacle5LaunchRpcStartLaunching = 0x3B771C44;

// The level planets' bosses: the cave, coop, jellyfish and ice bosses, their fighting forms,
// the jellyfish's tentacles, the ice cubes and their calls.
inline constexpr uint32_t BossCave = 0x5E01E596;
inline constexpr uint32_t BossCaveArmed = 0xD6B76C5F;
inline constexpr uint32_t BossCaveArmedRpcCreateNavigator = 0xE96C86E3;
inline constexpr uint32_t BossCaveArmedRpcAttack = 0x5B3F4BBC;
inline constexpr uint32_t BossCoop = 0x5E022048;
inline constexpr uint32_t BossCoopArmed = 0xC1222651;
inline constexpr uint32_t BossCoopArmedRpcCreateNavigator = 0xACB02955;
inline constexpr uint32_t BossCoopArmedRpcAttack = 0x11C755EE;
inline constexpr uint32_t BossJellyfish = 0xC9A24C41;
inline constexpr uint32_t BossJellyfishArmed = 0x0369B5EA;
inline constexpr uint32_t BossJellyfishArmedRpcCreateNavigator = 0x7C5C952E;
inline constexpr uint32_t BossJellyfishTentacle = 0xBE1C4311;
inline constexpr uint32_t BossJellyfishTentacleRpcConstruct = 0x98D9927B;
inline constexpr uint32_t BossJellyfishTentacleRpcMoveTip = 0x01BE513A;
inline constexpr uint32_t BossJellyfishTentacleRpcZap = 0x450A1D21;
inline constexpr uint32_t BossIce = 0xE3D19CC8;
inline constexpr uint32_t BossIceArmed = 0xAA9372D1;
inline constexpr uint32_t BossIceArmedRpcCreateNavigator = 0x3BEF95D5;
inline constexpr uint32_t BossIceArmedRpcAttack = 0x52B6B26E;
inline constexpr uint32_t BossIceCube = 0x79897CE7;
inline constexpr uint32_t BossIceCubeRpcConstruct = 0x62563D51;
inline constexpr uint32_t BossIceCubeRpcArrive = 0x18DB4FF5;

} // namespace class_ids
