// The Henterprise's wave 9 (the first planet's last wave): the wave builds form A of the boss, brings it to life
// and leaves the fight to it; it ends when the boss and its wreck have gone.
#include "bosses/henterprise/BossHenterpriseA.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossHenterpriseA final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossHenterpriseA() : TableWave(class_ids::WaveBossHenterpriseA) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossHenterpriseA>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossHenterpriseA, Wave, class_ids::WaveBossHenterpriseA)
