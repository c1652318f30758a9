// Ten sphere ships come in one after another from above the top edge: each makes three curved
// hops to random points over most of the field, then curves away below the bottom edge and is
// removed there. A new ship comes after a pause of 1 to 10 s, or at once when none is left.
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierFromCurrent.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "hazards/Sphereship.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSphereShips final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSphereShips() : TableWave(class_ids::WaveSphereShips) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSphereShips, Wave, class_ids::WaveSphereShips)

void WaveSphereShips::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    Generator* release = generator(1, true, 0.0, 1.0, 10.0);
    toObjectLayer(release);

    for (int32_t k = 0; k < 10; ++k) {
        auto* ship = enemy<Sphereship>();
        release->setContainedEnemy(ship);
        // In above the top edge anywhere across 1.2 visible widths, facing down.
        const float wv = visibleArea().width();
        const float x0 = -0.6f * wv + drawF(1.2f * wv);
        ship->navigator->setFixedTarget(x0, 1.3f * visibleArea().height() / 2.0f, 0.0f, -kPi / 2.0f, nullptr);
        for (int32_t hop = 0; hop < 3; ++hop)
            queue(ship, made<NavBezierAuto>([](NavBezierAuto* c) {
                      c->setup(100.0f, false, -0.9f, 0.9f, 0.9f, -0.6f, 200.0f);
                  }));
        // Out from wherever the last hop ended to below the bottom edge, heading straight down.
        auto* exit = made<NavBezierFromCurrent>([](NavBezierFromCurrent* c) { c->setup(100.0f, false, 200.0f); });
        exit->addPathVertex(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
        const float x1 = -0.6f * visibleArea().width() + drawF(1.2f * visibleArea().width());
        exit->addPathVertex(x1, -1.3f * visibleArea().height() / 2.0f, 0.0f, 0.0f, -100.0f, 0.0f);
        queue(ship, exit);
        queue(ship, bareCommand<NavDestroyOwner>());
    }
}
