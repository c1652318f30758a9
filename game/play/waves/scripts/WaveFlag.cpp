// A waving flag of sixty enemies: a still grid of 12 by 5 knots rippled by a travelling wave,
// onto whose knots the enemies fly one after another, a row at a time, from the left and the
// right by turns. Even columns hold chicks and odd ones chickens; on the top row each chicken
// waits inside an egg, on the bottom row barriers take the chickens' places.
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/Vevezev.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "hazards/Barrier1.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFlag final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFlag() : TableWave(class_ids::WaveFlag) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFlag, Wave, class_ids::WaveFlag)

void WaveFlag::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();

    Grid* flag = grid();
    flag->setSize(12, 5, 600.0f, 200.0f);
    flag->setOptions(true, false);
    flag->setWaveEffect(0.0f, 50.0f, 2.0f * kPi, kPi / 4.0f, static_cast<double>(kPi / 2.0f), 1.0f, 0.0f, 0.0f, 1.0f,
                        0.0f, 1.0f, 1.0f, 0.0f);
    flag->rebuild();
    toObjectLayer(flag);
    flag->navigator->setFixedTarget(0.0f, vh * 0.5f * 0.35f, 0.0f, 0.0f, nullptr);

    for (int32_t k = 0; k < 5; ++k) {
        const float s = static_cast<float>(2 * (k % 2) - 1);
        Generator* row = generator(1, false, static_cast<double>(k), 0.1, 0.1);
        toObjectLayer(row);
        for (int32_t j = 0; j < 12; ++j) {
            const int32_t c = s < 0.0f ? 11 - j : j;
            V3 knot;
            flag->getKnotPosition(&knot, c, k, nullptr, true);

            Enemy* x = nullptr;
            if (c % 2 == 0) {
                x = enemy<Chick>();
            } else if (k == 4) {
                auto* barrier =
                    made<Barrier1>([&](Barrier1* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, 0.0f, -kPi); });
                barrier->setSecondary();
                x = barrier;
            } else {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, -12 - c);
                chicken->setGazeMode(2);
                x = chicken;
                if (k == 0) {
                    chicken->navigator->setTiltMode(1);
                    EggShell* egg = eggShell();
                    holdInShell(egg, chicken);
                    x = egg;
                }
            }
            row->setContainedEnemy(x);
            flyOntoKnot(x, flag, c, k, V3(vw * 0.5f * 0.9f * s, vh * 0.5f * 1.15f, 0.0f), V3(0.0f, -400.0f, 0.0f), knot,
                        V3(-100.0f * s, 0.0f, 0.0f));
        }
    }
}
