// The class IDs of the gameplay classes: chosen once (the hash of the class's name when it was
// first registered, as RuntimeClass.h's rule says; GameObject's is fixed by the design) and
// frozen, because saved games, level files and the wave table carry them. Never change one,
// not even when a class is renamed; a new class adds a line.
#pragma once

#include <cstdint>

namespace class_ids {

// Objects of the gameplay core.
inline constexpr uint32_t GameObject = 0xF8477391;
inline constexpr uint32_t CollisionCircle = 0x02254EBE;
inline constexpr uint32_t OwnedGameObject = 0x693DD60E;
inline constexpr uint32_t GameController = 0xFF6C9F1E;
inline constexpr uint32_t Wave = 0x00316133;
inline constexpr uint32_t MyRootObject = 0xA0BBD901;
inline constexpr uint32_t PlayerInfo = 0x42D74159;
// The game's screens (built in full with the background and the HUD).
inline constexpr uint32_t ContextBackground = 0x1CEF93A5;
inline constexpr uint32_t ContextHud = 0xEABB5CE6;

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

// Barriers and portals.
inline constexpr uint32_t BarrierStaged = 0x412CCBBF;
inline constexpr uint32_t BarrierLed = 0xA6F13EDC;
inline constexpr uint32_t Barrier0 = 0x26003897;
inline constexpr uint32_t Barrier1 = 0x26003898;
inline constexpr uint32_t Barrier2 = 0x26003899;
inline constexpr uint32_t Barrier3 = 0x2600389A;
inline constexpr uint32_t Barrier4 = 0x2600389B;
inline constexpr uint32_t BarrierSphere = 0x40E8398E;
inline constexpr uint32_t BarrierStagedRpcSetup = 0x8B36E695;
inline constexpr uint32_t BarrierLedRpcSetup = 0x8DD726B2;
inline constexpr uint32_t Portal = 0xC2B5CFD2;

// The boss base.
inline constexpr uint32_t EnemyGroupDamageStage = 0x972B4FDE;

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

// Calls of the in-game background.
inline constexpr uint32_t ContextBackgroundRpcSetSceneryKind = 0x94D39E15;
inline constexpr uint32_t ContextBackgroundRpcSetStarfieldStyle = 0x0AD7A4C5;
inline constexpr uint32_t ContextBackgroundRpcSetStarfieldSpeed = 0x0AD51D45;
inline constexpr uint32_t ContextBackgroundRpcSetScrollAngle = 0x745DB1CC;

// In-game overlays.
inline constexpr uint32_t ContextOverlay = 0x7ECAA5E7;
inline constexpr uint32_t Overlay = 0xDBDD8042;
inline constexpr uint32_t OverlayPause = 0x0220D380;
inline constexpr uint32_t OverlayComment = 0x4502D6D5;
inline constexpr uint32_t OverlayStack = 0x02613118;
inline constexpr uint32_t OverlayStackRpcSetStackId = 0xB7F7CDEC;

// The player's ship.
inline constexpr uint32_t PlayerObject = 0x62D4DD84;
inline constexpr uint32_t PlayerObjectRpcSetup = 0xBC22ED5A;
inline constexpr uint32_t PlayerObjectRpcSetHeatReserve = 0xE5CA9733;
inline constexpr uint32_t PlayerObjectRpcAddRecoil = 0x85550B70;
inline constexpr uint32_t PlayerObjectRpcSetWeapon = 0x7DA355DF;
inline constexpr uint32_t PlayerObjectRpcShowRing = 0x3E639D1A;
inline constexpr uint32_t PlayerObjectRpcShowSpeech = 0x688E3502;
inline constexpr uint32_t PlayerObjectRpcSetPosition = 0x294ABE2A;

// A spaced track ride's place as the server counts it.
inline constexpr uint32_t NavOnPathObjectSpacedRpcSetPlace = 0x43D009AC;

// Hazards: astronauts, safeboxes, fences, bubbles, footballs, saucers and sphereships.
inline constexpr uint32_t Astronaut = 0xA8918F41;
inline constexpr uint32_t Safebox = 0xDED4ECE8;
inline constexpr uint32_t Fence = 0x052BF6A1;
inline constexpr uint32_t FenceRpcConstruct = 0x07831E0B;
inline constexpr uint32_t FoodBubble = 0xC194D034;
inline constexpr uint32_t FoodBubbleRpcConstruct = 0xC28BEC1E;
inline constexpr uint32_t Football = 0x05D7AD93;
inline constexpr uint32_t FootballRpcConstruct = 0xF946CFFD;
inline constexpr uint32_t FootballRpcVanish = 0x3EFF84E1;
inline constexpr uint32_t Bubble = 0xA27118CC;
inline constexpr uint32_t BubbleRpcConstruct = 0xA881D8B6;
inline constexpr uint32_t Ufo = 0x0001772A;
inline constexpr uint32_t UfoWreck = 0x26E31346;
inline constexpr uint32_t UfoWreckRpcSetup = 0xB7E3C51C;
inline constexpr uint32_t UfoPilot01 = 0x3CA45293;
inline constexpr uint32_t UfoPilot23 = 0x3CA452D7;
inline constexpr uint32_t UfoPilot23Passive = 0x96771C12;
inline constexpr uint32_t UfoEggDropper = 0x369B5EB9;
inline constexpr uint32_t Sphereship = 0xB0A78C3B;

// The frying pan around a ship.
inline constexpr uint32_t FryingPan = 0x6E8C776E;
inline constexpr uint32_t FryingPanRpcSetAngle = 0x7BF62C46;
inline constexpr uint32_t FryingPanRpcSetup = 0x6822D144;

// The ship's super weapon.
inline constexpr uint32_t SuperWeapon = 0x5C0828D9;
inline constexpr uint32_t SuperWeaponRpcConstruct = 0x75046443;
inline constexpr uint32_t SuperWeaponRpcExplode = 0x0CBE4E6F;

// The Neutron Gun and its bullets.
inline constexpr uint32_t WeaponNeutron = 0x04AD0335;
inline constexpr uint32_t BulletNeutron = 0x38972A33;
inline constexpr uint32_t BulletNeutron1 = 0x4B7C70C4;
inline constexpr uint32_t BulletNeutron2 = 0x4B7C70C5;
inline constexpr uint32_t BulletNeutronRpcConstruct = 0xE6863C9D;

// The Utensil Poker and its forks.
inline constexpr uint32_t WeaponFork = 0x91F7945C;
inline constexpr uint32_t BulletFork = 0x60E4EC1A;
inline constexpr uint32_t BulletFork1 = 0x7D826F8B;
inline constexpr uint32_t BulletForkRpcConstruct = 0x2F3F1104;

// The Corn Shotgun and its pellets.
inline constexpr uint32_t WeaponCorn = 0x91F5EF3C;
inline constexpr uint32_t BulletCorn = 0x60E346FA;
inline constexpr uint32_t BulletCorn0 = 0x7D4C266A;

// The Photon Swarm and its missiles.
inline constexpr uint32_t WeaponSwarm = 0xD1D97A74;
inline constexpr uint32_t BulletSwarm = 0x7E71C9F2;
inline constexpr uint32_t BulletSwarm0 = 0x4CAB0862;
inline constexpr uint32_t BulletSwarm1 = 0x4CAB0863;
inline constexpr uint32_t BulletSwarmRpcConstruct = 0x022F72DC;
inline constexpr uint32_t BulletSwarmRpcAddPathVertex = 0x4F51ADEB;
inline constexpr uint32_t BulletSwarmRpcStop = 0x70491B7D;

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

// Satellites and the ship's docks.
inline constexpr uint32_t Dock = 0x00272F21;
inline constexpr uint32_t DockRpcSetSatellite = 0x743B0119;
inline constexpr uint32_t DockRpcSetDisabled = 0x8917200A;
inline constexpr uint32_t Satellite = 0x1E2638E7;
inline constexpr uint32_t SatelliteRpcConstruct = 0x9BECF951;
inline constexpr uint32_t SatelliteRpcInstall = 0xBF9216C3;
inline constexpr uint32_t SatelliteRpcSetMotion = 0x1E0189EE;
inline constexpr uint32_t SatelliteRpcRecoil = 0x963FDE4A;
inline constexpr uint32_t SatelliteRpcVanish = 0x9F520EB5;
inline constexpr uint32_t SatelliteArmed = 0xA6797A50;
inline constexpr uint32_t SatelliteArmedRpcShot = 0x6CF6C313;
inline constexpr uint32_t SatelliteArmedRpcTriggerPressed = 0x7022B5DF;
inline constexpr uint32_t SatelliteArmedRpcTriggerReleased = 0x7395284E;
inline constexpr uint32_t SatelliteArmedRpcFireStarted = 0xF90348D2;
inline constexpr uint32_t SatelliteArmedRpcFireStopped = 0xF9FF761A;
inline constexpr uint32_t SatelliteMicrogun = 0xCAD4662B;
inline constexpr uint32_t SatelliteFlamethrower = 0xC8E3BB17;
inline constexpr uint32_t SatelliteFlugun = 0x80EA6A98;
inline constexpr uint32_t SatelliteRocket = 0x9D14CBCF;

// The ship's ring and the energy pull.
inline constexpr uint32_t RingEffect = 0x37C8209D;
inline constexpr uint32_t RingEffectRpcSetup = 0xC5D03973;
inline constexpr uint32_t EnergyPull = 0x9AB88327;
inline constexpr uint32_t EnergyPullRpcSetup = 0x871785FD;
inline constexpr uint32_t EnergyPullRpcSyncAngle = 0x2D6A2CB0;
inline constexpr uint32_t EnergyPullRpcOnCrash = 0x88ADED7A;

// Projectiles and weapons: the bases.
inline constexpr uint32_t Bullet = 0xA276BE48;
inline constexpr uint32_t BulletRpcHit = 0x49D79A12;
inline constexpr uint32_t BulletRpcHitAt = 0x1E266F67;
inline constexpr uint32_t Weapon = 0xD24B958A;
inline constexpr uint32_t WeaponRpcFireAt = 0x0739A6CA;
inline constexpr uint32_t WeaponRpcAttach = 0xFC57F544;
inline constexpr uint32_t WeaponRpcSetPowerLevel = 0xC456F100;

// Projectiles and weapons: ion, fast bullets, chaingun, railgun, hypergun.
inline constexpr uint32_t BulletIon = 0x7F0EBE8E;
inline constexpr uint32_t BulletIon1 = 0x60E6907F;
inline constexpr uint32_t BulletIonRpcConstruct = 0xBFC43178;
inline constexpr uint32_t WeaponIon = 0x046C6690;
inline constexpr uint32_t BulletFast = 0x60E4B0B6;
inline constexpr uint32_t BulletFastRpcConstruct = 0x46EE9FA0;
inline constexpr uint32_t BulletFastRpcStop = 0xE6243DC1;
inline constexpr uint32_t BulletGatling = 0x14543C6E;
inline constexpr uint32_t BulletGatling1 = 0x9EDBCA5F;
inline constexpr uint32_t BulletGatling2 = 0x9EDBCA60;
inline constexpr uint32_t BulletHyperGun = 0xB8C44EDA;
inline constexpr uint32_t BulletHyperGun0 = 0xD14E2A4A;
inline constexpr uint32_t BulletHyperGun1 = 0xD14E2A4B;
inline constexpr uint32_t BulletMachineGun = 0xF8EE8347;
inline constexpr uint32_t BulletMachineGun0 = 0x16BEEC57;
inline constexpr uint32_t BulletMachineGun1 = 0x16BEEC58;
inline constexpr uint32_t BulletMachineGun2 = 0x16BEEC59;
inline constexpr uint32_t BulletMicrogun = 0x6900BC8C;
inline constexpr uint32_t BulletThickLaser = 0x4F88F772;
inline constexpr uint32_t WeaponGatling = 0xE06A1570;
inline constexpr uint32_t WeaponMachineGun = 0x3FE2D509;
inline constexpr uint32_t WeaponHyperGun = 0x0795481C;

// Continuous beams, the laser cannon and the Riddler: weapons, outlets and their calls.
inline constexpr uint32_t WeaponBeamRpcBeamsOn = 0x67299C29;
inline constexpr uint32_t WeaponBeamRpcBeamsOff = 0x4C5D20A7;
inline constexpr uint32_t WeaponCrazyBeam = 0xECD1B2A8;
inline constexpr uint32_t WeaponLightning = 0x5A7F79CE;
inline constexpr uint32_t WeaponPlasma = 0x05424628;
inline constexpr uint32_t OutletContinuousRpcSetOn = 0x76E82962;
inline constexpr uint32_t OutletContinuousRpcSetTarget = 0xA2C0DDCC;
inline constexpr uint32_t OutletContinuousRpcSetup = 0x76E82E4A;
inline constexpr uint32_t OutletCrazyBeam = 0x897A6FFB;
inline constexpr uint32_t OutletLightning = 0xF7283721;
inline constexpr uint32_t OutletPlasma = 0xE194CC5B;
inline constexpr uint32_t WeaponLaser = 0xD14F0981;
inline constexpr uint32_t OutletLaser = 0xE7801554;
inline constexpr uint32_t OutletLaser1 = 0xD782C005;
inline constexpr uint32_t OutletLaser2 = 0xD782C006;
inline constexpr uint32_t OutletLaser3 = 0xD782C007;
inline constexpr uint32_t OutletLaserRpcSetup = 0x1D30F52A;
inline constexpr uint32_t OutletLaserRpcShowBeam = 0xB0F17A2F;
inline constexpr uint32_t WeaponUzi = 0x046C9B02;
inline constexpr uint32_t OutletUzi = 0xD1329615;
inline constexpr uint32_t OutletUziRpcSetup = 0xA334A6EB;
inline constexpr uint32_t OutletUziRpcShowTracer = 0x414EB11C;

// Shockwaves and bombs.
inline constexpr uint32_t Shockwave = 0x0E5957EB;
inline constexpr uint32_t ShockwaveRpcConstruct = 0x3042BE55;
inline constexpr uint32_t ShockwaveRpcHit = 0x28DDA1F5;
inline constexpr uint32_t Bomb = 0x002617A0;
inline constexpr uint32_t BombRpcConstruct = 0x3A57B58A;

// Enemy projectiles and the satellites' projectiles.
inline constexpr uint32_t BulletBolt = 0x60E2B9D9;
inline constexpr uint32_t BulletBoltLayered = 0xEA9B639F;
inline constexpr uint32_t BulletBolt1 = 0x7D39F52A;
inline constexpr uint32_t BulletBolt2 = 0x7D39F52B;
inline constexpr uint32_t BulletBolt3 = 0x7D39F52C;
inline constexpr uint32_t BulletBolt4 = 0x7D39F52D;
inline constexpr uint32_t BulletBolt5 = 0x7D39F52E;
inline constexpr uint32_t BulletBoltRpcConstruct = 0x65407543;
inline constexpr uint32_t BulletBoltLayeredRpcConstruct = 0x63BFF809;
inline constexpr uint32_t BulletDroppings = 0x562C6BBE;
inline constexpr uint32_t BulletDroppingsRpcConstruct = 0x459F26A8;
inline constexpr uint32_t BulletElectricityArc = 0x5D25BCBF;
inline constexpr uint32_t BulletElectricityArcSweep = 0xA9C57A23;
inline constexpr uint32_t BulletElectricityArc1 = 0x01DD54D0;
inline constexpr uint32_t BulletElectricityArc5 = 0x01DD54D4;
inline constexpr uint32_t BulletElectricityArcSweep1 = 0xE274BEB4;
inline constexpr uint32_t BulletElectricityArcRpcConstruct = 0xEB790129;
inline constexpr uint32_t BulletElectricityArcSweepRpcConstruct = 0x49BBF48D;
inline constexpr uint32_t BulletEnergyBall = 0x993FB90D;
inline constexpr uint32_t BulletEnergyBallRpcConstruct = 0xD161E277;
inline constexpr uint32_t BulletFlamethrower = 0xB82659F8;
inline constexpr uint32_t BulletFlamethrowerRpcConstruct = 0xBB763BE2;
inline constexpr uint32_t BulletFlamethrowerRpcSetDamage = 0x278B0E08;
inline constexpr uint32_t BulletFluGlop = 0xE1009A01;
inline constexpr uint32_t BulletFluGlopRpcConstruct = 0x8807D16B;
inline constexpr uint32_t BulletForceField = 0x86453C1B;
inline constexpr uint32_t BulletForceFieldElectro = 0x4236A4A9;
inline constexpr uint32_t BulletForceFieldGold = 0x6094A701;
inline constexpr uint32_t BulletForceFieldBlue = 0x6091DD83;
inline constexpr uint32_t BulletForceFieldRpcConstruct = 0x66F66A85;
inline constexpr uint32_t BulletGrenade = 0x3AED74FE;
inline constexpr uint32_t BulletGrenadeRpcConstruct = 0x82F80FE8;
inline constexpr uint32_t BulletGrenadeRpcBounce = 0xB549E8FF;
inline constexpr uint32_t BulletGrenadeRpcExplode = 0x5A18CCD4;
inline constexpr uint32_t BulletLaunchChick = 0x6D7B6945;
inline constexpr uint32_t BulletLaunchVevezev = 0x6A7A7B8E;
inline constexpr uint32_t BulletLaunchChickRpcConstruct = 0x896FA6AF;
inline constexpr uint32_t BulletLaunchVevezevRpcConstruct = 0x4DB36E78;
inline constexpr uint32_t BulletPollen = 0x4520B852;
inline constexpr uint32_t BulletPollenRpcConstruct = 0x5C56F13C;
inline constexpr uint32_t BulletRamboKnife = 0x85635566;
inline constexpr uint32_t BulletRamboKnifeRpcConstruct = 0x8BD9CC50;
inline constexpr uint32_t BulletRocket = 0x49C615F0;
inline constexpr uint32_t BulletRocketRpcConstruct = 0x0397ABDA;
inline constexpr uint32_t BulletTaper = 0x7E781044;
inline constexpr uint32_t BulletTaperSweep = 0x40C1C8C8;
inline constexpr uint32_t BulletTaperBlue = 0x20F49E2C;
inline constexpr uint32_t BulletTaperGold = 0x20F767AA;
inline constexpr uint32_t BulletTaperPink = 0x20FC3DD6;
inline constexpr uint32_t BulletTaperRings = 0x40A82987;
inline constexpr uint32_t BulletTaperSweepElectro = 0x821A8CB6;
inline constexpr uint32_t BulletTaperRpcConstruct = 0xA43FC42E;
inline constexpr uint32_t BulletTaperSweepRpcConstruct = 0x57DE62B2;
inline constexpr uint32_t BulletTorpedo = 0x1D8F7945;
inline constexpr uint32_t BulletTorpedoRpcConstruct = 0xE81BB6AF;

// i40-finish: the Henterprise boss, its forms and wreck, and the small Henterprise ship.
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
