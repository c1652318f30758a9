// An anchor flies down carrying two chaingun turrets, one each side of the centre; around each
// turn three rings of barriers (8, 10 and 12), the middle ring the other way round. The
// barriers come in from the sides and settle into their rings. The turrets are the only primary
// enemies: destroying both wins the wave, and the barriers then leave by themselves.
#include <cmath>

#include "enemies/Chaingun.h"
#include "enemies/FormationAnchor.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavRotate.h"
#include "formations/Generator.h"
#include "hazards/BarrierLed.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave2Chainguns final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave2Chainguns() : TableWave(class_ids::Wave2Chainguns) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave2Chainguns, Wave, class_ids::Wave2Chainguns)

namespace {


// A barrier of ring j (the rings wear barriers of three kinds), set up with the ring's arc.
Enemy* ringBarrier(int32_t j, float arc) {
    using namespace wave_script;
    Enemy* b = barrier(j, arc, 0.0f);
    b->setSecondary();
    return b;
}

} // namespace

void Wave2Chainguns::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();

    FormationAnchor* carrier = anchor();
    toObjectLayer(carrier);
    carrier->navigator->setTiltMode(0);
    NavBezierBase* entry = bezierMove(1.0f, true);
    entry->addPathVertex(0.0f, vh * 0.5f * 2.0f, 0.0f, 0.0f, (vh * 0.5f * 1.15f) / -3.0f, 0.0f);
    entry->addPathVertex(0.0f, vh * 0.5f * 0.5f, 0.0f, 0.0f, -1.0f, 0.0f);
    queue(carrier, entry);

    for (int32_t i = 0; i < 2; ++i) {
        const float s = i == 0 ? 1.0f : -1.0f;
        const float x = vw * 0.5f * 0.5f * s;
        auto* turret = made<Chaingun>(
            [&](Chaingun* turret) { turret->construct(3, -kAnglePi / 2.0f, static_cast<double>(i) + 1.0, 2.0, 0.25); });
        toObjectLayer(turret);
        turret->navigator->setFixedTarget(x, 0.0f, 0.0f, 0.0f, carrier);

        for (int32_t j = 0; j < 3; ++j) {
            const float t = static_cast<float>(j) / 2.0f;
            const float s2 = j == 1 ? -1.0f : 1.0f;
            const float r = 100.0f + 75.0f * t;
            const int32_t n = static_cast<int32_t>(8.0f + 4.0f * t);
            const float arc = kAnglePi / 4.0f - t * (0.75f * kAnglePi / 4.0f);

            FormationAnchor* ring = anchor();
            toObjectLayer(ring);
            ring->navigator->setFixedTarget(x, 0.0f, 0.0f, 0.0f, carrier);
            auto* turn = made<NavRotate>([&](NavRotate* turn) { turn->setup(s2 * 0.1f); });
            turn->setAttachedFormation(carrier);
            queue(ring, turn);

            Generator* feeder = generator(1, false, 0.0, 0.1, 0.1);
            toObjectLayer(feeder);
            for (int32_t k = 0; k < n; ++k) {
                const float q = 2.0f * kAnglePi * (static_cast<float>(k) / static_cast<float>(n));
                Enemy* barrier = ringBarrier(j, arc);
                feeder->setContainedEnemy(barrier);
                barrier->navigator->setFixedTarget(vw * 0.5f * 1.1f * s2, 0.0f, 0.0f, s2 * (kAnglePi / 2.0f), nullptr);
                auto* place = made<NavFixedTarget>(
                    [&](NavFixedTarget* place) { place->setTarget(r * std::cos(q), r * std::sin(q), 0.0f, q); });
                place->setAttachedFormation(ring);
                place->setInfluenceInterpolation(3, 0.25f);
                queue(barrier, place);
            }
        }
    }
}
