// Wave classes whose scripts are not built yet: each is registered under its own class ID,
// keeps the frame of its series (title, Clean sweep flag, its start) and builds nothing, so
// it finishes at once. A wave's own script replaces its line here with the class in
// waves/scripts.
#include "language/TextIds.h"
#include "waves/TableWave.h"
#include "world/ClassIdsWaves.h"

#define QOV_STAND_IN_WAVE(Name, title, cleanSweep, start, ...)                                                         \
    class Name final : public TableWave {                                                                              \
    public:                                                                                                            \
        QOV_DECLARE_RUNTIME_CLASS();                                                                                   \
        Name() : TableWave(title, cleanSweep, WaveStart::start __VA_OPT__(, ) __VA_ARGS__) {}                          \
        void local_createWave() override {}                                                                            \
    };                                                                                                                 \
    QOV_RUNTIME_CLASS_ID(Name, Wave, class_ids::Name)

// The third series.
QOV_STAND_IN_WAVE(WaveMarchingColumns, TXT_WAVEMARCHINGCOLUMNS, false, MarchingColumns)
QOV_STAND_IN_WAVE(WaveMarchingU, TXT_WAVEMARCHINGU, false, Base)
QOV_STAND_IN_WAVE(WavePilotIntroduction, TXT_WAVEPILOTINTRODUCTION, false, Base)
QOV_STAND_IN_WAVE(WavePlanetLevelMixed, 0, false, Base)
QOV_STAND_IN_WAVE(WaveQuadrantReinforcements, TXT_WAVEQUADRANTREINFORCEMENTS, false, Base)
QOV_STAND_IN_WAVE(WaveSafeboxFinal, TXT_WAVESAFEBOXFINAL, false, SafeRingSmall)
QOV_STAND_IN_WAVE(WaveTribute, TXT_WAVESPACEINVADERS, false, Base)
QOV_STAND_IN_WAVE(WaveSpawnerCrossing, TXT_WAVESPAWNERCROSSING, false, SpawnerCrossing)
QOV_STAND_IN_WAVE(WaveSpawnerIntroduction, TXT_WAVESPAWNERINTRODUCTION, false, Base)
QOV_STAND_IN_WAVE(WaveSpawnerRandom, TXT_WAVESPAWNERRANDOM, false, Base)
QOV_STAND_IN_WAVE(WaveSpawnerRow, TXT_WAVESPAWNERROW, true, Base)
QOV_STAND_IN_WAVE(WaveSphereShips, TXT_WAVESPHERESHIPS, true, Base)
QOV_STAND_IN_WAVE(WaveSplitCurtains, TXT_WAVESPLITCURTAINS, true, VariantScale)
QOV_STAND_IN_WAVE(WaveSwimming5, TXT_WAVESWIMMING5, true, Base)
QOV_STAND_IN_WAVE(WaveUShape, TXT_WAVEUSHAPE, true, UShape)
QOV_STAND_IN_WAVE(WaveVerticalFences, TXT_WAVEVERTICALFENCES, false, Base)
QOV_STAND_IN_WAVE(WaveWormhole, TXT_WAVEWORMHOLE, false, SafeRingSmall)
