// Four astronauts swoop in and circle a closed loop around the upper half of the field, a
// quarter lap apart, one lap every 32 seconds; below the centre line two conveyor rows of eight
// chicks drift along shallow arcs in opposite directions, each chick coming back in at its
// arc's start when it runs off the far end.
#include "enemies/Chick.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/NavOnPathObject.h"
#include "hazards/Astronaut.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4Astronauts final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave4Astronauts() : TableWave(class_ids::Wave4Astronauts) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave4Astronauts, Wave, class_ids::Wave4Astronauts)

namespace {

// The second command of every rider: its point on the path at the offset, blended in.
void rideOn(Enemy* e, BezierPathObject* path, float offset, int32_t curve, float rate) {
    using namespace wave_script;
    NavOnPathObject* ride = onPath(path, offset);
    ride->setInfluenceInterpolation(curve, rate);
    queue(e, ride);
}

} // namespace

void Wave4Astronauts::local_createWave() {
    using namespace wave_script;
    constexpr double kHalfPi = 1.5707963705062866;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;

    // The loop around the upper half, closed, run clockwise.
    BezierPathObject* loop = pathObject(2, 0.03125f, 0.0f);
    toPathLayer(loop);
    const float high = (h * 0.5f * 0.6f) + (h * 0.5f * 0.2f);
    const float low = (h * 0.5f * 0.6f) - (h * 0.5f * 0.2f);
    const float side = w * 0.5f * 0.5f;
    loop->addVertex(side, high, 0.0f, 200.0f, -200.0f, 0.0f);
    loop->addVertex(side, low, 0.0f, -200.0f, -200.0f, 0.0f);
    loop->addVertex(-side, low, 0.0f, -200.0f, 200.0f, 0.0f);
    loop->addVertex(-side, high, 0.0f, 200.0f, 200.0f, 0.0f);
    loop->closeLoop();

    for (int32_t i = 0; i < 4; ++i) {
        auto* astronaut = enemy<Astronaut>();
        astronaut->navigator->setTiltMode(1);
        toObjectLayer(astronaut);

        NavBezierBase* swoop = bezierMove(1.0f / 3.0f, true);
        swoop->addPathVertex(lerp(-0.5f * hw, 0.5f * hw, static_cast<float>(i) / 4.0f), 1.3f * hh, 0.0f, 0.0f, -100.0f,
                             0.0f);
        swoop->addPathVertex(0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f);
        swoop->setDuration(0.1);
        queue(astronaut, swoop);
        rideOn(astronaut, loop, static_cast<float>(i) / 4.0f, 6, 0.25f);
    }

    for (int32_t j = 0; j < 2; ++j) {
        const float d = static_cast<float>(2 * (j & 1) - 1);
        const float y = lerp(-0.25f * hh, -0.15f * hh, static_cast<float>(j) / 1.0f);

        BezierPathObject* row = pathObject(0, 0.03125f, static_cast<float>(static_cast<double>(-d) * kHalfPi));
        toPathLayer(row);
        row->setLooping(true);
        row->addVertex(-d * 1.1f * hw, y - 50.0f, 0.0f, 200.0f * d, 0.0f, 0.0f);
        row->addVertex(0.0f, y + 50.0f, 0.0f, 200.0f * d, 0.0f, 0.0f);
        row->addVertex(d * 1.1f * hw, y - 50.0f, 0.0f, 200.0f * d, 0.0f, 0.0f);

        Generator* feeder = generator(1, false, 0.0, 0.1, 0.1);
        toObjectLayer(feeder);

        for (int32_t k = 0; k < 8; ++k) {
            auto* chick = enemy<Chick>();
            chick->navigator->setTiltMode(1);
            feeder->setContainedEnemy(chick);

            NavBezierBase* entry = bezierMove(1.0f / 3.0f, true);
            entry->addPathVertex(lerp(-0.5f * hw, 0.5f * hw, static_cast<float>(j) / 1.0f), 1.15f * hh, 0.0f, 0.0f,
                                 -100.0f, 0.0f);
            entry->addPathVertex(d * lerp(-hw, hw, static_cast<float>(k) / 8.0f), y, 0.0f, 0.0f, -100.0f, 0.0f);
            entry->setDuration(2.0);
            queue(chick, entry);
            rideOn(chick, row, static_cast<float>(k) / 8.0f, 2, 1.0f);
        }
    }
}
