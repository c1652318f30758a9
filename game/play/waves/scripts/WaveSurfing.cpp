// Five arched tracks fanned out like the crest of a wave; four trains of sixteen small groups
// surf them in turn, chickens on the first, third and fifth track and chicks on the others in a
// moving checkerboard, the first and third train from the left, the others from the right. A
// bird that reaches the far end of its track leaves the field.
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

class WaveSurfing final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSurfing() : TableWave(class_ids::WaveSurfing) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSurfing, Wave, class_ids::WaveSurfing)

void WaveSurfing::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    BezierPathObject* tracks[5];
    for (int32_t i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        BezierPathObject* track = pathObject(0, 0.0f, 0.0f);
        toPathLayer(track);
        track->addVertex(-1.1f * w / 2.0f, -1.15f * h / 2.0f * t, 0.0f, 0.0f, 200.0f, 0.0f);
        track->addVertex(0.0f, 0.75f * h / 2.0f * t, 0.0f, 200.0f, 0.0f, 0.0f);
        track->addVertex(1.1f * w / 2.0f, -1.15f * h / 2.0f * t, 0.0f, 0.0f, -200.0f, 0.0f);
        tracks[i] = track;
    }

    GeneratorEveryN* feeder = generatorEveryN(1);
    toObjectLayer(feeder);

    for (int32_t j = 0; j < 4; ++j) {
        Generator* train = generator(1, false, 0.0, 0.35, 0.35);
        feeder->setContainedEnemy(train);
        const bool backwards = j % 2 != 0;
        for (int32_t k = 0; k < 16; ++k) {
            EnemyGroup* pack = group();
            train->setContainedEnemy(pack);
            for (int32_t c = 0; c < 5; ++c) {
                if ((c + k) % 2 != 0) continue;
                Enemy* bird = nullptr;
                if (c % 2 == 0) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, -8 * j);
                    chicken->setLookMode(2);
                    bird = chicken;
                } else {
                    bird = enemy<Chick>();
                }
                pack->addMember(bird);
                bird->navigator->setTiltMode(1);
                NavFollowPathObject* ride =
                    followPath(tracks[c], backwards ? 1.0f : 0.0f, backwards ? 0.0f : 1.0f, 11, 1.0f / 6.0f, true);
                if (backwards) ride->setReverseHeading(true);
                queue(bird, ride);
                queue(bird, bareCommand<NavDestroyOwner>());
            }
        }
    }
}

