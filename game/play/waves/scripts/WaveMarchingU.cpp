// Two mirrored arms of a U, each a guide path from just above the centre curving outward and up
// beyond the top edge, carry eight ranks each: at most six per arm stand along it and march
// down as the ranks in front fall, chicks first, then chickens, then eggs holding egg-dropping
// chickens, a barrier at one end of every rank. A bomb waits above the top edge, then comes down
// below the bottom of the U.
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "hazards/Barrier0.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveMarchingU final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveMarchingU() : TableWave(class_ids::WaveMarchingU) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveMarchingU, Wave, class_ids::WaveMarchingU)

void WaveMarchingU::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    for (int32_t side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        // From just above the centre out and up beyond the top edge.
        BezierPathObject* arm = pathObject(0, 0.0f, 0.0f);
        toPathLayer(arm);
        arm->addVertex(25.0f * s, h / 8.0f, 0.0f, 100.0f * s, 0.0f, 0.0f);
        arm->addVertex(s * w / 4.0f, 1.15f * h / 2.0f, 0.0f, 0.0f, 100.0f, 0.0f);

        GeneratorEveryN* feeder = generatorEveryN(6);
        toObjectLayer(feeder);

        for (int32_t g = 0; g < 8; ++g) {
            EnemyGroup* rank = group();
            feeder->setContainedEnemy(rank);
            rank->navigator->setLoopMode(2);
            rank->navigator->setFixedTarget(s * w / 4.0f, 1.15f * h / 2.0f, 0.0f, kPi / 2.0f, nullptr);
            for (int32_t k = 0; k < 2; ++k) {
                auto* step = made<NavOnPathObjectSpaced>(
                    [&](NavOnPathObjectSpaced* step) { step->setup(arm, 0.0f, 1.0f / 6.0f); });
                step->setInfluenceInterpolation(6, 1.0f);
                step->setDuration(1.0);
                queue(rank, step);
            }

            const int32_t c = g % 2 == 0 ? 4 : 5;
            for (int32_t j = 0; j < c; ++j) {
                // Mirrored: the barrier stands at the outer end of the left arm's ranks and at the
                // inner end of the right arm's.
                const int32_t m = side == 0 ? j : c - 1 - j;
                Enemy* member = nullptr;
                if (m == 0) {
                    auto* barrier = made<Barrier0>(
                        [&](Barrier0* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, 0.0f, -kPi / 2.0f); });
                    barrier->setSecondary();
                    member = barrier;
                } else if (g < 3) {
                    member = enemy<Chick>();
                } else if (g < 6) {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, -j);
                    chicken->setLookMode(1);
                    member = chicken;
                } else {
                    EggShell* egg = made<EggShell2>([](EggShell2* shell) { shell->setup(0.6f, 0); });
                    auto* dropper = enemy<VevezevEggDropper>();
                    dropper->setTorsoStyle(1, -j);
                    dropper->setFaceStyle(1);
                    dropper->setLookMode(1);
                    dropper->navigator->setTiltMode(1);
                    holdInShell(egg, dropper);
                    member = egg;
                }
                rank->addMember(member);
                member->navigator->setTiltMode(0);
                const float y = 25.0f * static_cast<float>(c - 1) - 50.0f * static_cast<float>(j);
                member->navigator->setFixedTarget(0.0f, y, 0.0f, 0.0f, rank);
            }
        }
    }

    // The bomb hangs above the top edge for 10 s, then glides down below the U in 8 s.
    auto* bomb = made<Bomb>([&](Bomb* bomb) { bomb->construct(250.0f); });
    bomb->setSecondary();
    toObjectLayer(bomb);
    bomb->navigator->setFixedTarget(0.0f, 1.3f * h / 2.0f, 0.0f, 0.0f, nullptr);
    queue(bomb, wait(10.0));
    auto* descent =
        made<NavFixedTarget>([&](NavFixedTarget* descent) { descent->setTarget(0.0f, -0.5f * h / 2.0f, 0.0f, 0.0f); });
    descent->setInfluenceInterpolation(6, 0.125f);
    queue(bomb, descent);
}
