// An arcade tableau: a block of 6 x 3 ricocheting chickens on a grid slides down from above and
// marches along a closed zigzag track, four barriers fall into a row of shields across the lower
// half, and a saucer crosses the upper field from left to right, again and again, while it lives.
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavGotoPoint.h"
#include "formations/BezierPathObject.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "hazards/Barrier2.h"
#include "hazards/UfoPilot01.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveTribute final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveTribute() : TableWave(class_ids::WaveTribute) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveTribute, Wave, class_ids::WaveTribute)

void WaveTribute::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    // The zigzag: 100 across, 40 down, back, and up again at the end of the lap; 20 s a lap.
    BezierPathObject* track = pathObject(1, 0.05f, 0.0f);
    const float y0 = h * 0.5f * 0.5f;
    for (int32_t g = 0; g < 2; ++g) {
        const float y = y0 - 80.0f * static_cast<float>(g);
        track->addVertex(-50.0f, y, 0.0f, 0.0f, 0.0f, 0.0f);
        track->addVertex(50.0f, y, 0.0f, 0.0f, 0.0f, 0.0f);
        track->addVertex(50.0f, y - 40.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        track->addVertex(-50.0f, y - 40.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    track->closeLoop();
    toPathLayer(track);

    for (int32_t i = 0; i < 4; ++i) {
        auto* shield = made<Barrier2>([&](Barrier2* shield) { shield->setup(nullptr, 1.0f, 1.0f, 0.0f, kPi); });
        toObjectLayer(shield);
        shield->setSecondary();
        NavBezierBase* fall = bezierMove(1.0f / 3.0f, true);
        fall->addPathVertex(0.0f, h * 0.5f * 1.15f, 0.0f, 0.0f, -100.0f, 0.0f);
        const float x = -(w * 0.5f * 0.6f) + (w * 0.5f * 0.6f * 2.0f) * static_cast<float>(i) / 3.0f;
        fall->addPathVertex(x, h * 0.5f * -0.5f, 0.0f, 0.0f, -100.0f, 0.0f);
        queue(shield, fall);
    }

    Grid* block = grid();
    block->setSize(6, 3, 400.0f, 100.0f);
    block->setOptions(true, false);
    block->rebuild();
    toObjectLayer(block);
    block->navigator->setTiltMode(0);
    block->navigator->setFixedTarget(0.0f, h * 0.5f * 2.0f, 0.0f, 0.0f, nullptr);
    auto* march = made<NavOnPathObject>([&](NavOnPathObject* march) { march->setup(track, 0.0f); });
    march->setInfluenceInterpolation(1, 0.25f);
    queue(block, march);

    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 6; ++c) {
            auto* chicken = enemy<VevezevRicochet>();
            chicken->setTorsoStyle(2, 28 + 4 * r);
            chicken->setFaceStyle(3);
            chicken->setLookMode(2);
            toObjectLayer(chicken);
            queue(chicken, glueToGrid(block, c, r, false));
        }
    }

    // The saucer waits 3 s beyond the left edge, then crosses at 100 units a second; again and
    // again while it lives.
    auto* saucer = enemy<UfoPilot01>();
    toObjectLayer(saucer);
    saucer->navigator->setTiltMode(0);
    saucer->navigator->setLoopMode(1);
    const float yu = h * 0.5f * 1.15f * 0.65f;
    auto* hold =
        made<NavFixedTarget>([&](NavFixedTarget* hold) { hold->setTarget(-(w * 0.5f * 1.1f), yu, 0.0f, 0.0f); });
    hold->setDuration(3.0);
    queue(saucer, hold);
    queue(saucer, gotoPoint(100.0f, false, w * 0.5f * 1.1f, yu, 0.0f));
}
