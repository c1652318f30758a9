// Five saucers come down in a line and, a quarter of a second apart from left to right, start
// an endless beam cycle (1 s warning, 3 s beam). Between them four vendors each hand out twelve
// rows of three, at most three rows out at a time stacked up a vertical rail: when a row is
// destroyed the rows above slide down a step and a fresh row drops in at the top.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/NavAttack.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "enemies/nav/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "hazards/Barrier2.h"
#include "hazards/UfoPilot01.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave5Saucers4Vendors final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave5Saucers4Vendors() : TableWave(class_ids::Wave5Saucers4Vendors) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave5Saucers4Vendors, Wave, class_ids::Wave5Saucers4Vendors)

namespace {


enum class Member { None, Chick, Chicken, Dropper, Barrier };
// The members of a vendor's row c, left to right.
constexpr Member kRows[12][3] = {
    {Member::Chick, Member::Chick, Member::Chick},       {Member::Chick, Member::Chick, Member::Chick},
    {Member::Chick, Member::Chick, Member::Chick},       {Member::Chick, Member::Chicken, Member::Chick},
    {Member::Barrier, Member::None, Member::Barrier},    {Member::Chicken, Member::Chick, Member::Chicken},
    {Member::Chicken, Member::Chicken, Member::Chicken}, {Member::Chicken, Member::Dropper, Member::Chicken},
    {Member::Barrier, Member::None, Member::Barrier},    {Member::Dropper, Member::Chicken, Member::Dropper},
    {Member::Dropper, Member::Dropper, Member::Dropper}, {Member::Dropper, Member::Dropper, Member::Dropper},
};

Enemy* rowMember(Member kind, int32_t c) {
    using namespace wave_script;
    switch (kind) {
    case Member::Chick:
        return enemy<Chick>();
    case Member::Chicken: {
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, 6 * c);
        chicken->setLookMode(1);
        return chicken;
    }
    case Member::Dropper: {
        auto* dropper = enemy<VevezevEggDropper>();
        dropper->setTorsoStyle(1, 6 * c);
        dropper->setFaceStyle(1);
        dropper->setLookMode(1);
        return dropper;
    }
    case Member::Barrier: {
        auto* barrier = made<Barrier2>([&](Barrier2* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, 0.0f, kAnglePi); });
        barrier->setSecondary();
        return barrier;
    }
    case Member::None:
        break;
    }
    return nullptr;
}

} // namespace

void Wave5Saucers4Vendors::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float hw = area.width() * 0.5f;
    const float hh = area.height() * 0.5f;

    for (int32_t a = 0; a < 9; a += 2) {
        const int32_t n = a / 2;
        const float x = lerp(-0.9f * hw, 0.9f * hw, static_cast<float>(a) / 8.0f);
        auto* saucer = enemy<UfoPilot01>();
        toObjectLayer(saucer);
        saucer->navigator->setTiltMode(0);
        saucer->navigator->setLoopMode(4);
        saucer->navigator->setFixedTarget(x, 1.15f * hh, 0.0f, 0.0f, nullptr);
        NavGotoPoint* down = gotoPoint(0.5f, true, x, 0.7f * hh, 0.0f);
        down->setCurveEasing(3);
        queue(saucer, down);
        queue(saucer, wait(static_cast<double>(n) * 0.25));
        queue(saucer, attack(-1, 1.0));
        queue(saucer, attack(0, 3.0));
    }

    for (int32_t b = 0; b < 4; ++b) {
        const float x = lerp(-0.9f * hw, 0.9f * hw, static_cast<float>(2 * b + 1) / 8.0f);
        BezierPathObject* rail = pathObject(0, 0.0f, 0.0f);
        toPathLayer(rail);
        rail->addVertex(x, 0.0f, 0.0f, 0.0f, 1.15f * hh / 3.0f, 0.0f);
        rail->addVertex(x, 1.15f * hh, 0.0f, 0.0f, 1.15f * hh / 3.0f, 0.0f);

        GeneratorEveryN* vendor = generatorEveryN(3);
        toObjectLayer(vendor);
        for (int32_t c = 0; c < 12; ++c) {
            EnemyGroup* row = group();
            vendor->setContainedEnemy(row);
            row->navigator->setLoopMode(2);
            row->navigator->setTiltMode(0);
            row->navigator->setFixedTarget(x, 1.6f * hh, 0.0f, 0.0f, nullptr);
            for (int32_t k = 0; k < 2; ++k) {
                auto* step =
                    made<NavOnPathObjectSpaced>([&](NavOnPathObjectSpaced* step) { step->setup(rail, 0.0f, 0.2f); });
                step->setInfluenceInterpolation(6, 1.0f);
                step->setDuration(1.0);
                queue(row, step);
            }
            for (int32_t m = 0; m < 3; ++m) {
                Enemy* member = rowMember(kRows[c][m], c);
                if (!member) continue;
                const float o = (static_cast<float>(m) / 2.0f) * 100.0f - 50.0f;
                row->addMember(member);
                member->navigator->setFixedTarget(o, 0.0f, 0.0f, (kAnglePi / 2.0f), row);
                auto* jiggle = made<NavInterpolatedTarget>([&](NavInterpolatedTarget* jiggle) {
                    const float r = drawF(1.0f);
                    jiggle->setup(5.0f, 0.25f, 0.0f, r);
                });
                jiggle->setAttachedFormation(row);
                queue(member, jiggle);
            }
        }
    }
}
