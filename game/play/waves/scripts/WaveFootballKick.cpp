// Rows of chickens come down from above one at a time, each chicken with a football hanging
// below it. A few seconds after the row comes in every football is kicked down past the lower
// edge; the chickens hover for 5 s, fly back up and leave. The next row comes in only when every
// chicken and football of the last one is gone. The other variant plays three wider rows whose
// chickens stop at three staggered heights.
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/NavWait.h"
#include "formations/GeneratorEveryN.h"
#include "hazards/Football.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFootballKick final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFootballKick() : TableWave(class_ids::WaveFootballKick) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFootballKick, Wave, class_ids::WaveFootballKick)

void WaveFootballKick::local_createWave() {
    using namespace wave_script;
    const bool wide = variant != 0;
    const int32_t rows = wide ? 3 : 4;
    const int32_t skinStep = wide ? 12 : 24;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();
    const float y0 = 0.5f * hv * 1.3f;

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t r = 0; r < rows; ++r) {
        const int32_t n = (wide ? 6 : 2) * (r + 2);
        EnemyGroup* row = group();
        gate->setContainedEnemy(row);
        for (int32_t i = 0; i < n; ++i) {
            const float x = -wv / 2.0f + wv * static_cast<float>(i + 1) / static_cast<float>(n + 1);
            float y1 = 0.5f * hv * 0.7f;
            if (wide) {
                const float a = 0.35f * hv;
                const float b = 0.5f * hv * 0.2f;
                y1 = a + (b - a) * static_cast<float>(i % 3) / 2.0f;
            }

            auto* chicken = enemy<Vevezev>();
            chicken->setTorsoStyle(0, skinStep * (i % 2) + 4 * (r + 1));
            chicken->setFaceStyle(0);
            chicken->setLookMode(2);
            chicken->navigator->setTiltMode(0);
            chicken->navigator->setFixedTarget(x, y0, 0.0f, 0.0f, nullptr);
            row->addMember(chicken);

            NavGotoPoint* descent = gotoPoint(100.0f, false, x, y1, 0.0f);
            descent->setCurveEasing(3);
            queue(chicken, descent);
            queue(chicken, wait(5.0));
            NavGotoPoint* ascent = gotoPoint(100.0f, false, x, y0, 0.0f);
            ascent->setCurveEasing(2);
            queue(chicken, ascent);
            queue(chicken, bareCommand<NavKill>());

            const float u = drawF(40.0f);
            auto* ball = made<Football>([&](Football* ball) {
                const float d = drawF(0.5f);
                ball->construct(chicken, u - 20.0f, -30.0f, 0.0f, 3.0 + static_cast<double>(d));
            });
            ball->navigator->setFixedTarget(u - 20.0f, -30.0f, 0.0f, 0.0f, chicken);
            row->addMember(ball);
        }
    }
}
