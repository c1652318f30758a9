// A large spinning ring of four rows: barriers armour the outer row, chicks and chickens fill the
// inner three. Its centre drifts about the middle of the field while it turns and ripples. All
// its enemies fly in at once from beyond every edge, each from the side opposite its place on
// the ring, so they stream through the middle and fan out into the ring.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "hazards/BarrierLed.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveWormhole final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveWormhole() : TableWave(class_ids::WaveWormhole) {}
    void local_createWave() override;

private:
    // The enemy of a knot: barriers on the outer row, chicks on the next, chickens inside.
    static Enemy* ringMember(int32_t column, int32_t row);
};
QOV_RUNTIME_CLASS_ID(WaveWormhole, Wave, class_ids::WaveWormhole)

Enemy* WaveWormhole::ringMember(int32_t column, int32_t row) {
    using namespace wave_script;
    if (row == 0) {
        BarrierLed* armour = barrier(2, -kAnglePi / 16.0f, kAnglePi / 2.0f);
        armour->setSecondary();
        return armour;
    }
    if (row == 1) {
        Enemy* chick = enemy<Chick>();
        chick->navigator->setTiltMode(1);
        return chick;
    }
    auto* chicken = enemy<Vevezev>();
    chicken->setTorsoStyle(0, column);
    chicken->setLookMode(2);
    chicken->navigator->setTiltMode(1);
    return chicken;
}

void WaveWormhole::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float m = 50.0f * viewScale;
    const float entryFrame[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};

    // 32 columns: the 32nd lies on the first, so 31 go once around.
    Grid* ring = driftingRing(32, 4, 150.0f, 300.0f);
    for (int32_t i = 0; i < 31; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            // Odd columns hold only a chick.
            if (i % 2 == 1 && j != 1) continue;
            GeneratorEveryN* feeder = generatorEveryN(1);
            toObjectLayer(feeder);
            Enemy* e = ringMember(i, j);
            feeder->setContainedEnemy(e);
            glueFromOpposite(e, ring, i, j, entryFrame);
        }
    }
}
