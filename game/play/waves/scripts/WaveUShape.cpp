// Three batches, one after the other, of two mirrored trains of 24 birds glued two abreast to a
// ribbon that runs along an arch: up from far below one side, over the upper half of the field
// and down below the other side. The trains of a batch cross at the top in interleaved rows; the
// batches differ in how many of the birds are chickens.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavRemove.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavGotoBezier.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveUShape final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveUShape() : TableWave(class_ids::WaveUShape) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveUShape, Wave, class_ids::WaveUShape)

void WaveUShape::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    GeneratorEveryN* feeder = generatorEveryN(1);
    toObjectLayer(feeder);

    for (int32_t r = 0; r < 3; ++r) {
        EnemyGroup* batch = group();
        feeder->setContainedEnemy(batch);
        EnemyGroup* birds = group();
        batch->addMember(birds);

        for (int32_t i = 0; i < 2; ++i) {
            const float s = static_cast<float>(2 * i - 1);
            Grid* ribbon = grid();
            ribbon->setSize(12, 2, 550.0f, 100.0f);
            ribbon->rebuild();
            ribbon->bindLifetimeTo(birds);
            batch->addMember(ribbon);
            ribbon->navigator->setTiltMode(0);

            // Up one side, over the top and down the other, in 24 s; row 0 runs 25 units left
            // of the travel, row 1 75 units right, so the two trains pass interleaved.
            auto* arch = made<NavGotoBezier>([&](NavGotoBezier* arch) { arch->setSpeed(1.0f / 24.0f, true); });
            arch->setOffCenter(0.5f, 0.5f, 1);
            const float x = (s * 0.75f) * (w * 0.5f);
            const float deep = h * 0.5f * 1.15f * -2.2f;
            const float below = -(h * 0.5f * 1.15f);
            arch->addPathVertex(x, deep, 0.0f, 0.0f, 1.0f, 0.0f);
            arch->addPathVertex(x, below, 0.0f, 0.0f, 200.0f, 0.0f);
            arch->addPathVertex(0.0f, h * 0.5f * 0.5f, 0.0f, -200.0f * s, 0.0f, 0.0f);
            arch->addPathVertex(-x, below, 0.0f, 0.0f, -200.0f, 0.0f);
            arch->addPathVertex(-x, deep, 0.0f, 0.0f, -1.0f, 0.0f);
            arch->setCurveEasing(11);
            queue(ribbon, arch);
            queue(ribbon, bareCommand<NavDestroyOwner>());

            for (int32_t c = 0; c < 12; ++c) {
                for (int32_t k = 0; k < 2; ++k) {
                    Enemy* bird = nullptr;
                    if ((c + k) % (4 - r) == 0) {
                        auto* chicken = enemy<Vevezev>();
                        chicken->setTorsoStyle(0, 0);
                        chicken->setLookMode(2);
                        bird = chicken;
                    } else {
                        bird = enemy<Chick>();
                    }
                    birds->addMember(bird);
                    queue(bird, glueToGrid(ribbon, c, k, false));
                }
            }
        }
    }
}
