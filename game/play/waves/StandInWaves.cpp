// Wave classes whose scripts are not built yet: each is registered under its own name and
// class ID, keeps the wave contract (a default constructor with its flags, boss waves mark
// themselves at their start) and builds nothing, so it finishes at once. A wave's own issue
// replaces its line here with the class of its script.
#include "controller/Wave.h"
#include "world/ClassIds.h"

namespace {

class StandInWave : public Wave {
public:
    StandInWave(bool boss, bool allKilledBonus) : boss_(boss) { bAllKilledBonus = allKilledBonus; }
    void local_startWave() override {
        if (boss_) bBossWave = true;
        Wave::local_startWave();
    }
    void local_createWave() override {}

private:
    bool boss_;
};

} // namespace

#define QOV_STAND_IN_WAVE(Name, boss, allKilledBonus)                                                                  \
    class Name final : public StandInWave {                                                                            \
    public:                                                                                                            \
        QOV_DECLARE_RUNTIME_CLASS();                                                                                   \
        Name() : StandInWave(boss, allKilledBonus) {}                                                                  \
    };                                                                                                                 \
    QOV_RUNTIME_CLASS_ID(Name, Wave, class_ids::Name)

QOV_STAND_IN_WAVE(WaveFirst, false, false)
QOV_STAND_IN_WAVE(WaveClassic2x2D, false, false)
QOV_STAND_IN_WAVE(WaveBarrierIntroduction5, false, false)
QOV_STAND_IN_WAVE(WaveAmphitheatre, false, false)
QOV_STAND_IN_WAVE(WaveSafeboxFlyby, false, false)
QOV_STAND_IN_WAVE(WaveSurfing, false, true)
QOV_STAND_IN_WAVE(WaveEnemyCages, false, false)
QOV_STAND_IN_WAVE(WaveBlackHoles, false, false)
QOV_STAND_IN_WAVE(Wave2GridSpin, false, false)
QOV_STAND_IN_WAVE(WaveBossHenterpriseA, true, false)
QOV_STAND_IN_WAVE(Wave2SquareSwap, false, false)
QOV_STAND_IN_WAVE(WaveSpawnerIntroduction, false, false)
QOV_STAND_IN_WAVE(WaveSplitCurtains, false, true)
QOV_STAND_IN_WAVE(Wave4CyclicGroups, false, false)
QOV_STAND_IN_WAVE(WaveBowknot, false, true)
QOV_STAND_IN_WAVE(WaveFenceRows, false, true)
QOV_STAND_IN_WAVE(WaveCornSun, false, false)
QOV_STAND_IN_WAVE(Wave360GridRipple, false, false)
QOV_STAND_IN_WAVE(WaveBossSpecialForces, true, false)
QOV_STAND_IN_WAVE(WaveFlag, false, false)
QOV_STAND_IN_WAVE(WaveChaingunIntroduction, false, false)
QOV_STAND_IN_WAVE(WaveSwimming5, false, true)
QOV_STAND_IN_WAVE(WaveSpawnerRandom, false, false)
QOV_STAND_IN_WAVE(WaveInfinity8, false, false)
QOV_STAND_IN_WAVE(Wave4LaneCrossing, false, true)
QOV_STAND_IN_WAVE(WaveFootballKick, false, true)
QOV_STAND_IN_WAVE(WaveMarchingColumns, false, false)
QOV_STAND_IN_WAVE(WaveBossSpecialNeeds, true, false)
QOV_STAND_IN_WAVE(WavePilotIntroduction, false, false)
QOV_STAND_IN_WAVE(Wave4Astronauts, false, false)
QOV_STAND_IN_WAVE(WaveCentipede, false, true)
QOV_STAND_IN_WAVE(Wave5Saucers4Vendors, false, false)
QOV_STAND_IN_WAVE(Wave4CardinalDirections, false, false)
QOV_STAND_IN_WAVE(Wave2Chainguns, false, false)
QOV_STAND_IN_WAVE(WaveCornFireworks, false, false)
QOV_STAND_IN_WAVE(WaveSpawnerRow, false, true)
QOV_STAND_IN_WAVE(WaveBossHenperor, true, false)
QOV_STAND_IN_WAVE(WaveMarchingU, false, false)
QOV_STAND_IN_WAVE(Wave360Crossing, false, true)
QOV_STAND_IN_WAVE(Wave3ChaingunWeave, false, true)
QOV_STAND_IN_WAVE(WaveUShape, false, true)
QOV_STAND_IN_WAVE(Wave4LaneHighway, false, true)
QOV_STAND_IN_WAVE(WaveSpawnerCrossing, false, false)
QOV_STAND_IN_WAVE(WaveBubbleChain, false, false)
QOV_STAND_IN_WAVE(WaveWormhole, false, false)
QOV_STAND_IN_WAVE(WaveBossHenterpriseB, true, false)
QOV_STAND_IN_WAVE(WaveQuadrantReinforcements, false, false)
QOV_STAND_IN_WAVE(WaveSphereShips, false, true)
QOV_STAND_IN_WAVE(WaveBowknot2Sided, false, true)
QOV_STAND_IN_WAVE(WaveVerticalFences, false, false)
QOV_STAND_IN_WAVE(WaveFlowers, false, false)
QOV_STAND_IN_WAVE(WaveFromCoverToCover, false, false)
QOV_STAND_IN_WAVE(WaveBossSpecialBoth, true, false)
QOV_STAND_IN_WAVE(Wave3DescendingGroups, false, false)
QOV_STAND_IN_WAVE(Wave3x3Squares, false, true)
QOV_STAND_IN_WAVE(WaveClassic2x2E, false, false)
QOV_STAND_IN_WAVE(WaveTribute, false, false)
QOV_STAND_IN_WAVE(WaveBossCrabV2, true, false)
QOV_STAND_IN_WAVE(WaveClassic2Squares, false, false)
QOV_STAND_IN_WAVE(WaveHighwayFromQuillet4, false, false)
QOV_STAND_IN_WAVE(WaveConcentricTriangles, false, false)
QOV_STAND_IN_WAVE(Wave4Chainguns, false, false)
QOV_STAND_IN_WAVE(WaveSafeboxFinal, false, false)
QOV_STAND_IN_WAVE(WaveBossHenterpriseC, true, false)
QOV_STAND_IN_WAVE(WavePlanetLevel, false, false)
QOV_STAND_IN_WAVE(WavePlanetLevelMixed, false, false)
QOV_STAND_IN_WAVE(WavePlanetMusic, false, false)
