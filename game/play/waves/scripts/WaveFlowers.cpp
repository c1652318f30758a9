// Three flowers drifting about the upper half of the field. Each has a chicken at its centre and
// a ring of sixteen chicks for petals that run around a six-pointed star; when a ring is wiped
// out the next of four flies in, and when the centre chicken dies the next of four takes its
// place. The flowers share one turning star and each follows its own wandering anchor.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavFixedTarget.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFlowers final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFlowers() : TableWave(class_ids::WaveFlowers) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFlowers, Wave, class_ids::WaveFlowers)

void WaveFlowers::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();

    BezierPathObject* star = pathObject(0, 0.0625f, -kPi / 2.0f);
    for (int32_t i = 0; i < 12; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const float r = i % 2 == 0 ? 100.0f : 50.0f;
        star->addVertex(r * std::cos(a), r * std::sin(a), 0.0f, 20.0f * std::cos(a + kPi / 2.0f),
                        20.0f * std::sin(a + kPi / 2.0f), 0.0f);
    }
    star->closeLoop();
    toPathLayer(star);

    FormationAnchor* wanderers[3];
    FormationAnchor* centres[3];
    for (int32_t a = 0; a < 3; ++a) {
        const float xl = -0.5f * (vw * 0.5f);
        const float xr = 0.5f * (vw * 0.5f);
        const float xa = xl + (xr - xl) * static_cast<float>(a) / 2.0f;
        FormationAnchor* wanderer = anchor();
        toObjectLayer(wanderer);
        wanderer->navigator->setLoopMode(2);
        wanderer->navigator->setFixedTarget(xa, 0.0f, 0.0f, 0.0f, nullptr);
        auto* wander = made<NavBezierAuto>([&](NavBezierAuto* wander) {
            wander->setup(25.0f, false, xa / (0.5f * vw) - 0.25f, 0.8f, xa / (0.5f * vw) + 0.25f, 0.0f, 200.0f);
        });
        queue(wanderer, wander);

        FormationAnchor* centre = anchor();
        toObjectLayer(centre);
        centre->navigator->setTiltMode(0);
        centre->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, wanderer);
        wanderers[a] = wanderer;
        centres[a] = centre;
    }

    for (int32_t f = 0; f < 3; ++f) {
        const float sx = -0.5f * vw + vw * static_cast<float>(f) / 2.0f;
        const float sy = vh * 0.5f * 1.15f;
        GeneratorEveryN* rings = generatorEveryN(1);
        toObjectLayer(rings);
        for (int32_t n = 0; n < 4; ++n) {
            Generator* ring = generator(1, false, 1.0, 0.25, 0.25);
            rings->setContainedEnemy(ring);
            for (int32_t m = 0; m < 16; ++m) {
                const float u = static_cast<float>(m) / 16.0f;
                auto* petal = enemy<Chick>();
                ring->setContainedEnemy(petal);
                petal->navigator->setFixedTarget(sx, sy, 0.0f, 0.0f, nullptr);
                NavOnPathObject* ride = onPath(star, -u);
                ride->setAttachedFormation(centres[f]);
                ride->setInfluenceInterpolation(1, 0.5f);
                ride->setDuration(6.0);
                queue(petal, ride);
            }
        }
    }

    for (int32_t f = 0; f < 3; ++f) {
        const float sx = -0.5f * vw + vw * static_cast<float>(f) / 2.0f;
        const float sy = vh * 0.5f * 1.15f;
        GeneratorEveryN* hearts = generatorEveryN(1);
        toObjectLayer(hearts);
        for (int32_t q = 12; q <= 24; q += 4) {
            auto* chicken = enemy<Vevezev>();
            hearts->setContainedEnemy(chicken);
            chicken->setTorsoStyle(0, q);
            chicken->setGazeMode(2);
            chicken->navigator->setTiltMode(1);
            chicken->navigator->setFixedTarget(sx, sy, 0.0f, kPi / 2.0f, nullptr);
            auto* hold =
                made<NavFixedTarget>([&](NavFixedTarget* hold) { hold->setTarget(0.0f, 0.0f, 0.0f, kPi / 2.0f); });
            hold->setInfluenceInterpolation(6, 0.5f);
            hold->setAttachedFormation(wanderers[f]);
            queue(chicken, hold);
        }
    }
}
