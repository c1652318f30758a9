// Two formations, one after the other: a block of twelve columns by four rows glued to a grid
// that is bent along a large lying figure eight and snakes around it without end, while the
// whole figure comes down from above to the centre. The first has chickens in its middle rows
// and chicks outside; the second mixes chicks and chickens in the middle rows and lines its
// outer rows with barriers, and waits until the first is gone.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavGotoBezier.h"
#include "hazards/Barrier0.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveInfinity8 final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveInfinity8() : TableWave(class_ids::WaveInfinity8) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveInfinity8, Wave, class_ids::WaveInfinity8)

void WaveInfinity8::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const float hv = visibleArea().height();

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t k = 0; k < 2; ++k) {
        EnemyGroup* carrier = group();
        gate->setContainedEnemy(carrier);
        carrier->navigator->setTiltMode(0);
        NavBezierBase* descent = bezierMove(0.125f, true);
        descent->addPathVertex(0.0f, 0.5f * 2.1f * hv, 0.0f, 0.0f, -200.0f, 0.0f);
        descent->addPathVertex(0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f);
        queue(carrier, descent);

        EnemyGroup* crew = group();
        carrier->addMember(crew);

        Grid* lattice = grid();
        lattice->setSize(12, 4, 550.0f, 150.0f);
        lattice->setDeformBezierAlignment(1.0f);
        lattice->rebuild();
        lattice->bindLifetimeTo(crew);
        carrier->addMember(lattice);
        lattice->navigator->setTiltMode(0);
        lattice->navigator->setLoopMode(1);

        auto* eight = made<NavGotoBezier>([&](NavGotoBezier* eight) { eight->setSpeed(0.0625f, true); });
        eight->addPathVertex(200.0f, 200.0f, 0.0f, 200.0f, 0.0f, 0.0f);
        eight->addPathVertex(200.0f, -200.0f, 0.0f, -200.0f, 0.0f, 0.0f);
        eight->addPathVertex(-200.0f, 200.0f, 0.0f, -200.0f, 0.0f, 0.0f);
        eight->addPathVertex(-200.0f, -200.0f, 0.0f, 200.0f, 0.0f, 0.0f);
        eight->closeLoop();
        eight->setAttachedFormation(carrier);
        queue(lattice, eight);

        for (int32_t c = 0; c < 12; ++c) {
            for (int32_t r = 0; r < 4; ++r) {
                const bool middle = r == 1 || r == 2;
                Enemy* e = nullptr;
                if ((k == 0 && !middle) || (k == 1 && middle && c % 2 == 0)) {
                    e = enemy<Chick>();
                    crew->addMember(e);
                } else if (middle) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 32 * k);
                    chicken->setBrightness(0.5f + 0.5f * static_cast<float>(c) / 11.0f);
                    chicken->setLookMode(2);
                    crew->addMember(chicken);
                    e = chicken;
                } else {
                    auto* barrier = made<Barrier0>([&](Barrier0* barrier) {
                        barrier->setup(crew, 1.0f, 1.0f, 0.0f, r == 0 ? kPi / 2.0f : -kPi / 2.0f);
                    });
                    carrier->addMember(barrier);
                    e = barrier;
                }
                queue(e, glueToGrid(lattice, c, r, false));
            }
        }
    }
}
