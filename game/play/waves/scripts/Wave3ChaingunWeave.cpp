// Three chaingun turrets park in a row in the upper half and fire bursts of two; four invisible
// wavy lanes weave past them, two below-above-below and two above-below-above. Five swarms of
// sixteen chicks stream along the lanes one after another, alternately left to right and right
// to left; a chick that gets across leaves the game, and with it the Clean sweep bonus.
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavFollowPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave3ChaingunWeave final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave3ChaingunWeave() : TableWave(class_ids::Wave3ChaingunWeave) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave3ChaingunWeave, Wave, class_ids::Wave3ChaingunWeave)

void Wave3ChaingunWeave::local_createWave() {
    using namespace wave_script;
    constexpr float kHalfPi = 1.5707964f;
    const Area area = visibleArea();
    const float hw = area.width() * 0.5f;
    const float hh = area.height() * 0.5f;
    const float yc = hh * 0.35f;

    float x[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i) / 2.0f;
        const float a = hw * -0.666f;
        const float b = 0.666f * hw;
        x[i] = lerp(a, b, t);
        auto* turret = made<Chaingun>(
            [&](Chaingun* turret) { turret->construct(2, -kHalfPi, static_cast<double>(i) + 1.0, 3.0, 0.1); });
        toObjectLayer(turret);
        turret->navigator->setFixedTarget(x[i], hh * 1.3f, 0.0f, -kHalfPi, nullptr);
        NavGotoPoint* park = gotoPoint(100.0f, false, x[i], yc, 0.0f);
        park->setCurveEasing(3);
        queue(turret, park);
    }

    BezierPathObject* lanes[4] = {};
    for (int32_t o = 0; o < 2; ++o) {
        const float sigma = o == 0 ? -1.0f : 1.0f;
        for (int32_t j = 0; j < 2; ++j) {
            const float e = j == 0 ? 0.0f : 50.0f;
            const float d = sigma * (hh * 0.25f + e);
            BezierPathObject* lane = pathObject(0, 0.0f, 0.0f);
            toPathLayer(lane);
            lane->addVertex(-(hw * 1.1f), yc, 0.0f, 50.0f, 50.0f * sigma, 0.0f);
            lane->addVertex(x[0], yc + d, 0.0f, 100.0f, 0.0f, 0.0f);
            lane->addVertex(x[1], yc - d, 0.0f, 100.0f, 0.0f, 0.0f);
            lane->addVertex(x[2], yc + d, 0.0f, 100.0f, 0.0f, 0.0f);
            lane->addVertex(hw * 1.1f, yc, 0.0f, 50.0f, -50.0f * sigma, 0.0f);
            lanes[2 * o + j] = lane;
        }
    }

    GeneratorEveryN* swarms = generatorEveryN(1);
    toObjectLayer(swarms);
    for (int32_t g = 0; g < 5; ++g) {
        EnemyGroup* swarm = group();
        swarms->setContainedEnemy(swarm);
        const bool forward = g % 2 == 0;
        for (int32_t a = 0; a < 2; ++a) {
            for (int32_t b = 0; b < 2; ++b) {
                BezierPathObject* lane = lanes[2 * a + b];
                Generator* feeder = generator(1, false, 1.5 * static_cast<double>(a) + 0.15 * static_cast<double>(b), 0.3, 0.3);
                swarm->addMember(feeder);
                for (int32_t c = 0; c < 4; ++c) {
                    auto* chick = enemy<Chick>();
                    feeder->setContainedEnemy(chick);
                    NavFollowPathObject* ride =
                        followPath(lane, forward ? 0.0f : 1.0f, forward ? 1.0f : 0.0f, 1, 0.25f, true);
                    if (!forward) ride->setReverseHeading(true);
                    queue(chick, ride);
                    queue(chick, bareCommand<NavRemove>());
                }
            }
        }
    }
}
