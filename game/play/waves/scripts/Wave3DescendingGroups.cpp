// One formation flies in and stops 100 units above the centre, carrying three 4 x 5 groups of
// birds side by side and eight barriers between them. Like the pistons of an engine the groups
// take turns, 3 seconds apart: each drops 250 units, climbs back and rests. Zoomed out.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavWait.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/Barrier3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave3DescendingGroups final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave3DescendingGroups() : TableWave(class_ids::Wave3DescendingGroups) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave3DescendingGroups, Wave, class_ids::Wave3DescendingGroups)

namespace {

// A stroke command: held in the anchor's frame, taking over at once.
void stroke(Enemy* g, NavCommand* command, QovBase* anchor) {
    using namespace wave_script;
    command->setAttachedFormation(anchor);
    queue(g, command);
}

} // namespace

void Wave3DescendingGroups::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.1415927f;
    const Area area = visibleArea();
    const float vh = area.height();

    FormationAnchor* engine = anchor();
    toObjectLayer(engine);
    engine->navigator->setTiltMode(0);
    NavBezierBase* entry = bezierMove(0.5f, true);
    entry->addPathVertex(0.0f, 0.5f * 2.0f * vh, 0.0f, 0.0f, 0.5f * 1.15f * vh / -3.0f, 0.0f);
    entry->addPathVertex(0.0f, 100.0f, 0.0f, 0.0f, -1.0f, 0.0f);
    queue(engine, entry);

    const float vw = visibleArea().width();
    for (int32_t i = 0; i < 3; ++i) {
        const float x = std::trunc(lerp(-0.666f * vw / 2.0f, 0.666f * vw / 2.0f, static_cast<float>(i) / 2.0f));
        Grid* g = grid();
        g->setSize(4, 5, 200.0f, 250.0f);
        g->setOptions(true, false);
        g->setWaveEffect(0.0f, 10.0f, kPi, kPi, 6.2831854820251465, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        g->rebuild();
        g->navigator->setTiltMode(0);
        g->navigator->setFixedTarget(x, 0.0f, 0.0f, 0.0f, engine);
        g->navigator->setLoopMode(3);
        toObjectLayer(g);

        stroke(g, wait(3.0 * static_cast<double>(i) + 1.0), engine);
        stroke(g, gotoPoint(0.333f, true, x, -250.0f, 0.0f), engine);
        stroke(g, gotoPoint(0.333f, true, x, 0.0f, 0.0f), engine);
        stroke(g, wait(3.0), engine);

        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t k = 0; k < 5; ++k) {
                Enemy* bird = nullptr;
                if ((j + k) % 2 == 0) {
                    bird = enemy<Chick>();
                } else {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 36 - 8 * i);
                    chicken->setLookMode(2);
                    bird = chicken;
                }
                toObjectLayer(bird);
                queue(bird, glueToGrid(g, j, k, false));
            }
        }
    }

    const Area now = visibleArea();
    const float w = now.width();
    const float h = now.height();
    for (int32_t m = 0; m < 2; ++m) {
        for (int32_t n = 0; n < 4; ++n) {
            const float x = std::trunc(lerp(-0.333f * w / 2.0f, 0.333f * w / 2.0f, static_cast<float>(m)));
            const float y = std::trunc(lerp(-0.4f * h / 2.0f, 0.4f * h / 2.0f, static_cast<float>(n) / 3.0f));
            auto* barrier = made<Barrier3>([&](Barrier3* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
            barrier->setSecondary();
            barrier->navigator->setFixedTarget(x, y, 0.0f, 0.0f, engine);
            toObjectLayer(barrier);
        }
    }
}
