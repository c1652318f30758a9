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
QOV_STAND_IN_WAVE(WavePlanetLevelMixed, 0, false, Base)
