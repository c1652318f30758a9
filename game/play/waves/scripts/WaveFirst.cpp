// The game's first wave: three stages, a 2 x 2, a 3 x 3 and a 4 x 4 square of birds held on
// the knots of a waving grid a little above the centre, each stage let in only when the one
// before is shot down. Border knots take chicks, inner knots chickens that watch the ship.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFirst final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFirst() : TableWave(class_ids::WaveFirst) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFirst, Wave, class_ids::WaveFirst)

void WaveFirst::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    // The stage gate lets one stage in at a time.
    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t w = 0; w < 3; ++w) {
        const int32_t n = w + 2;
        EnemyGroup* stage = group();
        gate->setContainedEnemy(stage);
        EnemyGroup* rows = group();
        stage->addMember(rows);

        Grid* g = grid();
        g->setSize(n, n, 60.0f * static_cast<float>(n - 1), 50.0f * static_cast<float>(n - 1));
        g->setOptions(true, false);
        g->setWaveEffect(0.0f, 20.0f, kPi / 4.0f, kPi / 4.0f, kPi, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        g->rebuild();
        stage->addMember(g);
        g->bindLifetimeTo(rows);
        g->navigator->setFixedTarget(0.0f, 0.175f * hv, 0.0f, 0.0f, nullptr);

        for (int32_t j = 0; j < n; ++j) {
            Generator* row = generator(1, false, static_cast<double>(j * n) * 0.1, 0.1, 0.1);
            rows->addMember(row);
            const float side = (j % 2 == 0) ? -1.0f : 1.0f;
            for (int32_t k = 0; k < n; ++k) {
                // Each bird flies to the far end of its row from its entry side first.
                const int32_t i = (j % 2 == 0) ? n - 1 - k : k;
                V3 p;
                g->getKnotPosition(&p, i, j, nullptr, true);

                const bool border = i == 0 || i == n - 1 || j == 0 || j == n - 1;
                Enemy* bird = nullptr;
                if (border) {
                    bird = enemy<Chick>();
                } else {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, w == 1 ? 12 : 44);
                    chicken->setGazeMode(2);
                    bird = chicken;
                }
                row->setContainedEnemy(bird);
                flyOntoKnot(bird, g, i, j, V3(0.45f * side * wv, 0.575f * hv, 0.0f), V3(0.0f, -400.0f, 0.0f), p,
                            V3(-100.0f * side, 0.0f, 0.0f));
            }
        }
    }
}

