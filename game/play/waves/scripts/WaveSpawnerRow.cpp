// A row of six spawners glides down from above the top edge and stops just inside it. After a
// delay of its own each lets out sixteen enemies in four groups of four, chicks, chickens,
// egg-dropping chickens and eggs holding egg-dropping chickens, one every 0.5 s within a group
// and 12 s between groups. Every released enemy falls straight through the field and is removed
// below the bottom edge; a chicken shot out of its egg roams the field until it is killed.
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "formations/Spawner.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSpawnerRow final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSpawnerRow() : TableWave(class_ids::WaveSpawnerRow) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSpawnerRow, Wave, class_ids::WaveSpawnerRow)

void WaveSpawnerRow::local_createWave() {
    using namespace wave_script;
    Generator* release = generator(1, false, 0.0, 0.1, 0.1);
    toObjectLayer(release);

    // The first release delays, a shuffled permutation of 2 to 7: these draws come first.
    float seed[6] = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    for (int32_t n = 0; n < 32; ++n) {
        const int32_t a = drawI(6);
        const int32_t b = drawI(6);
        const float kept = seed[a];
        seed[a] = seed[b];
        seed[b] = kept;
    }

    for (int32_t i = 0; i < 6; ++i) {
        const float wv = visibleArea().width();
        const float x = -0.4f * wv + (static_cast<float>(i) / 5.0f) * 0.8f * wv;
        auto* spawner = made<Spawner>([&](Spawner* s) { s->setup(4, 1, 2.0 * seed[i], 12.0, 0.5); });
        release->setContainedEnemy(spawner);
        spawner->setSecondary();
        spawner->navigator->setFixedTarget(x, 1.15f * visibleArea().height() / 2.0f, 0.0f, 0.0f, nullptr);
        queue(spawner, gotoPoint(100.0f, false, x, 0.8f * visibleArea().height() / 2.0f, 0.0f));

        for (int32_t j = 0; j < 16; ++j) {
            Enemy* e = nullptr;
            if (j < 4) {
                e = enemy<Chick>();
            } else if (j < 8) {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, -j);
                chicken->setLookMode(2);
                e = chicken;
            } else if (j < 12) {
                auto* dropper = enemy<VevezevEggDropper>();
                dropper->setTorsoStyle(1, -j);
                dropper->setFaceStyle(1);
                dropper->setLookMode(2);
                e = dropper;
            } else {
                EggShell* egg = eggShell();
                auto* dropper = enemy<VevezevEggDropper>();
                dropper->setTorsoStyle(1, -j);
                dropper->setFaceStyle(1);
                dropper->setLookMode(2);
                dropper->navigator->setTiltMode(1);
                holdInShell(egg, dropper);
                e = egg;
            }
            spawner->setContainedEnemy(e);
            e->navigator->setTiltMode(0);
            queue(e, gotoPoint(100.0f, false, x, -1.15f * visibleArea().height() / 2.0f, 0.0f));
            queue(e, bareCommand<NavDestroyOwner>());
        }
    }
}
