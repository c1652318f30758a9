// Eight curved rows of birds, each wider than the one before, hung on one invisible vertical
// rail like the tiers of an amphitheatre: at most four rows stand on it, the narrowest lowest,
// and when a row is shot away the rows above slide down a tier and the next comes in on top.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveAmphitheatre final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveAmphitheatre() : TableWave(class_ids::WaveAmphitheatre) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveAmphitheatre, Wave, class_ids::WaveAmphitheatre)

void WaveAmphitheatre::local_createWave() {
    using namespace wave_script;
    constexpr float kHalfPi = 1.5707964f;
    constexpr float kQuarterPi = 0.7853982f;
    const Area area = visibleArea();
    const float v = area.height();

    BezierPathObject* rail = pathObject(0, 0.0f, 0.0f);
    toPathLayer(rail);
    rail->addVertex(0.0f, 10.0f, 0.0f, 0.0f, 0.5f * 1.15f * v / 3.0f, 0.0f);
    rail->addVertex(0.0f, 0.5f * 1.15f * v, 0.0f, 0.0f, 0.5f * 1.15f * v / 3.0f, 0.0f);

    GeneratorEveryN* stands = generatorEveryN(4);
    toObjectLayer(stands);

    for (int32_t i = 0; i < 8; ++i) {
        EnemyGroup* row = group();
        stands->setContainedEnemy(row);
        row->navigator->setLoopMode(2);
        row->navigator->setTiltMode(0);
        row->navigator->setFixedTarget(0.0f, 0.5f * 1.6f * v, 0.0f, 0.0f, nullptr);
        for (int32_t c = 0; c < 2; ++c) {
            auto* tier =
                made<NavOnPathObjectSpaced>([&](NavOnPathObjectSpaced* tier) { tier->setup(rail, 0.0f, 0.25f); });
            tier->setInfluenceInterpolation(6, 1.0f);
            tier->setDuration(1.0);
            queue(row, tier);
        }

        const float r = (v * 0.5f * 1.15f / 5.0f) * static_cast<float>(i) + 100.0f;
        const int32_t n = static_cast<int32_t>(std::trunc(r * kHalfPi / 60.0f + 1.0f));
        for (int32_t j = 0; j < n; ++j) {
            const float a = kHalfPi + (static_cast<float>(j) / static_cast<float>(n - 1)) * kHalfPi - kQuarterPi;
            Enemy* bird = nullptr;
            if (i % 2 == 0) {
                bird = enemy<Chick>();
            } else {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, (i / 2) * 8 + 12);
                chicken->setLookMode(2);
                bird = chicken;
            }
            row->addMember(bird);
            bird->navigator->setFixedTarget(r * std::cos(a), -r + r * std::sin(a), 0.0f, a, row);
        }
    }
}

