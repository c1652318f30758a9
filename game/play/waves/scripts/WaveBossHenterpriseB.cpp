// The Henterprise's wave 69 (the seventh planet's last wave): the wave builds form B of the boss, brings it to life
// and leaves the fight to it; it ends when the boss and its wreck have gone.
#include "bosses/henterprise/BossHenterpriseB.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossHenterpriseB final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossHenterpriseB() : TableWave(class_ids::WaveBossHenterpriseB) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossHenterpriseB>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossHenterpriseB, Wave, class_ids::WaveBossHenterpriseB)
