// The bowknot doubled: six tracks start on each side of the field, cross the centre column twice
// and leave on the far side, one set the mirror of the other. Three generators, one after
// another, send eight groups of six along them, three birds on each side: chicks and
// egg-dropping pilot chickens. A bird flies its track in 20 s and vanishes at the far end
// unless shot.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavRemove.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavFollowPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBowknot2Sided final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBowknot2Sided() : TableWave(class_ids::WaveBowknot2Sided) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveBowknot2Sided, Wave, class_ids::WaveBowknot2Sided)

void WaveBowknot2Sided::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    BezierPathObject* paths[12];
    for (int32_t q = 0; q < 2; ++q) {
        const float a = q == 0 ? 1.0f : -1.0f;
        for (int32_t i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i - 0) / (5.0f - 0.0f);
            BezierPathObject* path = pathObject(0, 0.0f, 0.0f);
            toPathLayer(path);
            path->addVertex(w * 0.5f * 1.1f * a, -(0.5f * h * 1.15f) * t, 0.0f, 0.0f, 200.0f, 0.0f);
            path->addVertex(0.0f, 0.5f * h * 0.5f * t, 0.0f, 200.0f * a, 200.0f, 0.0f);
            path->addVertex(0.0f, lerp(0.5f * h * 0.5f, 0.0f, t), 0.0f, -200.0f * a, 200.0f, 0.0f);
            path->addVertex(-(w * 0.5f * 1.1f * a), 0.5f * h * 1.15f * t, 0.0f, 0.0f, 200.0f, 0.0f);
            paths[6 * q + i] = path;
        }
    }

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t g = 0; g < 3; ++g) {
        Generator* release = generator(1, false, 0.0, 0.75, 0.75);
        gate->setContainedEnemy(release);
        for (int32_t j = 0; j < 8; ++j) {
            EnemyGroup* pack = group();
            release->setContainedEnemy(pack);
            for (int32_t q = 0; q < 2; ++q) {
                for (int32_t k = 0; k < 6; ++k) {
                    if ((k + q + j) % 2 != 0) continue;
                    Enemy* bird = nullptr;
                    if ((g + k) % 2 == 0) {
                        bird = enemy<Chick>();
                    } else {
                        auto* dropper = enemy<VevezevEggDropper>();
                        dropper->setTorsoStyle(1, 8 * g + 8);
                        dropper->setFaceStyle(1);
                        dropper->setGazeMode(2);
                        bird = dropper;
                    }
                    pack->addMember(bird);
                    bird->navigator->setTiltMode(1);
                    queue(bird, followPath(paths[6 * q + k], 0.0f, 1.0f, 11, 0.05f, true));
                    queue(bird, bareCommand<NavVanish>());
                }
            }
        }
    }
}
