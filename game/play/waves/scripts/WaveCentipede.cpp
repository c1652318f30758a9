// Four centipedes: trains of birds that crawl one behind the other along one shared serpentine
// track, row by row up the screen, narrower at every turn, and then straight up out through the
// top edge. The trains come one after another, each longer than the one before: chicks, chickens,
// chickens mixed with egg droppers, egg droppers. A bird that reaches the track's end vanishes.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavRemove.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavFollowPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveCentipede final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveCentipede() : TableWave(class_ids::WaveCentipede) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveCentipede, Wave, class_ids::WaveCentipede)

void WaveCentipede::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    BezierPathObject* track = pathObject(2, 0.0f, 0.0f);
    toPathLayer(track);
    float a = 0.55f * w;
    float y = -h / 2.0f + 50.0f;
    for (int32_t i = 0; i < 4; ++i) {
        track->addVertex(-a, y, 0.0f, 25.0f, 0.0f, 0.0f);
        track->addVertex(0.0f, y, 0.0f, 0.33f * a, 0.0f, 0.0f);
        track->addVertex(a, y, 0.0f, 25.0f, 0.0f, 0.0f);
        y += 50.0f;
        a -= 50.0f;
        track->addVertex(a, y, 0.0f, -25.0f, 0.0f, 0.0f);
        track->addVertex(0.0f, y, 0.0f, -0.33f * a, 0.0f, 0.0f);
        if (i < 3) track->addVertex(-a, y, 0.0f, -25.0f, 0.0f, 0.0f);
        y += 50.0f;
        a -= 50.0f;
    }
    track->addVertex(0.0f, y, 0.0f, 0.0f, 25.0f, 0.0f);
    track->addVertex(0.0f, 0.575f * h, 0.0f, 0.0f, 25.0f, 0.0f);

    GeneratorEveryN* selector = generatorEveryN(1);
    toObjectLayer(selector);

    for (int32_t k = 0; k < 4; ++k) {
        Generator* train = generator(1, false, 0.0, 0.2, 0.2);
        selector->setContainedEnemy(train);
        for (int32_t j = 0; j < 12 * (k + 1); ++j) {
            Enemy* bird = nullptr;
            if (k == 0) {
                bird = enemy<Chick>();
            } else if (k == 1 || (k == 2 && j % 2 == 0)) {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, j + 12);
                chicken->setGazeMode(2);
                bird = chicken;
            } else {
                auto* dropper = enemy<VevezevEggDropper>();
                dropper->setTorsoStyle(1, j + 36);
                dropper->setFaceStyle(1);
                dropper->setGazeMode(2);
                bird = dropper;
            }
            train->setContainedEnemy(bird);
            queue(bird, followPath(track, 0.0f, 1.0f, 1, 0.0625f, true));
            queue(bird, bareCommand<NavVanish>());
        }
    }
}
