// The special-needs chicken's wave 29 (the third planet's last wave): the wave builds the
// fighting chicken, brings it to life and leaves the fight to it; it ends when the chicken is
// beaten. Its start is the special-forces wave's: the boss music at the plain view.
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossSpecialNeeds final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossSpecialNeeds() : TableWave(class_ids::WaveBossSpecialNeeds) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossSpecialNeedsArmed>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossSpecialNeeds, Wave, class_ids::WaveBossSpecialNeeds)
