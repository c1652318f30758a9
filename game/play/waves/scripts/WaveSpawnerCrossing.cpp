// Sixteen spawners cross the field one after another, 3 s apart, each on a straight line of its
// own drawn at random through the upper middle of the field, and each lets out on its way a
// chick, two eggs holding egg-dropping pilot chickens, and a second chick.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "formations/Generator.h"
#include "formations/Spawner.h"
#include "math/Geometry.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSpawnerCrossing final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSpawnerCrossing() : TableWave(class_ids::WaveSpawnerCrossing) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSpawnerCrossing, Wave, class_ids::WaveSpawnerCrossing)

void WaveSpawnerCrossing::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float hv = area.height();
    // The lines run between the edges of the visible area widened by 70 units on every side.
    const float m = 70.0f * viewScale;
    const float crossing[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};

    Generator* release = generator(1, false, 0.0, 3.0, 3.0);
    toObjectLayer(release);

    for (int32_t i = 0; i < 16; ++i) {
        const float a = kPi / 4.0f + drawF(kPi / 2.0f);
        const float r = drawF(0.375f * hv);
        const float px = r * std::cos(a);
        const float py = r * std::sin(a);
        const V3 ahead = rayToRectEdge(px, py, 0.0f, a + kPi / 2.0f, crossing);
        const V3 behind = rayToRectEdge(px, py, 0.0f, a - kPi / 2.0f, crossing);
        const V3& start = i % 2 == 0 ? behind : ahead;
        const V3& end = i % 2 == 0 ? ahead : behind;

        auto* spawner = made<Spawner>([&](Spawner* spawner) {
            const float d = 0.5f + drawF(0.5f);
            spawner->setup(1, 1, 3.0, static_cast<double>(d), 1.0);
        });
        release->setContainedEnemy(spawner);
        spawner->navigator->setFixedTarget(start.x, start.y, 0.0f, 0.0f, nullptr);
        queue(spawner, gotoPoint(100.0f, false, end.x, end.y, 0.0f));

        for (int32_t j = 0; j < 4; ++j) {
            Enemy* e = nullptr;
            if (j == 0 || j == 3) {
                e = enemy<Chick>();
            } else {
                EggShell* egg = eggShell();
                auto* pilot = enemy<VevezevEggDropper>();
                const int32_t skin = drawI(48);
                pilot->setTorsoStyle(1, skin);
                pilot->setFaceStyle(1);
                pilot->setLookMode(2);
                pilot->navigator->setTiltMode(1);
                holdInShell(egg, pilot);
                e = egg;
            }
            spawner->setContainedEnemy(e);
            e->navigator->setTiltMode(0);
        }
    }
}
