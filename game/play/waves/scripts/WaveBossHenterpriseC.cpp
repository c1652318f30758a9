// The Henterprise's wave 119 (the last wave of the game): the wave builds form C of the boss, brings it to life
// and leaves the fight to it; it ends when the boss and its wreck have gone.
#include "bosses/henterprise/BossHenterpriseC.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossHenterpriseC final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossHenterpriseC() : TableWave(class_ids::WaveBossHenterpriseC) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossHenterpriseC>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossHenterpriseC, Wave, class_ids::WaveBossHenterpriseC)
