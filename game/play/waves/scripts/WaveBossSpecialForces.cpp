// The special-forces chicken's wave 19 (the second planet's last wave): the wave builds the
// fighting chicken, brings it to life and leaves the fight to it; it ends when the chicken is
// beaten.
#include "bosses/specialforces/BossSpecialForcesArmed.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossSpecialForces final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossSpecialForces() : TableWave(class_ids::WaveBossSpecialForces) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossSpecialForcesArmed>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossSpecialForces, Wave, class_ids::WaveBossSpecialForces)
