// Black holes: three holes (four zoomed out) drift in from above to random resting places, and
// squad after squad of ten birds comes out of the first hole, glides into the next, pops out
// of another and keeps hopping from hole to hole for as long as it lives.
#include "base/Fatal.h"
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavFixedTarget.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "hazards/Portal.h"
#include "hazards/UfoEggDropper.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBlackHoles final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBlackHoles() : TableWave(class_ids::WaveBlackHoles) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveBlackHoles, Wave, class_ids::WaveBlackHoles)

void WaveBlackHoles::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    const int32_t numHoles = 3 + (variant != 0 ? 1 : 0);
    QOV_ASSERT_TEXT(numHoles < 10, u"numHoles<10");

    Portal* holes[9] = {};
    for (int32_t h = 0; h < numHoles; ++h) {
        const float t = static_cast<float>(h) / static_cast<float>(numHoles - 1);
        Portal* hole = enemy<Portal>();
        toObjectLayer(hole);
        hole->navigator->setLoopMode(2);
        hole->navigator->setFixedTarget(-0.5f * wv + t * wv, 0.575f * hv, 0.0f, 0.0f, nullptr);
        auto* drift = made<NavBezierAuto>(
            [&](NavBezierAuto* drift) { drift->setup(75.0f, false, t - 1.0f, 0.9f, t, -0.4f, 200.0f); });
        queue(hole, drift);
        holes[h] = hole;
    }

    for (int32_t g = 0; g < numHoles; ++g) {
        Generator* squad = generator(1, false, 0.25, 0.25, 0.25);
        gate->setContainedEnemy(squad);
        for (int32_t k = 0; k < 10; ++k) {
            Enemy* member = nullptr;
            const bool chicken = (g == 1 && k % 2 == 1) || g == 2;
            if (g == 3) {
                member = enemy<UfoEggDropper>();
            } else if (chicken) {
                auto* c = enemy<Vevezev>();
                c->setTorsoStyle(0, 2 * k + 16 * g);
                c->setGazeMode(2);
                member = c;
            } else {
                member = enemy<Chick>();
            }
            squad->setContainedEnemy(member);
            member->navigator->setLoopMode(1);

            int32_t e = 0;
            for (int32_t n = 0; n < numHoles; ++n) {
                auto* appear =
                    made<NavFixedTarget>([&](NavFixedTarget* appear) { appear->setTarget(0.0f, 0.0f, 0.0f, 0.0f); });
                appear->setAttachedFormation(holes[e]);
                appear->setDuration(0.1);
                queue(member, appear);

                const int32_t next = (e + 1) % numHoles;
                auto* glide =
                    made<NavFixedTarget>([&](NavFixedTarget* glide) { glide->setTarget(0.0f, 0.0f, 0.0f, 0.0f); });
                glide->setAttachedFormation(holes[next]);
                glide->setInfluenceInterpolation(6, 0.5f);
                glide->setDuration(2.0);
                queue(member, glide);
                e = (next + 1) % numHoles;
            }
        }
    }
}

