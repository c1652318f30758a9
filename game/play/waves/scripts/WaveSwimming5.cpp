// Ten shoals swim across the field one after another, by turns from right to left and from left
// to right, each at a random height and of a random number of columns and rows: a grid pinched
// toward both ends like a fish, chicks in its first and last column, chickens between, wriggling
// along a zigzag and leaving at the far side after 16 s.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavGotoBezier.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSwimming5 final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSwimming5() : TableWave(class_ids::WaveSwimming5) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSwimming5, Wave, class_ids::WaveSwimming5)

void WaveSwimming5::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    Generator* source = generator(1, true, 0.0, 1.0, 8.0);
    toObjectLayer(source);

    for (int32_t g = 0; g < 10; ++g) {
        const int32_t m = 2 + drawI(7);
        const int32_t n = 2 + drawI(3);
        const float y0 = -0.25f * h / 2.0f + drawF(0.5f * h / 2.0f - (-0.25f * h / 2.0f));
        const float d = g % 2 == 0 ? -1.0f : 1.0f;

        EnemyGroup* shoal = group();
        source->setContainedEnemy(shoal);
        EnemyGroup* birds = group();
        shoal->addMember(birds);

        Grid* fish = grid();
        fish->setSize(m, n, 60.0f * static_cast<float>(m - 1), 50.0f * static_cast<float>(n - 1));
        fish->setThicknessBulge(0.6f, 0.6f, 0.5f);
        fish->rebuild();
        fish->bindLifetimeTo(birds);
        shoal->addMember(fish);
        fish->navigator->setTiltMode(0);

        // Across the field in 16 s, 10 units above and below its height at every vertex, W/8 apart.
        auto* swim = made<NavGotoBezier>([&](NavGotoBezier* swim) { swim->setSpeed(0.0625f, true); });
        swim->setCurveEasing(11);
        const float halfGrid = 30.0f * static_cast<float>(m - 1);
        const float far = 1.1f * w / 2.0f + halfGrid;
        float x = -far;
        for (int32_t v = 0; v < 999; ++v) {
            const float y = v % 2 == 0 ? y0 - 10.0f : y0 + 10.0f;
            swim->addPathVertex(d * x, y, 0.0f, d * 0.333f * w / 8.0f, 0.0f, 0.0f);
            if (x > far) break;
            x += w / 8.0f;
        }
        queue(fish, swim);
        queue(fish, bareCommand<NavDestroyOwner>());

        for (int32_t c = 0; c < m; ++c) {
            for (int32_t r = 0; r < n; ++r) {
                Enemy* bird = nullptr;
                if (c == 0 || c == m - 1) {
                    bird = enemy<Chick>();
                } else {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, -2 * c);
                    chicken->setLookMode(2);
                    bird = chicken;
                }
                birds->addMember(bird);
                queue(bird, glueToGrid(fish, c, r, false));
            }
        }
    }
}
