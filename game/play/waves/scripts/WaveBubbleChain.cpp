// A chain of twelve enemies, from three egg-dropping saucers down to three chicks, that enter
// together from the top edge and roam between random points for ever. Every enemy but the first
// brings a bubble that sits on the enemy before it in the chain and bursts when either of the
// two is gone, so the chain opens from its free end, the last chick.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "hazards/Bubble.h"
#include "hazards/UfoEggDropper.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveBubbleChain final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveBubbleChain() : TableWave(class_ids::WaveBubbleChain) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveBubbleChain, Wave, class_ids::WaveBubbleChain)

void WaveBubbleChain::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    Enemy* previous = nullptr;
    float previousRadius = 0.0f;
    for (int32_t n = 0; n < 12; ++n) {
        Enemy* e = nullptr;
        float radius = 0.0f;
        if (n < 3) {
            e = enemy<UfoEggDropper>();
            e->navigator->setTiltMode(2);
            radius = 50.0f;
        } else if (n < 6) {
            auto* dropper = enemy<VevezevEggDropper>();
            dropper->setTorsoStyle(1, 32);
            dropper->setFaceStyle(1);
            dropper->setGazeMode(2);
            e = dropper;
            radius = 40.0f;
        } else if (n < 9) {
            auto* chicken = enemy<Vevezev>();
            chicken->setTorsoStyle(0, 24);
            chicken->setGazeMode(2);
            e = chicken;
            radius = 40.0f;
        } else {
            e = enemy<Chick>();
            radius = 30.0f;
        }
        toObjectLayer(e);
        e->navigator->setLoopMode(2);
        const float x = -0.5f * w + drawF(w);
        e->navigator->setFixedTarget(x, h * 0.5f * 1.2f, 0.0f, 0.0f, nullptr);
        auto* roam = made<NavBezierAuto>(
            [&](NavBezierAuto* roam) { roam->setup(100.0f, false, -0.9f, 0.9f, 0.9f, -0.6f, 200.0f); });
        queue(e, roam);

        if (previous != nullptr) {
            auto* bubble = made<Bubble>(
                [&](Bubble* bubble) { bubble->construct(e, previous, previousRadius, 999.0, 999.0, 1.0); });
            bubble->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, previous);
            toObjectLayer(bubble);
        }
        previous = e;
        previousRadius = radius;
    }
}
