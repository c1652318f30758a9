// The emperor chicken's wave 49 (the fifth planet's last wave): the wave builds the fighting
// emperor chicken, brings it to life and leaves the fight to it; it ends when the chicken is
// beaten.
#include "bosses/henperor/BossHenperorArmed.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossHenperor final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossHenperor() : TableWave(class_ids::WaveBossHenperor) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossHenperorArmed>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossHenperor, Wave, class_ids::WaveBossHenperor)
