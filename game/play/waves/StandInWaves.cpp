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

// The second series.
QOV_STAND_IN_WAVE(WaveBossCrabV2, TXT_WAVEBOSSCRABV2A, false, BossCrab, TXT_WAVEBOSSCRABV2B)
QOV_STAND_IN_WAVE(WaveBossHenperor, TXT_WAVEBOSSHENPEROR, false, BossHenperor)
QOV_STAND_IN_WAVE(WaveBossSpecialBoth, TXT_WAVEBOSSSPECIALBOTH, false, BossSpecialBoth)
QOV_STAND_IN_WAVE(WaveBossSpecialForces, TXT_WAVEBOSSSPECIALFORCES, false, BossSpecialForces)
QOV_STAND_IN_WAVE(WaveBossSpecialNeeds, TXT_WAVEBOSSSPECIALNEEDS, false, BossSpecialForces)
QOV_STAND_IN_WAVE(WaveCornSun, TXT_WAVECORNSUN1, false, Base, TXT_WAVECORNSUN2)

// The third series.
QOV_STAND_IN_WAVE(WavePlanetLevel, 0, false, Base)
QOV_STAND_IN_WAVE(WavePlanetLevelMixed, 0, false, Base)
QOV_STAND_IN_WAVE(WavePlanetMusic, 0, false, Base)
QOV_STAND_IN_WAVE(WaveSafeboxFinal, TXT_WAVESAFEBOXFINAL, false, SafeRingSmall)
QOV_STAND_IN_WAVE(WaveWormhole, TXT_WAVEWORMHOLE, false, SafeRingSmall)
