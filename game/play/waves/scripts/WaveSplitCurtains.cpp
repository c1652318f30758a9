// Twelve fixed paths fan out from the middle of the top edge, six to each side; rows of birds
// follow them so that each row opens like a pair of curtains drawn apart. Three batches of eight
// rows, half a second apart, each on alternate paths in a checkerboard; a batch begins once the
// one before it has gone. The zoomed-out variant sends egg-dropping and ricochet chickens.
#include <cmath>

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

class WaveSplitCurtains final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSplitCurtains() : TableWave(class_ids::WaveSplitCurtains) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSplitCurtains, Wave, class_ids::WaveSplitCurtains)

void WaveSplitCurtains::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    BezierPathObject* paths[12] = {};
    for (int32_t side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        for (int32_t i = 0; i < 6; ++i) {
            const float a = (static_cast<float>(i) / 5.0f) * (3.0f * kPi / 8.0f) - kPi / 4.0f;
            BezierPathObject* path = pathObject(0, 0.0f, 0.0f);
            toPathLayer(path);
            path->addVertex(s * (0.025f + 0.05f * static_cast<float>(i)) * wv / 2.0f, 1.15f * hv / 2.0f, 0.0f, 0.0f,
                            -200.0f, 0.0f);
            path->addVertex(s * 0.6f * wv * std::cos(a), 0.6f * wv * std::sin(a), 0.0f, s * 200.0f * std::cos(a),
                            200.0f * std::sin(a), 0.0f);
            paths[i + 6 * side] = path;
        }
    }

    GeneratorEveryN* feeder = generatorEveryN(1);
    toObjectLayer(feeder);

    for (int32_t g = 0; g < 3; ++g) {
        Generator* batch = generator(1, false, 0.0, 0.5, 0.5);
        feeder->setContainedEnemy(batch);
        for (int32_t r = 0; r < 8; ++r) {
            EnemyGroup* row = group();
            batch->setContainedEnemy(row);
            for (int32_t h = 0; h < 2; ++h) {
                for (int32_t c = 0; c < 6; ++c) {
                    if ((c + r) % 2 != 0) continue;
                    // The first kind in batch 0 and on the even columns of batch 1, the second
                    // kind elsewhere.
                    const bool second = g == 2 || (g == 1 && c % 2 != 0);
                    Enemy* member = nullptr;
                    if (variant == 0 && !second) {
                        member = enemy<Chick>();
                    } else if (variant == 0) {
                        auto* chicken = enemy<Vevezev>();
                        chicken->setTorsoStyle(0, c * g);
                        chicken->setBrightness(1.0f - 0.4f * static_cast<float>(r) / 7.0f);
                        chicken->setLookMode(2);
                        member = chicken;
                    } else if (!second) {
                        auto* chicken = enemy<VevezevEggDropper>();
                        chicken->setTorsoStyle(1, 12);
                        chicken->setFaceStyle(1);
                        chicken->setBrightness(1.0f - 0.1f * static_cast<float>(c));
                        chicken->setLookMode(2);
                        member = chicken;
                    } else {
                        auto* chicken = enemy<VevezevRicochet>();
                        chicken->setTorsoStyle(2, 12);
                        chicken->setFaceStyle(3);
                        chicken->setBrightness(1.0f - 0.1f * static_cast<float>(c));
                        chicken->setLookMode(2);
                        member = chicken;
                    }
                    row->addMember(member);
                    member->navigator->setTiltMode(1);
                    queue(member, followPath(paths[c + 6 * h], 0.0f, 1.0f, 1, 1.0f / 12.0f, true));
                    queue(member, bareCommand<NavDestroyOwner>());
                }
            }
        }
    }
}
