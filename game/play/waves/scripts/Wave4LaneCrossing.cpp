// Four horizontal lanes crossed sideways by columns of four, one column a second: each column is
// a group with one enemy on each lane, neighbouring lanes run in opposite directions, and the
// directions flip with each of the three generators that a feeder releases one after another.
// An enemy that gets across leaves the game, and with it the Clean sweep bonus.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "hazards/UfoEggDropper.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4LaneCrossing final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave4LaneCrossing() : TableWave(class_ids::Wave4LaneCrossing) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave4LaneCrossing, Wave, class_ids::Wave4LaneCrossing)

namespace {

// The member of column m on lane n: lane 0 is always a chick, a saucer rides lane 3 of every
// fourth column from the third on, the rest are chickens.
Enemy* laneMember(int32_t k, int32_t m, int32_t n) {
    using namespace wave_script;
    if (m % (n + 1) == 0) return enemy<Chick>();
    if (n == 3 && m % 4 == 2) return enemy<UfoEggDropper>();
    auto* chicken = enemy<Vevezev>();
    chicken->setTorsoStyle(0, 2 * (4 * (4 - k) - n));
    chicken->setLookMode(2);
    return chicken;
}

} // namespace

void Wave4LaneCrossing::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    GeneratorEveryN* feeder = generatorEveryN(1);
    toObjectLayer(feeder);

    for (int32_t k = 0; k < 3; ++k) {
        Generator* columns = generator(1, false, 0.0, 1.0, 1.0);
        feeder->setContainedEnemy(columns);
        for (int32_t m = 0; m < 12; ++m) {
            EnemyGroup* column = group();
            columns->setContainedEnemy(column);
            for (int32_t n = 0; n < 4; ++n) {
                const float s = static_cast<float>(2 * ((k + n) % 2) - 1);
                const float a = (h * 0.5f) * -0.1f;
                const float b = (0.5f * h) * 0.65f;
                const float t = static_cast<float>(n - 0) / 3.0f;
                const float y = std::trunc(lerp(a, b, t));

                Enemy* member = laneMember(k, m, n);
                member->navigator->setTiltMode(0);
                column->addMember(member);

                NavBezierBase* crossing = bezierMove(0.125f, true);
                crossing->addPathVertex(w * 0.5f * 1.1f * -s, y, 0.0f, 400.0f * s, 100.0f * s, 0.0f);
                crossing->addPathVertex(w * 0.5f * 1.1f * s, y, 0.0f, 400.0f * s, 100.0f * s, 0.0f);
                crossing->setCurveEasing(11);
                queue(member, crossing);
                queue(member, bareCommand<NavRemove>());
            }
        }
    }
}
