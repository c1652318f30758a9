// The chaingun turret's first appearance: it rides down from above on an invisible carrier and
// stops in the upper half, aiming and firing bursts, while three rows of eight chicks and
// chickens dive in from above and then stream sideways on three looping conveyors, the middle
// row against the other two.
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/NavOnPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveChaingunIntroduction final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveChaingunIntroduction() : TableWave(class_ids::WaveChaingunIntroduction) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveChaingunIntroduction, Wave, class_ids::WaveChaingunIntroduction)

void WaveChaingunIntroduction::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    FormationAnchor* carrier = anchor();
    toObjectLayer(carrier);
    carrier->navigator->setTiltMode(0);
    NavBezierBase* descent = bezierMove(0.2f, true);
    descent->addPathVertex(0.0f, h, 0.0f, 0.0f, -0.575f * h / 3.0f, 0.0f);
    descent->addPathVertex(0.0f, 0.25f * h, 0.0f, 0.0f, -1.0f, 0.0f);
    queue(carrier, descent);

    auto* turret = made<Chaingun>([&](Chaingun* turret) { turret->construct(8, -kPi / 2.0f, 1.0, 4.0, 0.25); });
    toObjectLayer(turret);
    turret->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, carrier);

    for (int32_t i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i) / 2.0f;
        const float s = i % 2 == 0 ? -1.0f : 1.0f;
        const float y = 0.125f * h - 0.2f * h * t;

        BezierPathObject* conveyor = pathObject(0, 0.03125f, -s * kPi / 2.0f);
        toPathLayer(conveyor);
        conveyor->setLooping(true);
        conveyor->addVertex(-0.55f * w * s, y + 50.0f, 0.0f, 200.0f * s, 0.0f, 0.0f);
        conveyor->addVertex(0.0f, y - 50.0f, 0.0f, 200.0f * s, 0.0f, 0.0f);
        conveyor->addVertex(0.55f * w * s, y + 50.0f, 0.0f, 200.0f * s, 0.0f, 0.0f);

        Generator* row = generator(1, false, 0.0, 0.1, 0.1);
        toObjectLayer(row);

        for (int32_t j = 0; j < 8; ++j) {
            const float u = static_cast<float>(j) / 8.0f;
            Enemy* bird = nullptr;
            if ((i + j) % 2 == 0) {
                bird = enemy<Chick>();
            } else {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, 4 * i + 7);
                chicken->setGazeMode(2);
                bird = chicken;
            }
            bird->navigator->setTiltMode(1);
            row->setContainedEnemy(bird);

            NavBezierBase* dive = bezierMove(1.0f / 3.0f, true);
            dive->addPathVertex(w * (t / 2.0f - 0.25f), 0.575f * h, 0.0f, 0.0f, -100.0f, 0.0f);
            dive->addPathVertex(s * w * (u - 0.5f), y, 0.0f, 0.0f, -100.0f, 0.0f);
            dive->setDuration(2.0);
            queue(bird, dive);

            NavOnPathObject* place = onPath(conveyor, u);
            place->setInfluenceInterpolation(2, 1.0f);
            queue(bird, place);
        }
    }
}
