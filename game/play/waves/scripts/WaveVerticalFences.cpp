// Three batches, one after the other, of 3, 4 and 5 units: a saucer near the top and a barrier
// sphere below it, joined by an electric fence, both hanging from an invisible carrier that
// wanders left and right along the centre line, so every fence is a vertical wall of lightning
// sweeping sideways. The fences flash on for 1 s every 5 s after a warning, the units of a batch
// half a second apart; shooting a saucer takes its sphere and fence with it.
#include "enemies/EnemyGroup.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavFixedTarget.h"
#include "formations/GeneratorEveryN.h"
#include "hazards/BarrierSphere.h"
#include "hazards/Fence.h"
#include "hazards/UfoPilot23.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveVerticalFences final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveVerticalFences() : TableWave(class_ids::WaveVerticalFences) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveVerticalFences, Wave, class_ids::WaveVerticalFences)

void WaveVerticalFences::local_createWave() {
    using namespace wave_script;
    const float h = visibleArea().height();

    GeneratorEveryN* feeder = generatorEveryN(1);
    toObjectLayer(feeder);

    for (int32_t n = 3; n <= 5; ++n) {
        EnemyGroup* batch = group();
        feeder->setContainedEnemy(batch);
        for (int32_t m = 0; m < n; ++m) {
            // The carrier wanders along the centre line for as long as it lives.
            EnemyGroup* carrier = group();
            batch->addMember(carrier);
            carrier->navigator->setTiltMode(0);
            carrier->navigator->setLoopMode(1);
            queue(carrier, made<NavBezierAuto>([](NavBezierAuto* wander) {
                      wander->setup(100.0f, false, -0.8f, 0.0f, 0.8f, 0.0f, 200.0f);
                  }));

            // The saucer comes down from above the top edge to 0.8 of the half height in 1 s.
            auto* saucer = enemy<UfoPilot23>();
            carrier->addMember(saucer);
            saucer->navigator->setTiltMode(0);
            saucer->navigator->setFixedTarget(0.0f, 1.15f * h / 2.0f, 0.0f, 0.0f, carrier);
            auto* saucerDescent = made<NavFixedTarget>(
                [&](NavFixedTarget* saucerDescent) { saucerDescent->setTarget(0.0f, 0.8f * h / 2.0f, 0.0f, 0.0f); });
            saucerDescent->setInfluenceInterpolation(3, 1.0f);
            saucerDescent->setAttachedFormation(carrier);
            queue(saucer, saucerDescent);

            // The sphere comes down to a random height at or below the carrier in 4 s.
            auto* sphere = made<BarrierSphere>([&](BarrierSphere* sphere) {
                const float a = drawF(6.2831855f);
                sphere->setup(saucer, 1.0f, 1.0f, 0.0f, a);
            });
            carrier->addMember(sphere);
            sphere->navigator->setFixedTarget(0.0f, 1.15f * h / 2.0f, 0.0f, 0.0f, carrier);
            auto* sphereDescent = made<NavFixedTarget>([&](NavFixedTarget* sphereDescent) {
                const float g = drawF(0.8f);
                sphereDescent->setTarget(0.0f, h * 0.5f * (g - 0.8f), 0.0f, 0.0f);
            });
            sphereDescent->setInfluenceInterpolation(3, 0.25f);
            sphereDescent->setAttachedFormation(carrier);
            queue(sphere, sphereDescent);

            auto* fence = made<Fence>([&](Fence* fence) {
                fence->construct(saucer, sphere, 35.0f, 1.0f, 1.0, 4.0, 2.0 + 0.5 * static_cast<double>(m));
            });
            batch->rpcAddChild(fence);
        }
    }
}
