// Four lanes of eggs slide across the screen like traffic, by turns left to right and right to
// left, each wrapping round from one side to the other. The block of lanes hangs from an
// invisible anchor that comes down from above and then rocks on a small lying figure eight.
// Every third egg holds a saucer that, once its egg is shot open, warns, fires its beam and flies
// off to a random point, over and over.
#include "enemies/EggShell.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavAttack.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/NavOnPathObject.h"
#include "hazards/UfoPilot01.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveHighwayFromQuillet4 final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveHighwayFromQuillet4() : TableWave(class_ids::WaveHighwayFromQuillet4) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveHighwayFromQuillet4, Wave, class_ids::WaveHighwayFromQuillet4)

void WaveHighwayFromQuillet4::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    FormationAnchor* hanger = anchor();
    toObjectLayer(hanger);
    hanger->navigator->setTiltMode(4);
    hanger->navigator->setLoopMode(2);
    hanger->navigator->setFixedTarget(0.0f, 0.575f * hv, 0.0f, 0.0f, nullptr);
    NavBezierBase* rock = bezierMove(0.125f, true);
    rock->addPathVertex(100.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    rock->addPathVertex(-100.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    rock->closeLoop();
    rock->setInfluenceInterpolation(3, 0.125f);
    queue(hanger, rock);

    for (int32_t i = 0; i < 4; ++i) {
        const float y = 220.0f - 200.0f * static_cast<float>(i) / 3.0f;
        const float d = i % 2 == 0 ? 1.0f : -1.0f;
        BezierPathObject* lane = pathObject(1, 0.1f, 0.0f);
        toPathLayer(lane);
        lane->setLooping(true);
        lane->addVertex(-0.75f * wv * d, y, 0.0f, 100.0f * d, 0.0f, 0.0f);
        lane->addVertex(0.75f * wv * d, y, 0.0f, 100.0f * d, 0.0f, 0.0f);

        for (int32_t j = 0; j < 8; ++j) {
            auto* egg = made<EggShell2>([&](EggShell2* egg) { egg->setup(1.0f, 0); });
            if (j % 3 == 0) {
                auto* saucer = enemy<UfoPilot01>();
                saucer->navigator->setTiltMode(2);
                saucer->navigator->setLoopMode(3);
                egg->setHeldEnemy(saucer);
                queue(saucer, wait(1.0));
                queue(saucer, attack(-1, 1.0));
                queue(saucer, attack(0, 1.0));
                auto* roam = made<NavBezierAuto>(
                    [&](NavBezierAuto* roam) { roam->setup(100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f); });
                queue(saucer, roam);
            }
            toObjectLayer(egg);
            egg->navigator->setTiltMode(0);
            NavOnPathObject* ride = onPath(lane, static_cast<float>(j) / 8.0f);
            ride->setAttachedFormation(hanger);
            queue(egg, ride);
        }
    }
}
