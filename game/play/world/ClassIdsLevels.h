// The frozen class IDs of the classes in game/play/levels/ (the rule of world/ClassIds.h: chosen
// once, never changed; a new class adds a line here). Level files carry these IDs, so a changed
// one makes every level written before unreadable.
#pragma once

#include <cstdint>

namespace class_ids {

// The level's object model: the editor object bases, the level, its layers and the rail.
inline constexpr uint32_t EditorObject = 0x31F2D51E;
inline constexpr uint32_t A99Object = 0x1169646A;
inline constexpr uint32_t EditorLevel = 0xCB01761F;
inline constexpr uint32_t EditorParallaxLayer = 0xFB5322D9;
inline constexpr uint32_t EditorCameraRailNode = 0x1D0B6CBE;
inline constexpr uint32_t EditorSpawnTrigger = 0x4DB0DB64;
inline constexpr uint32_t EditorZone = 0x6B07E223;
// The editor screen a level file keeps as the level's last child.
inline constexpr uint32_t EditorScreenRecord = 0x5C3E91A7;

// Editor enemies and their kinds.
inline constexpr uint32_t EditorEnemy = 0xCA8772C5;
inline constexpr uint32_t EditorEnemyChick = 0x337E32E7;
inline constexpr uint32_t EditorEnemyChickScuba = 0xD51B5555;
inline constexpr uint32_t EditorEnemyChickPhased = 0x71D6523C;
inline constexpr uint32_t EditorEnemyVevezev = 0xBC5635B0;
inline constexpr uint32_t EditorEnemyVevezevRicochet = 0xBA016881;
inline constexpr uint32_t EditorEnemyVevezevEggDropper = 0x08FC7CBF;

// Editor navigation: the sequence and the command kinds.
inline constexpr uint32_t EditorNavCommand = 0x6883C76B;
inline constexpr uint32_t EditorNavCommandSequence = 0xAF8564E4;
inline constexpr uint32_t EditorNavFixedTarget = 0xCC130523;
inline constexpr uint32_t EditorNavScrollTarget = 0x9943E2C2;
inline constexpr uint32_t EditorNavDelay = 0x5A6A459B;
inline constexpr uint32_t EditorNavOrient = 0xC245615D;
inline constexpr uint32_t EditorNavAttack = 0xA1C74F44;

// The further enemy kinds, the bubble text, paths and the path commands, containers and the
// mixer.
inline constexpr uint32_t EditorEnemyChaingun = 0x746E5652;
inline constexpr uint32_t EditorEnemyFormationAnchor = 0x616172EF;
inline constexpr uint32_t EditorEnemySphereship = 0x78FCF940;
inline constexpr uint32_t EditorEnemyUfoPilot23 = 0x04F9BFDC;
inline constexpr uint32_t EditorEnemyUfoEggDropper = 0xD698699E;
inline constexpr uint32_t EditorBubbleText = 0x2748A6B8;
inline constexpr uint32_t EditorBezierPath = 0x111A1415;
inline constexpr uint32_t EditorBezierVertex = 0xCE35EAE6;
inline constexpr uint32_t EditorBezierSegment = 0xAD39AC5B;
inline constexpr uint32_t EditorNavMove = 0x21CA4423;
inline constexpr uint32_t EditorNavGotoBezier = 0x8203B826;
inline constexpr uint32_t EditorNavGotoBezierOffCenter = 0x0B45C262;
inline constexpr uint32_t EditorNavGotoBezierOnLevel = 0xEAD3321B;
inline constexpr uint32_t EditorNavGotoBezierGlued = 0xCEFCC3B7;
inline constexpr uint32_t EditorEnemyContainer = 0x79798328;
inline constexpr uint32_t EditorEnemySpawner = 0xED9DE785;
inline constexpr uint32_t EditorEnemySpawnerEveryN = 0x63B54D3E;
inline constexpr uint32_t EditorEnemyFormation = 0xFA89A0F4;
inline constexpr uint32_t EditorEnemyMixer = 0x3433F46A;
// Grids, gluing to grids, ice rocks and collision circles.
inline constexpr uint32_t EditorGrid = 0x6AFD830D;
inline constexpr uint32_t EditorNavGlueToGrid = 0x399FDA42;
inline constexpr uint32_t EditorEnemyIceRocks = 0x84CB0CD8;
inline constexpr uint32_t EditorCollisionCircle = 0x21B235A5;
inline constexpr uint32_t LevelCollisionProxy = 0xF322C926;
inline constexpr uint32_t LevelCollisionProxyRpcSetup = 0x3BEB5AFC;
// The placements of the level planets' bosses.
inline constexpr uint32_t EditorEnemyBossCave = 0xCD9E4D5B;
inline constexpr uint32_t EditorEnemyBossCoop = 0xCD9E880D;
inline constexpr uint32_t EditorEnemyBossIce = 0xCFED9FED;
inline constexpr uint32_t EditorEnemyBossJellyfish = 0x699F5726;
// Terrain and scenery: the ground, its decorations, the scenery objects and their convulsions.
inline constexpr uint32_t EditorTerrain = 0xF8C7FDFC;
inline constexpr uint32_t Scenery = 0xE3722239;
inline constexpr uint32_t SceneryTerrainDeco = 0x67C6C1C9;
inline constexpr uint32_t SceneryTerrainDecoWave = 0x8DA5DF7C;
inline constexpr uint32_t SceneryBentQuad = 0xFCD51E4D;
inline constexpr uint32_t SceneryLogo = 0xB7E6296A;
inline constexpr uint32_t EditorConvulsingScenery = 0xE63C8F68;
inline constexpr uint32_t SceneryConvulsionDriver = 0x985C7D55;
inline constexpr uint32_t SceneryConvulsionDriverRpcBind = 0x64384017;
// Level hazards and the objects that place them: paths, tentacles, strikes, submarines,
// jellyfish, cave plants and crystals.
inline constexpr uint32_t RailActivationLength = 0x985D135C;
inline constexpr uint32_t EditorTentacle = 0x08973297;
inline constexpr uint32_t Tentacle = 0xED5545D0;
inline constexpr uint32_t TentacleRpcConstruct = 0x5B8DABBA;
inline constexpr uint32_t TentacleRpcSetExtension = 0x5483351E;
inline constexpr uint32_t EditorThunder = 0xFFFB9C21;
inline constexpr uint32_t EditorEnemyJellyfish = 0xC3611E4F;
inline constexpr uint32_t EditorEnemySubmarine = 0x9EC1764B;
inline constexpr uint32_t Submarine = 0x3B9815E6;
inline constexpr uint32_t SubmarineRpcSetup = 0x784167BC;
inline constexpr uint32_t EditorCavePlant = 0xF1D85725;
inline constexpr uint32_t EditorCrystal = 0xFAFC8D09;
inline constexpr uint32_t CavePlant = 0x6E58D17E;
inline constexpr uint32_t CavePlantRpcSetup = 0x7B703B54;
inline constexpr uint32_t LevelCrystal = 0xDBC9221A;
inline constexpr uint32_t LevelCrystalRpcSetEditorObject = 0x9045EF49;
// Ribbon paths of the scenery.
inline constexpr uint32_t EditorBezierSkin = 0x111BE25D;
inline constexpr uint32_t EditorBezierOffsetter = 0xBDAE4EBA;
// The editor's construct actions.
inline constexpr uint32_t EditorObjectRpcConstruct = 0xB8EEA008;
inline constexpr uint32_t EditorTerrainRpcConstruct = 0x152A05E6;
inline constexpr uint32_t EditorBezierSkinRpcConstruct = 0xF97683C7;
inline constexpr uint32_t SceneryTerrainDecoRpcConstruct = 0xE47FE533;
// The other actions of the level, its terrain and the editor screen.
inline constexpr uint32_t EditorTerrainRpcResizeTerrain = 0x0873A068;
inline constexpr uint32_t EditorLevelRpcCreateDefaultObjects = 0xB6ECA907;
inline constexpr uint32_t ContextEditorRpcShowClassConstructors = 0xAEBB7FC1;

} // namespace class_ids
