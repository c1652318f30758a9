// Squares of four birds in the upper field, each bird on a corner, that fly in from below the
// bottom corners and then turn for ever in quarter turns, counter-clockwise. The zoomed-out
// variant fills a larger block with ricochet chickens and turning barriers.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavWait.h"
#include "hazards/Barrier4.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveClassic2x2D final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveClassic2x2D() : TableWave(class_ids::WaveClassic2x2D) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveClassic2x2D, Wave, class_ids::WaveClassic2x2D)

void WaveClassic2x2D::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const bool wide = variant != 0;
    const int32_t columns = wide ? 6 : 4;
    const int32_t rows = wide ? 3 : 2;
    // The corners' distance from the centre, truncated in single precision (42).
    const float r = std::trunc(30.0f / std::sin(kPi / 4.0f));

    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            for (int32_t k = 0; k < 4; ++k) {
                const Area area = visibleArea();
                const float vw = area.width();
                const float vh = area.height();
                const float wc = static_cast<float>(120 * columns - 120);
                const float hc = static_cast<float>(120 * rows - 120);
                const float cx = -wc / 2.0f + wc * static_cast<float>(i) / static_cast<float>(columns - 1);
                const float cy = hc / 2.0f - hc * static_cast<float>(j) / static_cast<float>(rows - 1) + 0.35f * 0.5f * vh;
                const float sg = i >= columns / 2 ? 1.0f : -1.0f;

                const bool bird = k < 2;
                Enemy* e = nullptr;
                if (bird && !wide) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 2 * i + 24);
                    chicken->setGazeMode(1);
                    e = chicken;
                } else if (bird) {
                    auto* chicken = enemy<VevezevRicochet>();
                    chicken->setTorsoStyle(2, -4 * i);
                    chicken->setFaceStyle(3);
                    chicken->setGazeMode(1);
                    e = chicken;
                } else if (!wide) {
                    e = enemy<Chick>();
                } else {
                    auto* barrier = made<Barrier4>(
                        [&](Barrier4* barrier) { barrier->setup(nullptr, 1.0f, 0.75f, 0.0f, kPi / 2.0f); });
                    barrier->setSecondary();
                    e = barrier;
                }
                toObjectLayer(e);
                const bool barrier = wide && !bird;
                if (!barrier) e->navigator->setTiltMode(1);
                e->navigator->setLoopMode(2);

                const float fk = static_cast<float>(k);
                NavBezierBase* entry = bezierMove(1.0f / 3.0f, true);
                entry->addPathVertex(sg * (0.5f * vw * 1.1f + 50.0f * fk), -(0.5f * vh * 1.15f) - 50.0f * fk, 0.0f, 0.0f,
                                     400.0f, 0.0f);
                entry->addPathVertex(cx, cy, 0.0f, 0.0f, 100.0f, 0.0f);
                entry->setDuration(2.0);
                queue(e, entry);

                for (int32_t m = 0; m < 4; ++m) {
                    const float a = (fk * kPi / 2.0f + kPi / 4.0f) + static_cast<float>(m) * kPi / 2.0f;
                    auto* step = made<NavFixedTarget>([&](NavFixedTarget* step) {
                        step->setTarget(cx + r * std::cos(a), cy + r * std::sin(a), 0.0f,
                                        barrier ? static_cast<float>(m) * kPi / 2.0f : kPi / 2.0f);
                    });
                    step->setInfluenceInterpolation(6, 1.0f);
                    step->setDuration(1.0);
                    queue(e, step);
                    queue(e, wait(0.5));
                }
            }
        }
    }
}

