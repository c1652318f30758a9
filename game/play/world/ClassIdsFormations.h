// The frozen class IDs of the classes in game/play/formations/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// Formations: generators, spawners, grids and path objects, with their navigation commands.
inline constexpr uint32_t Generator = 0x8BE18CE7;
inline constexpr uint32_t GeneratorEveryN = 0x292BF420;
inline constexpr uint32_t EnemyGroupKillQuota = 0x83507001;
inline constexpr uint32_t GeneratorRpcSetup = 0x4E8E4FBD;
inline constexpr uint32_t GeneratorRpcSetContainedEnemy = 0x35C218AB;
inline constexpr uint32_t GeneratorEveryNRpcSetup = 0x9704DFF6;
inline constexpr uint32_t GeneratorEveryNRpcSetContainedEnemy = 0x00B9C664;
inline constexpr uint32_t EnemyGroupKillQuotaRpcSetup = 0x00D3ACD7;
inline constexpr uint32_t Spawner = 0x0181E460;
inline constexpr uint32_t SpawnerRpcSetup = 0xBD671036;
inline constexpr uint32_t SpawnerRpcSetContainedEnemy = 0x73A656A4;
inline constexpr uint32_t SpawnerRpcSetLimits = 0xDE5BA143;
inline constexpr uint32_t SpawnerRpcSpawnEffect = 0x3D664A9B;
inline constexpr uint32_t Grid = 0x0028E1C6;
inline constexpr uint32_t GridRpcBindLifetimeTo = 0xFAA4AA7A;
inline constexpr uint32_t GridRpcSetupFromEditor = 0xCAE88997;
inline constexpr uint32_t GridRpcSetSize = 0x7B90B812;
inline constexpr uint32_t GridRpcSetOptions = 0xD2824583;
inline constexpr uint32_t GridRpcSetRadial = 0x9FAD2584;
inline constexpr uint32_t GridRpcSetWaveEffect = 0x9075C6D7;
inline constexpr uint32_t GridRpcSetRippleEffect = 0x0867A3D0;
inline constexpr uint32_t GridRpcSetThicknessOffCenter = 0xDAB670BF;
inline constexpr uint32_t GridRpcSetThicknessBulge = 0x6CCD1A72;
inline constexpr uint32_t GridRpcSetDeformBezierAlignment = 0x6B29A1B4;
inline constexpr uint32_t GridRpcRebuild = 0x2D636552;
inline constexpr uint32_t NavGlueToGrid = 0x9C17D91B;
inline constexpr uint32_t NavGlueToGridRpcSetup = 0xCF978FF1;
inline constexpr uint32_t NavGotoBezier = 0xE47BB6FF;
inline constexpr uint32_t NavGotoBezierRpcSetOffCenter = 0x28FAC7CC;
inline constexpr uint32_t NavGotoBezierRpcSetSqueeze = 0x83A1E8F2;
inline constexpr uint32_t BezierPathObject = 0x88271225;
inline constexpr uint32_t BezierPathObjectRpcSetup = 0x9CAC32FB;
inline constexpr uint32_t BezierPathObjectRpcAddVertex = 0x77B72A91;
inline constexpr uint32_t BezierPathObjectRpcSetLooping = 0x05493BEE;
inline constexpr uint32_t BezierPathObjectRpcCloseLoop = 0x550FFFBA;
inline constexpr uint32_t NavOnPathObject = 0xAB397146;
inline constexpr uint32_t NavOnPathObjectRpcSetup = 0xE3B8231C;
inline constexpr uint32_t NavOnPathObjectSpaced = 0xBCF495B6;
inline constexpr uint32_t NavOnPathObjectSpacedRpcSetup = 0xF6C8B78C;
inline constexpr uint32_t NavFollowPathObject = 0x180D5BBC;
inline constexpr uint32_t NavFollowPathObjectRpcSetup = 0xE4322392;
inline constexpr uint32_t NavFollowPathObjectRpcSetReverseHeading = 0x9C37BD19;

// A spaced track ride's place as the server counts it.
inline constexpr uint32_t NavOnPathObjectSpacedRpcSetPlace = 0x43D009AC;

} // namespace class_ids
