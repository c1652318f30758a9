// The crab's wave 99 (the tenth planet's last wave): the wave builds the fighting crab, brings
// it to life with its tentacles and leaves the fight to it; its segments keep the wave open
// until the crab is beaten.
#include "bosses/crab/BossCrabV2.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossCrabV2 final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossCrabV2() : TableWave(class_ids::WaveBossCrabV2) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossCrabV2>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossCrabV2, Wave, class_ids::WaveBossCrabV2)
