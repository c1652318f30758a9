// A four-lane highway across the upper field, all traffic left to right: the higher the lane,
// the slower and sparser its traffic (eggs holding saucers, egg droppers, chickens, chicks).
// The lanes' end points hang on an anchor that runs a small figure-eight around the centre,
// so all traffic sways together. An enemy that reaches the right end leaves the game, and with
// it the Clean sweep bonus; a broken egg frees a saucer that roams until it is shot.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "hazards/UfoPilot23.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4LaneHighway final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave4LaneHighway() : TableWave(class_ids::Wave4LaneHighway) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave4LaneHighway, Wave, class_ids::Wave4LaneHighway)

namespace {

// One lane: its height below the top edge, the seconds between two vehicles, how many, and
// their speed.
struct Lane {
    float below;
    double spacing;
    int32_t count;
    int32_t speed;
};
constexpr Lane kLanes[4] = {{100.0f, 16.0, 3, 50}, {150.0f, 8.0, 6, 100}, {210.0f, 2.0, 24, 200}, {280.0f, 0.5, 96, 400}};

// An egg holding a saucer that roams the screen once the egg is broken.
Enemy* eggWithSaucer() {
    using namespace wave_script;
    EggShell* egg = eggShell();
    auto* saucer = enemy<UfoPilot23>();
    saucer->navigator->setTiltMode(2);
    holdInShell(egg, saucer);
    return egg;
}

Enemy* vehicle(int32_t lane, int32_t k) {
    using namespace wave_script;
    switch (lane) {
    case 0:
        return eggWithSaucer();
    case 1: {
        auto* dropper = enemy<VevezevEggDropper>();
        dropper->setTorsoStyle(1, k);
        dropper->setFaceStyle(1);
        dropper->setLookMode(2);
        return dropper;
    }
    case 2: {
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, k);
        chicken->setLookMode(2);
        return chicken;
    }
    default:
        return enemy<Chick>();
    }
}

} // namespace

void Wave4LaneHighway::local_createWave() {
    using namespace wave_script;
    const Area start = visibleArea();
    const float startHw = (start.right - start.left) * 0.5f;

    FormationAnchor* sway = anchor();
    toObjectLayer(sway);
    sway->navigator->setTiltMode(4);
    sway->navigator->setLoopMode(1);
    NavBezierBase* eight = bezierMove(0.125f, true);
    eight->addPathVertex(25.0f, 0.0f, 0.0f, 0.0f, -50.0f, 0.0f);
    eight->addPathVertex(-25.0f, 0.0f, 0.0f, 0.0f, -50.0f, 0.0f);
    eight->closeLoop();
    queue(sway, eight);

    const Area area = visibleArea();
    const float hw = (area.right - area.left) * 0.5f;
    const float hh = (area.top - area.bottom) * 0.5f;
    for (int32_t l = 0; l < 4; ++l) {
        const Lane& lane = kLanes[l];
        const float y = std::trunc(hh - lane.below);
        Generator* feeder = generator(1, false, 0.0, lane.spacing, lane.spacing);
        toObjectLayer(feeder);
        for (int32_t k = 0; k < lane.count; ++k) {
            Enemy* e = vehicle(l, k);
            feeder->setContainedEnemy(e);
            e->navigator->setTiltMode(1);
            e->navigator->setFixedTarget(-(startHw * 1.2f), y, 0.0f, 0.0f, nullptr);
            NavGotoPoint* drive = gotoPoint(static_cast<float>(lane.speed), false, hw * 1.2f, y, 0.0f);
            drive->setAttachedFormation(sway);
            queue(e, drive);
            queue(e, bareCommand<NavRemove>());
        }
    }
}
