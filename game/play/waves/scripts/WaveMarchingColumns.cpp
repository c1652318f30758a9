// Thirteen vertical columns march in one after another from beyond the left edge along a
// straight guide path; at most five stand side by side, and when one is wiped out the others
// close up and the next marches in. Chicken columns alternate with chicks between barriers;
// the last column is a row of saucers.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "hazards/Barrier0.h"
#include "hazards/Barrier1.h"
#include "hazards/Barrier2.h"
#include "hazards/UfoPilot23.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveMarchingColumns final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveMarchingColumns() : TableWave(class_ids::WaveMarchingColumns) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveMarchingColumns, Wave, class_ids::WaveMarchingColumns)

void WaveMarchingColumns::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const float w = visibleArea().width();

    // From W/8 to a tenth of a half width beyond the left edge, at uniform speed.
    BezierPathObject* guide = pathObject(0, 0.0f, 0.0f);
    toPathLayer(guide);
    guide->addVertex(w / 8.0f, 0.0f, 0.0f, -0.225f * w, 0.0f, 0.0f);
    guide->addVertex(-1.1f * w / 2.0f, 0.0f, 0.0f, -0.225f * w, 0.0f, 0.0f);

    GeneratorEveryN* feeder = generatorEveryN(5);
    toObjectLayer(feeder);

    for (int32_t r = 0; r < 13; ++r) {
        EnemyGroup* column = group();
        feeder->setContainedEnemy(column);
        column->navigator->setLoopMode(2);
        column->navigator->setFixedTarget(-1.1f * w / 2.0f, 0.0f, 0.0f, -kPi, nullptr);
        for (int32_t c = 0; c < 2; ++c) {
            auto* step = made<NavOnPathObjectSpaced>(
                [&](NavOnPathObjectSpaced* step) { step->setup(guide, 0.0f, 1.0f / 6.0f); });
            step->setInfluenceInterpolation(6, 1.0f);
            step->setDuration(1.0);
            queue(column, step);
        }

        const int32_t n = r % 2 == 0 ? 6 : 7;
        for (int32_t i = 0; i < n; ++i) {
            Enemy* member = nullptr;
            if (r == 12) {
                member = enemy<UfoPilot23>();
            } else if (r % 2 == 0) {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, 17 * r);
                chicken->setLookMode(2);
                member = chicken;
            } else if (i % 2 != 0) {
                member = enemy<Chick>();
            } else {
                BarrierLed* bar = barrier(r < 5 ? 0 : (r < 9 ? 1 : 2), kPi / 4.0f, 0.0f);
                bar->setSecondary();
                member = bar;
            }
            column->addMember(member);
            member->navigator->setTiltMode(0);
            const float y = 30.0f * static_cast<float>(n - 1) - 60.0f * static_cast<float>(i);
            member->navigator->setFixedTarget(0.0f, y, 0.0f, 0.0f, column);
        }
    }
}
