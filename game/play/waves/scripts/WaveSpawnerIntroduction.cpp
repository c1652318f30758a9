// Two rippling grids hang above the middle of the field. A spawner glides down to the centre,
// turns there slowly and lets out 120 chickens and chicks in three sets of 40, a pair at a time,
// each bird curving out to a knot of one of the grids and settling onto it. The next set comes
// only once every bird of the current one is gone.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavRotate.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/Spawner.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSpawnerIntroduction final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSpawnerIntroduction() : TableWave(class_ids::WaveSpawnerIntroduction) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSpawnerIntroduction, Wave, class_ids::WaveSpawnerIntroduction)

void WaveSpawnerIntroduction::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const float hv = visibleArea().height();

    Grid* grids[2] = {};
    float gridX[2] = {};
    for (int32_t k = 0; k < 2; ++k) {
        gridX[k] = -200.0f + 400.0f * static_cast<float>(k);
        Grid* g = grid();
        g->setSize(5, 4, 200.0f, 200.0f);
        g->setOptions(true, false);
        g->setWaveEffect(static_cast<float>(k) * kPi, 25.0f, 0.0f, kPi, 1.5707963705062866, 1.0f, 0.0f, 1.0f, 0.0f,
                         1.0f, 0.0f, 1.0f, 0.0f);
        g->rebuild();
        g->navigator->setFixedTarget(gridX[k], 50.0f, 0.0f, 0.0f, nullptr);
        toObjectLayer(g);
        grids[k] = g;
    }

    // Two birds a release, four releases a group, 0.6 s between groups, from 4 s on; 40 out at
    // most, and more only once none of them is left.
    auto* spawner = made<Spawner>([](Spawner* s) { s->setup(4, 2, 4.0, 0.6, 0.1); });
    spawner->setAliveLimits(0, 40);
    toObjectLayer(spawner);
    spawner->setSecondary();
    NavBezierBase* descent = bezierMove(0.25f, true);
    descent->addPathVertex(0.0f, 0.575f * hv, 0.0f, 0.0f, -300.0f, 0.0f);
    descent->addPathVertex(0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f);
    queue(spawner, descent);
    auto* turn = made<NavRotate>([](NavRotate* c) { c->setup(1.0f); });
    queue(spawner, turn);
    turn->setInfluenceInterpolation(1, 0.5f);

    for (int32_t s = 0; s < 3; ++s) {
        const int32_t torso = -4 + 8 * s;
        for (int32_t m = 0; m < 5; ++m) {
            for (int32_t c = 0; c < 4; ++c) {
                for (int32_t k = 0; k < 2; ++k) {
                    const int32_t ix = k == 0 ? m : 4 - m;
                    V3 q;
                    grids[k]->getKnotPosition(&q, ix, c, nullptr, true);
                    q.x += gridX[k];
                    q.y += 50.0f;
                    const float phi = std::atan2(q.y, q.x);

                    Enemy* bird = nullptr;
                    if ((ix + c) % 2 == 0) {
                        auto* chicken = enemy<Vevezev>();
                        chicken->setTorsoStyle(0, torso);
                        chicken->setLookMode(1);
                        bird = chicken;
                    } else {
                        bird = enemy<Chick>();
                    }
                    spawner->setContainedEnemy(bird);

                    // Out of the spawner on a short curve, then onto the knot.
                    NavBezierBase* out = bezierMove(1.0f, true);
                    out->addPathVertex(0.0f, 0.0f, 0.0f, 100.0f * std::cos(phi), 100.0f * std::sin(phi), 0.0f);
                    out->addPathVertex(q.x, q.y, 0.0f, 0.0f, 100.0f, 0.0f);
                    out->setDuration(0.5);
                    queue(bird, out);
                    NavGlueToGrid* glue = glueToGrid(grids[k], ix, c, false);
                    glue->setInfluenceInterpolation(2, 2.0f);
                    queue(bird, glue);
                }
            }
        }
    }
}
