// On each side three curved walls of barriers fly in from above and settle along arcs that rise
// from the side edge to the upper edge. Forty birds, sixteen chicks and then three kinds of
// chickens, enter from beyond the upper corners, at most sixteen at a time; each hops without end
// between random points in a column near one side and, after every third hop, crosses to the
// other side behind the walls.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObject.h"
#include "hazards/BarrierLed.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFromCoverToCover final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFromCoverToCover() : TableWave(class_ids::WaveFromCoverToCover) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFromCoverToCover, Wave, class_ids::WaveFromCoverToCover)

void WaveFromCoverToCover::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    for (int32_t k = 0; k < 2; ++k) {
        const float g = static_cast<float>(2 * k - 1);
        for (int32_t j = 0; j < 3; ++j) {
            const float t = static_cast<float>(j) / 2.0f;
            BezierPathObject* arc = pathObject(0, 0.0f, 0.0f);
            toPathLayer(arc);
            arc->addVertex(g * 0.5f * wv, 0.5f * hv * (-0.6f - 0.29999995f * t), 0.0f,
                           -20.0f * static_cast<float>(j + 10) * g, 0.0f, 0.0f);
            arc->addVertex(g * 0.5f * wv * static_cast<float>(0.5 - 0.3999999985 * static_cast<double>(t)), 0.5f * hv,
                           0.0f, 0.0f, 20.0f * static_cast<float>(j) + 150.0f, 0.0f);

            const int32_t nb = 2 * j + 6;
            for (int32_t m = 0; m < nb; ++m) {
                const float u = static_cast<float>(m) / static_cast<float>(nb - 1);
                // The lowest level wears the strongest barriers.
                Enemy* bar = barrier(2 - j, kPi / 16.0f, g * kPi / 2.0f);
                toObjectLayer(bar);
                bar->setSecondary();
                bar->navigator->setFixedTarget(0.0f, 0.5f * hv * 1.15f, 0.0f, static_cast<float>(k) * kPi, nullptr);
                NavOnPathObject* place = onPath(arc, u);
                place->setInfluenceInterpolation(3, 0.5f);
                queue(bar, place);
            }
        }
    }

    GeneratorEveryN* gate = generatorEveryN(16);
    toObjectLayer(gate);

    for (int32_t b = 0; b < 40; b += 2) {
        for (int32_t q = 0; q < 2; ++q) {
            const float sigma = q == 0 ? -1.0f : 1.0f;
            const float c = q == 0 ? 1.0f : -1.0f;
            Enemy* e = nullptr;
            if (b < 16) {
                e = enemy<Chick>();
            } else if (b < 24) {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, b);
                chicken->setLookMode(2);
                e = chicken;
            } else if (b < 32) {
                auto* dropper = enemy<VevezevEggDropper>();
                dropper->setTorsoStyle(1, b);
                dropper->setFaceStyle(1);
                dropper->setLookMode(2);
                e = dropper;
            } else {
                auto* ricochet = enemy<VevezevRicochet>();
                ricochet->setTorsoStyle(2, b);
                ricochet->setFaceStyle(3);
                ricochet->setLookMode(2);
                e = ricochet;
            }
            gate->setContainedEnemy(e);
            e->navigator->setTiltMode(1);
            e->navigator->setLoopMode(2);
            e->navigator->setFixedTarget(0.5f * wv * 1.1f * c, 0.5f * hv * 1.15f, 0.0f, static_cast<float>(q) * kPi,
                                         nullptr);
            for (int32_t half = 0; half < 2; ++half) {
                const float rho = half == 0 ? -1.0f : 1.0f;
                const float a = 0.75f * sigma * rho;
                for (int32_t h = 0; h < 3; ++h) {
                    auto* hop = made<NavBezierAuto>([&](NavBezierAuto* hop) {
                        hop->setup(100.0f, false, a - 0.25f, 0.9f, a + 0.25f, -0.25f, 100.0f);
                    });
                    queue(e, hop);
                }
                auto* cross = made<NavBezierAuto>([&](NavBezierAuto* cross) {
                    cross->setup(0.75f, true, -a - 0.25f, 0.8f, 0.25f - a, 0.5f, 100.0f);
                });
                queue(e, cross);
            }
        }
    }
}
