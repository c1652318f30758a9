// Six by two squares of four egg-dropping pilot chickens. Each square lets its chickens in one
// after another; they fly in from below the bottom corners towards the square's centre and then
// walk its corners in quarter turns while the square sinks a little at every step and springs
// back up after the fourth.
#include <cmath>

#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavWait.h"
#include "formations/Generator.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveClassic2x2E final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveClassic2x2E() : TableWave(class_ids::WaveClassic2x2E) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveClassic2x2E, Wave, class_ids::WaveClassic2x2E)

void WaveClassic2x2E::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    // The corners' distance from the centre, truncated in single precision (42).
    const float r = std::trunc(30.0f / std::sin(kPi / 4.0f));

    for (int32_t i = 0; i < 6; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            Generator* square = generator(1, false, 0.0, 0.25, 0.25);
            toObjectLayer(square);

            for (int32_t k = 0; k < 4; ++k) {
                const Area area = visibleArea();
                const float vw = area.width();
                const float vh = area.height();
                const float cx = 600.0f * (static_cast<float>(i) / 5.0f) - 300.0f;
                const float cy = 60.0f - 120.0f * (static_cast<float>(j) / 1.0f) + 0.6f * 0.5f * vh;
                const float sg = i >= 3 ? 1.0f : -1.0f;

                auto* chicken = enemy<VevezevEggDropper>();
                chicken->setTorsoStyle(1, -8 * k);
                chicken->setFaceStyle(1);
                chicken->setGazeMode(2);
                square->setContainedEnemy(chicken);
                chicken->navigator->setTiltMode(1);
                chicken->navigator->setLoopMode(2);

                NavBezierBase* entry = bezierMove(0.5f, true);
                entry->addPathVertex(sg * 0.5f * vw * 1.1f, -(0.5f * vh * 1.15f), 0.0f, 0.0f, 400.0f, 0.0f);
                entry->addPathVertex(cx, cy, 0.0f, 0.0f, 100.0f, 0.0f);
                entry->setDuration(1.5);
                queue(chicken, entry);

                const float fk = static_cast<float>(k);
                for (int32_t m = 0; m < 4; ++m) {
                    const float a = (fk * kPi / 2.0f + 3.0f * kPi / 4.0f) + static_cast<float>(m) * kPi / 2.0f;
                    auto* step = made<NavFixedTarget>([&](NavFixedTarget* step) {
                        step->setTarget(cx + r * std::cos(a), cy - 50.0f * static_cast<float>(m) + r * std::sin(a),
                                        0.0f, kPi / 2.0f);
                    });
                    step->setInfluenceInterpolation(6, 2.0f);
                    step->setDuration(0.5);
                    queue(chicken, step);
                    queue(chicken, wait(0.5));
                }
            }
        }
    }
}
