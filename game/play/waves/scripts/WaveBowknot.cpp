// Six curved tracks that cross the field from side to side and bend back through the centre
// column like the loops of a bow. Three generators, one after another, send twelve groups of
// three birds each along them; a bird flies its track in 12 s and vanishes at the far end unless
// shot. The other variant sends ricochet chickens instead of chicks, a whole generator's groups
// in one direction.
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

class WaveBowknot final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBowknot() : TableWave(class_ids::WaveBowknot) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveBowknot, Wave, class_ids::WaveBowknot)

void WaveBowknot::local_createWave() {
    using namespace wave_script;
    const bool ricochet = variant != 0;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    BezierPathObject* paths[6];
    for (int32_t i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i - 0) / (5.0f - 0.0f);
        BezierPathObject* path = pathObject(0, 0.0f, 0.0f);
        toPathLayer(path);
        path->addVertex(-(w * 0.5f * 1.1f), -(0.5f * h * 1.15f) * t, 0.0f, 0.0f, 200.0f, 0.0f);
        path->addVertex(0.0f, 0.5f * h * 0.75f * t, 0.0f, -400.0f, 200.0f, 0.0f);
        path->addVertex(w * 0.5f * 1.1f, lerp(0.5f * h * 1.15f, 0.0f, t), 0.0f, 0.0f, 200.0f, 0.0f);
        paths[i] = path;
    }

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t g = 0; g < 3; ++g) {
        const int32_t sg = ricochet ? 2 * (g % 2) - 1 : -1;
        Generator* release = generator(1, false, 0.0, 0.25, 0.25);
        gate->setContainedEnemy(release);
        for (int32_t j = 0; j < 12; ++j) {
            EnemyGroup* pack = group();
            release->setContainedEnemy(pack);
            for (int32_t k = 0; k < 6; ++k) {
                if ((j + k) % 2 != 0) continue;
                const int32_t mk = ricochet ? -1 : 2 * (k % 2) - 1;
                Enemy* bird = nullptr;
                if ((k + g) % 2 != 0) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 8 * g + 32);
                    chicken->setGazeMode(2);
                    bird = chicken;
                } else if (!ricochet) {
                    bird = enemy<Chick>();
                } else {
                    auto* chicken = enemy<VevezevRicochet>();
                    chicken->setTorsoStyle(2, 8 * g + 16);
                    chicken->setFaceStyle(3);
                    chicken->setGazeMode(2);
                    bird = chicken;
                }
                pack->addMember(bird);
                bird->navigator->setTiltMode(1);
                const bool backwards = sg * mk < 0;
                queue(bird, followPath(paths[k], backwards ? 1.0f : 0.0f, backwards ? 0.0f : 1.0f, 11, 1.0f / 12.0f,
                                       true));
                queue(bird, bareCommand<NavVanish>());
            }
        }
    }
}
