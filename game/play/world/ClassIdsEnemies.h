// The frozen class IDs of the classes in game/play/enemies/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// ---- Enemy framework: enemies, groups, navigators and their commands (frozen like the rest). ----
inline constexpr uint32_t Enemy = 0x051EA89E;
inline constexpr uint32_t EnemyGroup = 0x405BF20B;
inline constexpr uint32_t EnemyDamageStage = 0xBECEE491;
inline constexpr uint32_t FormationAnchor = 0xCDF61ACA;
inline constexpr uint32_t Navigator = 0x7AA0CB6B;
inline constexpr uint32_t NavCommand = 0x75138CE4;
inline constexpr uint32_t NavCommandEased = 0x441AFD86;
inline constexpr uint32_t NavFixedTarget = 0x7D8ADF1C;
inline constexpr uint32_t NavWait = 0x5F0B92DA;
inline constexpr uint32_t NavGotoPoint = 0xF86B2428;
inline constexpr uint32_t NavBezierBase = 0x5188FF21;
inline constexpr uint32_t NavRemove = 0x44DC7413;
inline constexpr uint32_t NavVanish = 0x4DE9270E;
inline constexpr uint32_t NavKill = 0x5F0520B1;
inline constexpr uint32_t NavDeleteOwner = 0xE2DA8563;
inline constexpr uint32_t NavDestroyOwner = 0xB62C693A;

// Remote procedure call classes of the enemy framework.
inline constexpr uint32_t EnemyRpcCreateNavigator = 0x7149ECE2;
inline constexpr uint32_t EnemyRpcSetHealth = 0x1E9F2625;
inline constexpr uint32_t EnemyRpcSetSecondary = 0x450965B7;
inline constexpr uint32_t EnemyRpcOnHit = 0x19670325;
inline constexpr uint32_t EnemyRpcOnHitEffect = 0x01EB6B32;
inline constexpr uint32_t EnemyRpcDie = 0x65575BD5;
inline constexpr uint32_t EnemyRpcLeave = 0x192C3630;
inline constexpr uint32_t EnemyRpcAttack = 0x2623BEDB;
inline constexpr uint32_t EnemyGroupRpcAddMember = 0x21939B51;
inline constexpr uint32_t NavigatorRpcAddCommand = 0xDB4D4898;
inline constexpr uint32_t NavigatorRpcSetCurrentCommand = 0x520F201E;
inline constexpr uint32_t NavigatorRpcSetFixedTarget = 0x25FC41B3;
inline constexpr uint32_t NavigatorRpcSetLoopMode = 0x4472DF1B;
inline constexpr uint32_t NavigatorRpcSetTiltMode = 0xD1ED01BE;
inline constexpr uint32_t NavCommandRpcSetDuration = 0x16BA5ADB;
inline constexpr uint32_t NavCommandRpcSetInfluenceInterpolation = 0x6FD2E716;
inline constexpr uint32_t NavCommandRpcSetAttachedFormation = 0xB8EA52A2;
inline constexpr uint32_t NavCommandRpcStart = 0xEC52E537;
inline constexpr uint32_t NavCommandEasedRpcSetSpeed = 0xF7BC7BC8;
inline constexpr uint32_t NavCommandEasedRpcSetCurveEasing = 0x8190E933;
inline constexpr uint32_t NavFixedTargetRpcSetTarget = 0xD191CA74;
inline constexpr uint32_t NavWaitRpcSetup = 0xAC0C98B0;
inline constexpr uint32_t NavGotoPointRpcSetup = 0x2E5797FE;
inline constexpr uint32_t NavBezierBaseRpcAddPathVertex = 0x8233611A;
inline constexpr uint32_t NavBezierBaseRpcClosePathLoop = 0xB4EE4D83;
inline constexpr uint32_t NavBezierBaseRpcSetPathStyle = 0xD60D3970;
inline constexpr uint32_t NavBezierBaseRpcSetCurveRange = 0x0197FFE4;

// Chicks and chickens.
inline constexpr uint32_t Chick = 0x04F73D02;
inline constexpr uint32_t ChickScuba = 0x0CC5E850;
inline constexpr uint32_t ChickPhased = 0x9ED34497;
inline constexpr uint32_t ChickFrozen = 0x883C6E76;
inline constexpr uint32_t ChickMinion = 0x97ECDAEC;
inline constexpr uint32_t Vevezev = 0xD03A328B;
inline constexpr uint32_t VevezevEggDropper = 0xED5A875A;
inline constexpr uint32_t VevezevRicochet = 0x2696105C;
inline constexpr uint32_t VevezevRicochetMinion = 0x481749C6;
inline constexpr uint32_t ChickRpcCreateNavigator = 0xCF8F7246;
inline constexpr uint32_t ChickFrozenRpcCreateNavigator = 0x929D38BA;
inline constexpr uint32_t VevezevRpcCreateNavigator = 0x600E600F;
inline constexpr uint32_t VevezevRpcSetTorsoStyle = 0xB2D157A4;
inline constexpr uint32_t VevezevRpcSetFaceStyle = 0xB8B1CEDC;
inline constexpr uint32_t VevezevRpcSetBrightness = 0xCF7A8F35;
inline constexpr uint32_t VevezevRpcSetLookMode = 0x1787C3B6;

// Chainguns.
inline constexpr uint32_t Chaingun = 0x04D1EE8D;
inline constexpr uint32_t ChaingunRpcConstruct = 0x847057F7;
inline constexpr uint32_t ChaingunRpcStep = 0x5874A26E;

// Egg shells.
inline constexpr uint32_t EggShell = 0x9CC8E04B;
inline constexpr uint32_t EggShell2 = 0x35E4E9DD;
inline constexpr uint32_t EggShellRpcSetup = 0x2FB4C721;
inline constexpr uint32_t EggShellRpcSetHeldEnemy = 0x656B7E17;
inline constexpr uint32_t EggShellRpcSyncSpin = 0xE49F9527;

// More navigation commands.
inline constexpr uint32_t NavAttack = 0x1E47C99D;
inline constexpr uint32_t NavFireAttack = 0x49F350E3;
inline constexpr uint32_t NavRotate = 0x459503F4;
inline constexpr uint32_t NavInterpolatedTarget = 0x7EA3EC37;
inline constexpr uint32_t NavBezierAuto = 0x5188C7FF;
inline constexpr uint32_t NavAttackRpcSetup = 0xE1E8E273;
inline constexpr uint32_t NavRotateRpcSetup = 0xCE1A83CA;
inline constexpr uint32_t NavInterpolatedTargetRpcSetup = 0x7822FF0D;
inline constexpr uint32_t NavBezierAutoRpcSetup = 0x64EB22D5;

// Navigation commands held against the level's scrolling, and further Bezier moves.
inline constexpr uint32_t NavScrollTarget = 0x79B6FBDB;
inline constexpr uint32_t NavOrient = 0x3EC5DBB6;
inline constexpr uint32_t NavBezierOnLevel = 0xD4B7253B;
inline constexpr uint32_t NavBezierGlued = 0x83096ED7;
inline constexpr uint32_t NavBezierFromCurrent = 0x790C8C3D;
inline constexpr uint32_t NavBezierWobble = 0x09B5A6C1;
inline constexpr uint32_t NavScrollTargetRpcSetTarget = 0x0CAFFDB3;
inline constexpr uint32_t NavOrientRpcSetHeading = 0xBD06D437;
inline constexpr uint32_t NavBezierOnLevelRpcSetPathOrigin = 0xEF0DD3A1;
inline constexpr uint32_t NavBezierGluedRpcSetGlue = 0x016705F5;
inline constexpr uint32_t NavBezierFromCurrentRpcSetup = 0xDC164513;
inline constexpr uint32_t NavBezierWobbleRpcSetup = 0xB963A397;

// Eggs.
inline constexpr uint32_t Egg5 = 0x002799C8;
inline constexpr uint32_t Egg5RpcConstruct = 0xED85B3B2;
inline constexpr uint32_t Egg5RpcHit = 0xBA9F1592;

// The enemy halo.
inline constexpr uint32_t EnemyHalo = 0x4F86EDE2;
inline constexpr uint32_t EnemyRpcCreateHalo = 0x6BF2C15B;
inline constexpr uint32_t EnemyHaloRpcConstruct = 0x8229FECC;

// Corn cobs.
inline constexpr uint32_t Corn = 0x0026A4B2;
inline constexpr uint32_t Corn2 = 0x04FB3B24;
inline constexpr uint32_t Corn2Minion = 0xCFB36A8E;
inline constexpr uint32_t CornRpcConstruct = 0x27426D9C;
inline constexpr uint32_t CornRpcSetMotion = 0xA956FE39;
inline constexpr uint32_t CornRpcPop = 0xA0F94AC6;
inline constexpr uint32_t Corn2RpcConstruct = 0x11FA3F0E;
inline constexpr uint32_t Corn2RpcBurst = 0x25F207B9;

// Crystal spikes.
inline constexpr uint32_t Crystal2 = 0x3F4C4194;
inline constexpr uint32_t Crystal2RpcSetup = 0x0385616A;

// Shockwaves and bombs.
inline constexpr uint32_t Bomb = 0x002617A0;
inline constexpr uint32_t BombRpcConstruct = 0x3A57B58A;

// i40-finish: the Henterprise boss, its forms and wreck, and the small Henterprise ship.
inline constexpr uint32_t HenterpriseCutscene = 0x34FE3EC3;
inline constexpr uint32_t HenterpriseDrone = 0x0A31F3E1;
inline constexpr uint32_t HenterpriseCutsceneRpcConstruct = 0xC7A0A92D;
inline constexpr uint32_t HenterpriseCutsceneRpcSyncMotion = 0x5E6791BB;

} // namespace class_ids
