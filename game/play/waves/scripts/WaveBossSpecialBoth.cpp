// Wave 89 (the ninth planet's last wave): the special-forces chicken and then the special-needs
// chicken in their paired forms, both in play at once; the wave lasts until both are beaten.
#include "bosses/specialforces/BossSpecialForcesArmed.h"
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBossSpecialBoth final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBossSpecialBoth() : TableWave(class_ids::WaveBossSpecialBoth) {}
    void local_createWave() override {
        using namespace wave_script;
        toObjectLayer(enemy<BossSpecialForcesPaired>());
        toObjectLayer(enemy<BossSpecialNeedsPaired>());
    }
};
QOV_RUNTIME_CLASS_ID(WaveBossSpecialBoth, Wave, class_ids::WaveBossSpecialBoth)
