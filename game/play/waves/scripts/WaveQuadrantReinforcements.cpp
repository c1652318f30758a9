// A rippling grid hangs above the centre. Each of its four quadrants is filled by a chain of six
// reinforcement stages of its own, every stage larger than the one before and of another kind:
// a barrier sphere, ricochet chickens, egg-dropping chickens, chickens and two stages of chicks.
// A stage flies in from the quadrant's outer corner once the one before it is wiped out.
#include <algorithm>

#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "hazards/BarrierSphere.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveQuadrantReinforcements final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveQuadrantReinforcements() : TableWave(class_ids::WaveQuadrantReinforcements) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveQuadrantReinforcements, Wave, class_ids::WaveQuadrantReinforcements)

void WaveQuadrantReinforcements::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    Grid* g = grid();
    g->setSize(12, 6, 600.0f, 250.0f);
    g->setOptions(true, false);
    g->setRippleEffect(0.0f, -250.0f, 0.0f, 0.0f, 50.0f, 100.0f, -1.0f, false, static_cast<double>(0.7853982f));
    g->rebuild();
    toObjectLayer(g);
    g->navigator->setFixedTarget(0.0f, 0.5f * 0.35f * h, 0.0f, 0.0f, nullptr);

    for (int32_t q = 0; q < 4; ++q) {
        const float sx = static_cast<float>(2 * (q % 2) - 1);
        const float sy = static_cast<float>(1 - 2 * (q / 2));
        GeneratorEveryN* feeder = generatorEveryN(1);
        toObjectLayer(feeder);

        int32_t columns = 1, rows = 1;
        for (int32_t s = 0; s < 6; ++s) {
            Generator* stage = generator(1, false, 0.0, 0.1, 0.1);
            feeder->setContainedEnemy(stage);
            for (int32_t i = 0; i < rows; ++i) {
                for (int32_t j = 0; j < columns; ++j) {
                    // Columns count from the centre outward; the top quadrants start from the
                    // outermost row in use, the bottom ones from the innermost.
                    const int32_t column = sx < 0.0f ? 5 - j : 6 + j;
                    const int32_t row = sy > 0.0f ? (3 - rows) + i : 3 + i;
                    V3 k;
                    g->getKnotPosition(&k, column, row, nullptr, true);

                    Enemy* e = nullptr;
                    if (s == 0) {
                        auto* sphere = made<BarrierSphere>([&](BarrierSphere* sphere) {
                            const float a = drawF(6.2831855f);
                            sphere->setup(nullptr, 1.0f, 1.0f, 0.0f, a);
                        });
                        e = sphere;
                    } else if (s == 1) {
                        auto* chicken = enemy<VevezevRicochet>();
                        chicken->setTorsoStyle(2, -12);
                        chicken->setFaceStyle(3);
                        chicken->setLookMode(2);
                        e = chicken;
                    } else if (s == 2) {
                        auto* chicken = enemy<VevezevEggDropper>();
                        chicken->setTorsoStyle(1, -8);
                        chicken->setFaceStyle(1);
                        chicken->setLookMode(2);
                        e = chicken;
                    } else if (s == 3) {
                        auto* chicken = enemy<Vevezev>();
                        chicken->setTorsoStyle(0, -4);
                        chicken->setLookMode(2);
                        e = chicken;
                    } else {
                        e = enemy<Chick>();
                    }
                    stage->setContainedEnemy(e);

                    // In from beyond the quadrant's outer corner, then onto the knot.
                    flyOntoKnot(e, g, column, row, V3(0.5f * 1.1f * w * sx, 0.5f * 1.15f * h * sy, 0.0f),
                                V3(0.0f, -400.0f * sy, 0.0f), V3(k.x, k.y, 0.0f), V3(-100.0f * sx, 0.0f, 0.0f));
                }
            }
            if (s % 2 == 0) {
                columns *= 2;
            } else {
                rows += 1;
            }
            columns = std::min(columns, 6);
            rows = std::min(rows, 3);
        }
    }
}
