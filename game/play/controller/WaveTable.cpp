// The wave table, one row per wave index, planet by planet.
// Its 120 rows are fixed: a new wave takes the row of the wave it replaces. The wave is its
// class ID (world/ClassIdsWaves.h), its script (a TableWave in waves/scripts/), its row of
// waves/WaveKinds.cpp and its title (tools/language/registry.txt says how to add a text); its
// class then goes into the row here. A new boss is such a wave at a planet's last index, its
// kind's row marked `boss` with the rule by which the test autopilot spares it. The tests find
// waves and bosses through this table and the kinds' rows, never by index: the replaced class's
// row of the kinds goes (the wave-table test names it), and each test of the replaced wave says
// in one line that its wave is gone (skipped) until it is removed with the wave.
#include "controller/WaveTable.h"

#include "world/ClassIdsWaves.h"

const WaveTableRow kWaveTable[kWaveCount] = {
    // Planet 0
    {class_ids::WaveFirst, 0}, // 0
    {class_ids::WaveClassic2x2D, 0}, // 1
    {class_ids::WaveBarrierIntroduction5, 0}, // 2
    {class_ids::WaveAmphitheatre, 0}, // 3
    {class_ids::WaveSafeboxFlyby, 0}, // 4
    {class_ids::WaveSurfing, 0}, // 5
    {class_ids::WaveEnemyCages, 0}, // 6
    {class_ids::WaveBlackHoles, 0}, // 7
    {class_ids::Wave2GridSpin, 0}, // 8
    {class_ids::WaveBossHenterpriseA, 0}, // 9
    // Planet 1
    {class_ids::Wave2SquareSwap, 0}, // 10
    {class_ids::WaveSpawnerIntroduction, 0}, // 11
    {class_ids::WaveSplitCurtains, 0}, // 12
    {class_ids::Wave4CyclicGroups, 0}, // 13
    {class_ids::WaveSafeboxFlyby, 1}, // 14
    {class_ids::WaveBowknot, 0}, // 15
    {class_ids::WaveFenceRows, 0}, // 16
    {class_ids::WaveCornSun, 0}, // 17
    {class_ids::Wave360GridRipple, 0}, // 18
    {class_ids::WaveBossSpecialForces, 0}, // 19
    // Planet 2
    {class_ids::WaveFlag, 0}, // 20
    {class_ids::WaveChaingunIntroduction, 0}, // 21
    {class_ids::WaveSwimming5, 0}, // 22
    {class_ids::WaveSpawnerRandom, 0}, // 23
    {class_ids::WaveSafeboxFlyby, 2}, // 24
    {class_ids::WaveInfinity8, 0}, // 25
    {class_ids::Wave4LaneCrossing, 0}, // 26
    {class_ids::WaveFootballKick, 0}, // 27
    {class_ids::WaveMarchingColumns, 0}, // 28
    {class_ids::WaveBossSpecialNeeds, 0}, // 29
    // Planet 3
    {class_ids::WavePlanetLevel, 0}, // 30
    {class_ids::WavePlanetLevel, 0}, // 31
    {class_ids::WavePlanetLevel, 0}, // 32
    {class_ids::WavePlanetLevel, 0}, // 33
    {class_ids::WavePlanetLevel, 0}, // 34
    {class_ids::WavePlanetLevel, 0}, // 35
    {class_ids::WavePlanetLevel, 0}, // 36
    {class_ids::WavePlanetLevel, 0}, // 37
    {class_ids::WavePlanetLevel, 0}, // 38
    {class_ids::WavePlanetLevel, 0}, // 39
    // Planet 4
    {class_ids::WavePilotIntroduction, 0}, // 40
    {class_ids::Wave4Astronauts, 0}, // 41
    {class_ids::WaveCentipede, 0}, // 42
    {class_ids::Wave5Saucers4Vendors, 0}, // 43
    {class_ids::WaveSafeboxFlyby, 3}, // 44
    {class_ids::Wave4CardinalDirections, 0}, // 45
    {class_ids::Wave2Chainguns, 0}, // 46
    {class_ids::WaveCornFireworks, 0}, // 47
    {class_ids::WaveSpawnerRow, 0}, // 48
    {class_ids::WaveBossHenperor, 0}, // 49
    // Planet 5
    {class_ids::WavePlanetLevel, 0}, // 50
    {class_ids::WavePlanetLevel, 0}, // 51
    {class_ids::WavePlanetLevel, 0}, // 52
    {class_ids::WavePlanetLevel, 0}, // 53
    {class_ids::WavePlanetLevel, 0}, // 54
    {class_ids::WavePlanetLevel, 0}, // 55
    {class_ids::WavePlanetLevel, 0}, // 56
    {class_ids::WavePlanetLevel, 0}, // 57
    {class_ids::WavePlanetLevel, 0}, // 58
    {class_ids::WavePlanetLevel, 0}, // 59
    // Planet 6
    {class_ids::WaveMarchingU, 0}, // 60
    {class_ids::Wave360Crossing, 0}, // 61
    {class_ids::Wave3ChaingunWeave, 0}, // 62
    {class_ids::WaveUShape, 0}, // 63
    {class_ids::WaveSafeboxFlyby, 4}, // 64
    {class_ids::Wave4LaneHighway, 0}, // 65
    {class_ids::WaveSpawnerCrossing, 0}, // 66
    {class_ids::WaveBubbleChain, 0}, // 67
    {class_ids::WaveWormhole, 0}, // 68
    {class_ids::WaveBossHenterpriseB, 0}, // 69
    // Planet 7
    {class_ids::WavePlanetLevel, 0}, // 70
    {class_ids::WavePlanetMusic, 0}, // 71
    {class_ids::WavePlanetLevel, 0}, // 72
    {class_ids::WavePlanetLevel, 0}, // 73
    {class_ids::WavePlanetLevel, 0}, // 74
    {class_ids::WavePlanetLevel, 0}, // 75
    {class_ids::WavePlanetLevel, 0}, // 76
    {class_ids::WavePlanetLevel, 0}, // 77
    {class_ids::WavePlanetLevel, 0}, // 78
    {class_ids::WavePlanetLevel, 0}, // 79
    // Planet 8
    {class_ids::WaveQuadrantReinforcements, 0}, // 80
    {class_ids::WaveSphereShips, 0}, // 81
    {class_ids::WaveBowknot2Sided, 0}, // 82
    {class_ids::WaveVerticalFences, 0}, // 83
    {class_ids::WaveSafeboxFlyby, 5}, // 84
    {class_ids::WaveEnemyCages, 1}, // 85
    {class_ids::WaveFlowers, 0}, // 86
    {class_ids::WaveFromCoverToCover, 0}, // 87
    {class_ids::Wave4CyclicGroups, 1}, // 88
    {class_ids::WaveBossSpecialBoth, 0}, // 89
    // Planet 9
    {class_ids::Wave3DescendingGroups, 0}, // 90
    {class_ids::WaveBowknot, 1}, // 91
    {class_ids::Wave3x3Squares, 0}, // 92
    {class_ids::WaveClassic2x2E, 0}, // 93
    {class_ids::WaveSafeboxFlyby, 6}, // 94
    {class_ids::Wave360GridRipple, 1}, // 95
    {class_ids::WaveSplitCurtains, 1}, // 96
    {class_ids::WaveTribute, 0}, // 97
    {class_ids::WaveBlackHoles, 1}, // 98
    {class_ids::WaveBossCrabV2, 0}, // 99
    // Planet 10
    {class_ids::WavePlanetLevelMixed, 0}, // 100
    {class_ids::WavePlanetLevelMixed, 1}, // 101
    {class_ids::WavePlanetLevelMixed, 2}, // 102
    {class_ids::WavePlanetLevelMixed, 3}, // 103
    {class_ids::WavePlanetLevelMixed, 4}, // 104
    {class_ids::WavePlanetLevelMixed, 5}, // 105
    {class_ids::WavePlanetLevelMixed, 6}, // 106
    {class_ids::WavePlanetLevelMixed, 7}, // 107
    {class_ids::WavePlanetLevelMixed, 8}, // 108
    {class_ids::WavePlanetLevelMixed, 9}, // 109
    // Planet 11
    {class_ids::WaveClassic2Squares, 0}, // 110
    {class_ids::WaveFootballKick, 1}, // 111
    {class_ids::WaveHighwayFromQuillet4, 0}, // 112
    {class_ids::WaveClassic2x2D, 1}, // 113
    {class_ids::WaveSafeboxFlyby, 7}, // 114
    {class_ids::WaveConcentricTriangles, 0}, // 115
    {class_ids::Wave2GridSpin, 1}, // 116
    {class_ids::Wave4Chainguns, 0}, // 117
    {class_ids::WaveSafeboxFinal, 0}, // 118
    {class_ids::WaveBossHenterpriseC, 0}, // 119
};
