// Ten small squares of nine birds (three metal ricochet chickens down the middle, six chicks at
// the sides), released one at a time by a generator: each drops from above the top edge to a
// random point of the middle band, hovers for a second and flies out sideways, left and right
// by turns, taking its surviving birds with it. Every bird must be shot for the Clean sweep.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/NavWait.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave3x3Squares final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave3x3Squares() : TableWave(class_ids::Wave3x3Squares) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave3x3Squares, Wave, class_ids::Wave3x3Squares)

void Wave3x3Squares::local_createWave() {
    using namespace wave_script;
    constexpr float kQuarterPi = 0.7853982f;
    constexpr double kTwoPi = 6.2831854820251465;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();

    Generator* feeder = generator(1, true, 0.0, 1.0, 3.0);
    toObjectLayer(feeder);

    for (int32_t i = 0; i < 10; ++i) {
        const float xa = -0.75f * (vw * 0.5f);
        const float xb = 0.5f * vw * 0.75f;
        const float rx = drawF(xb - xa) + xa;
        const float ya = vh * 0.5f * -0.25f;
        const float yb = 0.5f * (vh * 0.5f);
        const float ry = drawF(yb - ya) + ya;

        EnemyGroup* square = group();
        feeder->setContainedEnemy(square);
        EnemyGroup* birds = group();
        square->addMember(birds);

        Grid* g = grid();
        g->setSize(3, 3, 120.0f, 120.0f);
        g->setOptions(true, false);
        g->setWaveEffect(0.0f, 20.0f, kQuarterPi, kQuarterPi, kTwoPi, 1.0f, 0.25f, 1.0f, 0.25f, 1.0f, 0.25f, 1.0f,
                         0.25f);
        g->rebuild();
        g->bindLifetimeTo(birds);
        square->addMember(g);
        g->navigator->setTiltMode(0);
        g->navigator->setFixedTarget(rx, 0.5f * vh * 1.35f, 0.0f, 0.0f, nullptr);

        const float side = static_cast<float>(2 * (i % 2) - 1);
        const Area exit = visibleArea();
        const float xOut = (exit.right - exit.left) * 0.5f * side * 1.25f;
        queue(g, gotoPoint(100.0f, false, rx, ry, 0.0f));
        queue(g, wait(1.0));
        queue(g, gotoPoint(100.0f, false, xOut, ry, 0.0f));
        queue(g, bareCommand<NavRemove>());

        for (int32_t j = 0; j < 3; ++j) {
            for (int32_t k = 0; k < 3; ++k) {
                Enemy* bird = nullptr;
                if (j == 1) {
                    auto* ricochet = enemy<VevezevRicochet>();
                    ricochet->setTorsoStyle(2, -2);
                    ricochet->setFaceStyle(3);
                    ricochet->setLookMode(2);
                    bird = ricochet;
                } else {
                    bird = enemy<Chick>();
                }
                birds->addMember(bird);
                queue(bird, glueToGrid(g, j, k, false));
            }
        }
    }
}
