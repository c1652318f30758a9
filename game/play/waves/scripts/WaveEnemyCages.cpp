// Cages of birds: small bulging grids whose border knots carry barrier bars and whose inner
// knots carry chicks, with chickens in the middle column. A gate keeps two cages (three when
// zoomed out) on screen; each drops in from above and wanders the upper half until its birds
// are shot, when its bars vanish and the next cage comes in.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/Barrier0.h"
#include "hazards/Barrier2.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveEnemyCages final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveEnemyCages() : TableWave(class_ids::WaveEnemyCages) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveEnemyCages, Wave, class_ids::WaveEnemyCages)

void WaveEnemyCages::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const int32_t v = variant != 0 ? 1 : 0;
    const int32_t rows = 3 + 2 * v;
    const int32_t cages = 5 + v;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    GeneratorEveryN* gate = generatorEveryN(2 + v);
    toObjectLayer(gate);

    for (int32_t k = 0; k < cages; ++k) {
        const float x = drawF(wv) - wv / 2.0f;

        EnemyGroup* cage = group();
        gate->setContainedEnemy(cage);
        EnemyGroup* bars = group();
        cage->addMember(bars);

        Grid* frame = grid();
        frame->setSize(7, rows, 210.0f, 30.0f * static_cast<float>(rows));
        frame->setOptions(false, false);
        frame->setThicknessBulge(0.7f, 0.7f, 0.5f);
        frame->rebuild();
        frame->bindLifetimeTo(bars);
        frame->navigator->setFixedTarget(x, 0.5f * hv * 1.5f, 0.0f, -kPi / 2.0f, nullptr);
        frame->navigator->setLoopMode(2);
        cage->addMember(frame);
        auto* wander = made<NavBezierAuto>(
            [&](NavBezierAuto* wander) { wander->setup(100.0f, false, -0.9f, 0.9f, 0.9f, 0.0f, 200.0f); });
        queue(frame, wander);

        EnemyGroup* prisoners = group();
        bars->addMember(prisoners);

        for (int32_t col = 0; col < 7; ++col) {
            for (int32_t row = 0; row < rows; ++row) {
                const bool border = col == 0 || col == 6 || row == 0 || row == rows - 1;
                if (border && (row + col) % 2 == 0) continue;
                Enemy* e = nullptr;
                if (border) {
                    float offset = 0.0f;
                    if (col == 6) offset = 0.0f;
                    else if (col == 0) offset = kPi;
                    else if (row == 0) offset = kPi / 2.0f;
                    else offset = -kPi / 2.0f;
                    if (v == 0)
                        e = made<Barrier0>([&](Barrier0* bar) { bar->setup(prisoners, 1.0f, 1.0f, 0.0f, offset); });
                    else
                        e = made<Barrier2>([&](Barrier2* bar) { bar->setup(prisoners, 1.0f, 1.0f, 0.0f, offset); });
                    bars->addMember(e);
                } else if (col == 3) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 4 * k + 24);
                    chicken->setGazeMode(2);
                    chicken->navigator->setTiltMode(1);
                    prisoners->addMember(chicken);
                    e = chicken;
                } else {
                    auto* chick = enemy<Chick>();
                    chick->navigator->setTiltMode(1);
                    prisoners->addMember(chick);
                    e = chick;
                }
                NavGlueToGrid* hold = glueToGrid(frame, col, row, true);
                hold->setAttachedFormation(frame);
                queue(e, hold);
            }
        }
    }
}

