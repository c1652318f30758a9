// Seven rows ride down the field on a slowly scrolling grid. Each row holds four chickens, each
// shielded on its left by a barrier, and five electrified fences strung between the chickens and
// two invisible end anchors, switching on and off in a staggered rhythm. A generator releases
// each row as its knot row reaches the top edge, and the row is removed silently once it has
// crossed to the bottom edge.
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/Barrier2.h"
#include "hazards/Fence.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveFenceRows final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveFenceRows() : TableWave(class_ids::WaveFenceRows) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveFenceRows, Wave, class_ids::WaveFenceRows)

void WaveFenceRows::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();
    const float yTop = vh * 0.5f * 1.15f + 100.0f;
    const float yBottom = -(vh * 0.5f * 1.15f) - 100.0f;
    const float crossTime = (yTop - yBottom) / 35.0f;

    Grid* lattice = grid();
    lattice->setSize(6, 7, vw * 0.5f * 1.2f * 2.0f, 1200.0f);
    lattice->setOptions(true, false);
    lattice->setWaveEffect(kPi, 100.0f, kPi, kPi, static_cast<double>(kPi / 4.0f), 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                           1.0f, 1.0f, 1.0f);
    lattice->rebuild();
    toObjectLayer(lattice);
    lattice->navigator->setTiltMode(0);
    lattice->navigator->setFixedTarget(0.0f, yTop + 600.0f, 0.0f, 0.0f, nullptr);
    queue(lattice, gotoPoint(35.0f, false, 0.0f, yBottom - 600.0f, 0.0f));

    // One knot-row spacing (200 units) at 35 units per second: 40/7 s as a float.
    const double rowDelay = static_cast<double>(40.0f / 7.0f);
    Generator* release = generator(1, false, 0.0, rowDelay, rowDelay);
    toObjectLayer(release);

    for (int32_t r = 6; r >= 0; --r) {
        EnemyGroup* row = group();
        release->setContainedEnemy(row);

        Enemy* holder[6] = {};
        for (int32_t c = 0; c < 6; ++c) {
            Enemy* x = nullptr;
            if (c == 0 || c == 5) {
                x = anchor();
            } else {
                EnemyGroup* cell = group();
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, 4 * (8 - r));
                chicken->setGazeMode(1);
                chicken->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, cell);
                cell->addMember(chicken);
                auto* shield =
                    made<Barrier2>([&](Barrier2* shield) { shield->setup(nullptr, 1.0f, 1.0f, kPi / 8.0f, -kPi); });
                shield->navigator->setFixedTarget(-40.0f, 0.0f, 0.0f, 0.0f, cell);
                cell->addMember(shield);
                x = cell;
            }
            row->addMember(x);
            NavGlueToGrid* ride = glueToGrid(lattice, c, r, false);
            ride->setDuration(static_cast<double>(crossTime));
            queue(x, ride);
            queue(x, bareCommand<NavVanish>());
            holder[c] = x;
        }

        for (int32_t c = 0; c < 5; ++c) {
            auto* fence = made<Fence>([&](Fence* fence) {
                fence->construct(holder[c], holder[c + 1], 32.0f, 1.0f, 4.0, 2.0, static_cast<double>(c));
            });
            row->addMember(fence);
        }
    }
}
