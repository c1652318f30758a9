// The barriers' introduction: two lanes of eight barriers drop in and slide along the lanes
// for ever, one lane each way, while sixteen chickens drop in above them onto a swaying 4 x 4
// grid. The barriers are secondary: the wave is won by shooting the chickens.
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "hazards/Barrier0.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBarrierIntroduction5 final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBarrierIntroduction5() : TableWave(class_ids::WaveBarrierIntroduction5) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveBarrierIntroduction5, Wave, class_ids::WaveBarrierIntroduction5)

void WaveBarrierIntroduction5::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    constexpr double kHalfPi = 1.5707963705062866;
    const Area screen = visibleArea();
    const float w = screen.width();
    const float h = screen.height();

    // The two lanes.
    for (int32_t i = 0; i < 2; ++i) {
        const float d = static_cast<float>(2 * (i % 2) - 1);
        const float t = static_cast<float>(i - 0) / 1.0f;
        const float ya = (h * 0.5f) * 0.0f;
        const float yb = 0.5f * h * -0.15f;
        const float y = ya + t * (yb - ya);

        BezierPathObject* lane = pathObject(0, 0.03125f, static_cast<float>(static_cast<double>(-d) * kHalfPi));
        toPathLayer(lane);
        lane->setLooping(true);
        lane->addVertex(w * 0.5f * 1.1f * -d, y + 50.0f, 0.0f, 200.0f * d, -100.0f, 0.0f);
        lane->addVertex(w * 0.5f * 1.1f * d, y + 50.0f, 0.0f, 200.0f * d, 100.0f, 0.0f);

        Generator* feeder = generator(1, false, 0.0, 0.1, 0.1);
        toObjectLayer(feeder);

        const float xa = (w * 0.5f) * -0.5f;
        const float xb = w * 0.5f * 0.5f;
        const float x = xa + t * (xb - xa);
        const float la = -(w * 0.5f);
        const float lb = 0.5f * w;
        for (int32_t j = 0; j < 8; ++j) {
            const float u = static_cast<float>(j - 0) / 8.0f;
            auto* barrier = made<Barrier0>([&](Barrier0* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
            feeder->setContainedEnemy(barrier);
            barrier->setSecondary();

            NavBezierBase* entry = bezierMove(1.0f / 3.0f, true);
            entry->addPathVertex(x, h * 0.5f * 1.15f, 0.0f, 0.0f, -100.0f, 0.0f);
            entry->addPathVertex(d * (la + u * (lb - la)), y, 0.0f, 0.0f, -100.0f, 0.0f);
            entry->setDuration(2.0);
            queue(barrier, entry);

            NavOnPathObject* ride = onPath(lane, u);
            ride->setInfluenceInterpolation(2, 1.0f);
            queue(barrier, ride);
        }
    }

    // The grid, a quarter of the visible height above the centre.
    const Area area = visibleArea();
    const float c = (area.top - area.bottom) * 0.5f * 0.5f;
    Grid* g = grid();
    g->setSize(4, 4, 250.0f, 150.0f);
    g->setOptions(true, false);
    g->setWaveEffect(0.0f, 25.0f, kPi, kPi, kHalfPi, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    g->rebuild();
    toObjectLayer(g);
    g->navigator->setFixedTarget(0.0f, c, 0.0f, 0.0f, nullptr);

    // Four rows of chickens, each from its own side.
    for (int32_t row = 0; row < 4; ++row) {
        const float e = static_cast<float>(2 * (row % 2) - 1);
        const double spread = 0.9 - 0.4 * static_cast<double>(row / 2);
        Generator* feeder = generator(1, false, 2.4, 0.1, 0.1);
        toObjectLayer(feeder);
        for (int32_t n = 0; n < 4; ++n) {
            const int32_t k = (row % 2 == 0) ? 3 - n : n;
            V3 p;
            g->getKnotPosition(&p, k, row, nullptr, true);
            p.y += c;

            auto* chicken = enemy<Vevezev>();
            chicken->setTorsoStyle(0, 32 + 2 * row);
            chicken->setLookMode(2);
            feeder->setContainedEnemy(chicken);

            const Area a1 = visibleArea();
            const Area a2 = visibleArea();
            const float hh = a1.top - a1.bottom;
            const float ww = a2.right - a2.left;
            NavBezierBase* entry = bezierMove(0.5f, true);
            entry->addPathVertex(static_cast<float>(static_cast<double>(ww * 0.5f) * spread) * e, hh * 0.5f * 1.15f, 0.0f,
                                 0.0f, -100.0f, 0.0f);
            entry->addPathVertex(p.x, p.y, p.z, -100.0f * e, 0.0f, 0.0f);
            entry->setDuration(1.5);
            queue(chicken, entry);

            NavGlueToGrid* glue = glueToGrid(g, k, row, false);
            glue->setInfluenceInterpolation(2, 2.0f);
            queue(chicken, glue);
        }
    }
}

