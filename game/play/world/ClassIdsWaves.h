// The frozen class IDs of the classes in game/play/waves/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here).
#pragma once

#include <cstdint>

namespace class_ids {

// The wave classes that the wave table names (stand-ins until each wave's own script exists).
inline constexpr uint32_t WaveFirst = 0x875B545B;
inline constexpr uint32_t WaveClassic2x2D = 0x47545675;
inline constexpr uint32_t WaveBarrierIntroduction5 = 0xB14CA1D1;
inline constexpr uint32_t WaveAmphitheatre = 0xB402402F;
inline constexpr uint32_t WaveSafeboxFlyby = 0x8B5EFFA1;
inline constexpr uint32_t WaveSurfing = 0xD02D9351;
inline constexpr uint32_t WaveEnemyCages = 0xA3A0D674;
inline constexpr uint32_t WaveBlackHoles = 0xDB74924B;
inline constexpr uint32_t Wave2GridSpin = 0x20973F65;
inline constexpr uint32_t WaveBossHenterpriseA = 0xBB5A8594;
inline constexpr uint32_t Wave2SquareSwap = 0xD30B4E51;
inline constexpr uint32_t WaveSpawnerIntroduction = 0xA9F48875;
inline constexpr uint32_t WaveSplitCurtains = 0x1B7F4908;
inline constexpr uint32_t Wave4CyclicGroups = 0x318B2E3E;
inline constexpr uint32_t WaveBowknot = 0xA5EDE497;
inline constexpr uint32_t WaveFenceRows = 0xA830A8BF;
inline constexpr uint32_t WaveCornSun = 0xF28ED9DB;
inline constexpr uint32_t Wave360GridRipple = 0x0E24135E;
inline constexpr uint32_t WaveBossSpecialForces = 0x3CB256ED;
inline constexpr uint32_t WaveFlag = 0x8FBCFD8D;
inline constexpr uint32_t WaveChaingunIntroduction = 0x6D980882;
inline constexpr uint32_t WaveSwimming5 = 0xC6311E53;
inline constexpr uint32_t WaveSpawnerRandom = 0x0C067EB4;
inline constexpr uint32_t WaveInfinity8 = 0xFAD313F5;
inline constexpr uint32_t Wave4LaneCrossing = 0x34BC03AF;
inline constexpr uint32_t WaveFootballKick = 0x02AEF108;
inline constexpr uint32_t WaveMarchingColumns = 0xCA863D1D;
inline constexpr uint32_t WaveBossSpecialNeeds = 0x38AF805A;
inline constexpr uint32_t WavePlanetLevel = 0x8AB4F843;
inline constexpr uint32_t WavePilotIntroduction = 0x5B7E259D;
inline constexpr uint32_t Wave4Astronauts = 0xA806A45B;
inline constexpr uint32_t WaveCentipede = 0x72BBB0C4;
inline constexpr uint32_t Wave5Saucers4Vendors = 0xBC7DF853;
inline constexpr uint32_t Wave4CardinalDirections = 0x11FB9999;
inline constexpr uint32_t Wave2Chainguns = 0xCCB6D605;
inline constexpr uint32_t WaveCornFireworks = 0x47620A41;
inline constexpr uint32_t WaveSpawnerRow = 0xFEB430EB;
inline constexpr uint32_t WaveBossHenperor = 0x14C9C02D;
inline constexpr uint32_t WaveMarchingU = 0x5ABC3F11;
inline constexpr uint32_t Wave360Crossing = 0x416E85D4;
inline constexpr uint32_t Wave3ChaingunWeave = 0x920AEA8B;
inline constexpr uint32_t WaveUShape = 0x942F5D99;
inline constexpr uint32_t Wave4LaneHighway = 0x9B72C038;
inline constexpr uint32_t WaveSpawnerCrossing = 0x6FCA529B;
inline constexpr uint32_t WaveBubbleChain = 0x8421EF62;
inline constexpr uint32_t WaveWormhole = 0xB98808E0;
inline constexpr uint32_t WaveBossHenterpriseB = 0xBB5A8595;
inline constexpr uint32_t WavePlanetMusic = 0xED9339AF;
inline constexpr uint32_t WaveQuadrantReinforcements = 0xF87F7457;
inline constexpr uint32_t WaveSphereShips = 0x9C076F61;
inline constexpr uint32_t WaveBowknot2Sided = 0x641DE5B2;
inline constexpr uint32_t WaveVerticalFences = 0x69D920E1;
inline constexpr uint32_t WaveFlowers = 0xD24D0855;
inline constexpr uint32_t WaveFromCoverToCover = 0x8F12D228;
inline constexpr uint32_t WaveBossSpecialBoth = 0x113536F8;
inline constexpr uint32_t Wave3DescendingGroups = 0xB7DFFB7A;
inline constexpr uint32_t Wave3x3Squares = 0xE258FF95;
inline constexpr uint32_t WaveClassic2x2E = 0x47545676;
inline constexpr uint32_t WaveTribute = 0xEBAB32FB;
inline constexpr uint32_t WaveBossCrabV2 = 0x4AD07B2A;
inline constexpr uint32_t WavePlanetLevelMixed = 0x7BF159F7;
inline constexpr uint32_t WaveClassic2Squares = 0x644C948B;
inline constexpr uint32_t WaveHighwayFromQuillet4 = 0xBD8DCA6C;
inline constexpr uint32_t WaveConcentricTriangles = 0x8E41C784;
inline constexpr uint32_t Wave4Chainguns = 0xD4CBF847;
inline constexpr uint32_t WaveSafeboxFinal = 0x8B5D2B85;
inline constexpr uint32_t WaveBossHenterpriseC = 0xBB5A8596;

// The rail-level waves' call that fires a level's trigger on every side (the ID the waves'
// table gives it).
inline constexpr uint32_t WavePlanetLevelRpcFireTriggerPoint = 0x1C80B8CA;

} // namespace class_ids
