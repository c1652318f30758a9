// The frozen class IDs of the classes in game/play/controller/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// Objects of the gameplay core.
inline constexpr uint32_t GameController = 0xFF6C9F1E;
inline constexpr uint32_t Wave = 0x00316133;
inline constexpr uint32_t MyRootObject = 0xA0BBD901;
inline constexpr uint32_t PlayerInfo = 0x42D74159;

// Remote procedure call classes of the gameplay core.
inline constexpr uint32_t GameControllerRpcSetWave = 0xF4451262;
inline constexpr uint32_t GameControllerRpcAddPendingObject = 0x15D430A8;
inline constexpr uint32_t GameControllerRpcSetRailTarget = 0x366DBC9E;
inline constexpr uint32_t GameControllerRpcRailArrive = 0x5D0B8934;
inline constexpr uint32_t GameControllerRpcSetScrollAngle = 0xBC683E65;
inline constexpr uint32_t GameControllerRpcSetViewScale = 0x49E0CE72;
inline constexpr uint32_t GameControllerRpcSetCameraBlend = 0x91CCE75D;
inline constexpr uint32_t GameControllerRpcOnStateChange = 0xEEBE08C7;
inline constexpr uint32_t GameControllerRpcResetTriggerPoints = 0x356E12D7;
inline constexpr uint32_t GameControllerRpcLoadPlanetScenery = 0x197A76E0;
inline constexpr uint32_t GameControllerRpcDeleteTransientObject = 0x36FA3E05;
inline constexpr uint32_t GameControllerRpcStopMusic = 0xA9B2470A;
inline constexpr uint32_t GameControllerRpcSetMusic = 0x7C3D5550;
inline constexpr uint32_t GameControllerRpcDamageAllEnemies = 0x639F0841;
inline constexpr uint32_t GameControllerRpcSetPlayerMessage = 0x70E18481;
inline constexpr uint32_t GameControllerRpcSetMessage = 0x5B9AE034;
inline constexpr uint32_t GameControllerRpcConstruct = 0x81676A08;
inline constexpr uint32_t GameControllerRpcSetMedalsAtPlanetStart = 0xB0030DEC;
inline constexpr uint32_t GameControllerRpcSetMedals = 0x02BE1D25;
inline constexpr uint32_t WaveRpcSetVariant = 0xAE2F8959;
inline constexpr uint32_t WaveRpcOnStateChange = 0x20A654DC;
inline constexpr uint32_t WaveRpcStartWave = 0x4A21CCB9;
inline constexpr uint32_t WaveRpcCreateWave = 0xFA1A3EFF;
inline constexpr uint32_t WaveRpcFinishWave = 0xA1DD7C2C;
inline constexpr uint32_t WaveRpcShowZoneWarning = 0xF1793F4B;
inline constexpr uint32_t MyRootObjectRpcAddSystemMessage = 0x685A26D9;
inline constexpr uint32_t MyRootObjectRpcSetContextOverlay = 0xAD0CB739;
inline constexpr uint32_t MyRootObjectRpcRequestCloseOverlay = 0x2B2685E7;
inline constexpr uint32_t PlayerInfoRpcConstruct = 0xA2BC3CC3;
inline constexpr uint32_t PlayerInfoRpcSetIdentity = 0x79D186B4;
inline constexpr uint32_t PlayerInfoRpcSetLives = 0xD27C9BED;
inline constexpr uint32_t PlayerInfoRpcSetMissiles = 0xCCB8BFF3;
inline constexpr uint32_t PlayerInfoRpcAddScore = 0xC40A2263;
inline constexpr uint32_t PlayerInfoRpcSetControls = 0x5471261E;
inline constexpr uint32_t PlayerInfoRpcSendChatMessage = 0x2FA11A2D;
inline constexpr uint32_t PlayerInfoRpcRequestPaintColours = 0x356A8B2A;
inline constexpr uint32_t PlayerInfoRpcSetPaintColours = 0xDD1E43AD;
inline constexpr uint32_t PlayerInfoRpcRequestPaintjob = 0x15E6599E;
inline constexpr uint32_t PlayerInfoRpcSetPaintjob = 0x120448A1;
inline constexpr uint32_t PlayerInfoRpcSetSharedAim = 0xC63EC238;
inline constexpr uint32_t PlayerInfoRpcSetLatency = 0x5145CD1A;
inline constexpr uint32_t PlayerInfoRpcSetExtraLifeScore = 0xBDD8D28A;
inline constexpr uint32_t PlayerInfoRpcGiveBonus = 0x2EC226F0;
inline constexpr uint32_t PlayerInfoRpcSetFood = 0x6B36E292;
inline constexpr uint32_t PlayerInfoRpcSetInGame = 0x1B5142FB;

} // namespace class_ids
