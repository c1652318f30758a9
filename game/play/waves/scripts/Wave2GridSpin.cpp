// Two bow-tie grids of birds that chase each other around a closed oval rail, half a lap at a
// time, turning with the rail so that their rows of barriers always face the middle, where a
// safe-zone ring shows at the start. Zoomed out, the grids grow and saucers ride their outer rows.
#include "base/Format.h"
#include "controller/GameHooks.h"
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavWait.h"
#include "formations/BezierPathObject.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavFollowPathObject.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "hazards/Barrier0.h"
#include "hazards/Barrier2.h"
#include "hazards/UfoPilot23.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave2GridSpin final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave2GridSpin() : TableWave(class_ids::Wave2GridSpin) {}
    void local_createWave() override;
    // The enemy of one knot by the variant, created and set up but not placed.
    Enemy* createEnemyForCell(int32_t formation, int32_t column, int32_t row, int32_t rows);
};
QOV_RUNTIME_CLASS_ID(Wave2GridSpin, Wave, class_ids::Wave2GridSpin)

namespace {
}

Enemy* Wave2GridSpin::createEnemyForCell(int32_t f, int32_t c, int32_t r, int32_t rows) {
    using namespace wave_script;
    if (variant == 0) {
        if (r == rows - 1) {
            auto* barrier = made<Barrier0>(
                [&](Barrier0* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, -kAnglePi / 16.0f, -kAnglePi / 2.0f); });
            barrier->setSecondary();
            return barrier;
        }
        if ((c + r) % 2 == 0) {
            auto* chick = enemy<Chick>();
            chick->navigator->setTiltMode(1);
            return chick;
        }
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, r + 24 * f + 16);
        chicken->setBrightness(0.7f);
        chicken->setLookMode(2);
        chicken->navigator->setTiltMode(1);
        return chicken;
    }
    // Every other variant plays as the zoomed-out one (the caller has said so once); no knot
    // is ever left without its enemy.
    if (r == rows - 1) {
        auto* barrier = made<Barrier2>(
            [&](Barrier2* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, -kAnglePi / 16.0f, -kAnglePi / 2.0f); });
        barrier->setSecondary();
        return barrier;
    }
    if (r == rows - 2) {
        auto* chick = enemy<Chick>();
        chick->navigator->setTiltMode(1);
        return chick;
    }
    if (r == 0) {
        auto* saucer = enemy<UfoPilot23>();
        saucer->navigator->setTiltMode(2);
        return saucer;
    }
    auto* chicken = enemy<Vevezev>();
    chicken->setTorsoStyle(0, c + 8 * (r + 2 * f));
    chicken->setLookMode(2);
    chicken->navigator->setTiltMode(1);
    return chicken;
}

void Wave2GridSpin::local_createWave() {
    using namespace wave_script;
    if (variant != 0 && variant != 1)
        gameConsoleLine(u"Wave2GridSpin::local_createWave",
                        formatString(u"Variant %d plays as variant 1.", variant));
    const Area area = visibleArea();
    const float wv = area.width();
    const float v = area.height();
    const int32_t e = variant != 0 ? 1 : 0;

    BezierPathObject* rail = pathObject(0, 0.0f, 0.0f);
    toPathLayer(rail);
    rail->addVertex(wv * 0.5f * -0.666f, 0.0f, 0.0f, 0.0f, 400.0f, 0.0f);
    rail->addVertex(wv * 0.5f * 0.666f, 0.0f, 0.0f, 0.0f, -400.0f, 0.0f);
    rail->closeLoop();

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);
    EnemyGroup* outer = group();
    gate->setContainedEnemy(outer);
    EnemyGroup* inner = group();
    outer->addMember(inner);

    const int32_t knotsX = 7 + e;
    const int32_t knotsY = 4 + e;
    Grid* grids[2] = {};
    for (int32_t k = 0; k < 2; ++k) {
        const float fk = static_cast<float>(k);
        Grid* g = grid();
        g->setSize(knotsX, knotsY, 50.0f * static_cast<float>(knotsX), 50.0f * static_cast<float>(knotsY));
        g->setOptions(false, false);
        g->setThicknessBulge(1.0f, 1.0f, -0.5f);
        g->setRippleEffect(0.0f, 0.0f, 0.0f, fk * kAnglePi, 10.0f, 100.0f, -1.0f, true, 3.14159265358979323846);
        g->rebuild();
        outer->addMember(g);
        g->bindLifetimeTo(inner);
        g->navigator->setLoopMode(2);

        NavOnPathObject* hold = onPath(rail, 0.5f * fk);
        hold->setDuration(3.0);
        queue(g, hold);
        queue(g, followPath(rail, 0.5f * fk, 0.5f * fk + 0.5f, 6, 0.25f, true));
        queue(g, wait(3.0));
        queue(g, followPath(rail, 0.5f * fk + 0.5f, 0.5f * fk + 1.0f, 6, 0.25f, true));
        queue(g, wait(3.0));
        grids[k] = g;
    }

    for (int32_t k = 0; k < 2; ++k) {
        const float s = k == 0 ? -1.0f : 1.0f;
        for (int32_t c = 0; c < knotsX; ++c) {
            const float t = static_cast<float>(c) / static_cast<float>(knotsX - 1);
            for (int32_t r = 0; r < knotsY; ++r) {
                Enemy* cell = createEnemyForCell(0, c, r, knotsY);
                inner->addMember(cell);
                const float x = s * (wv * 0.5f) * 1.1f;
                const float y = s * (0.5f * 1.15f * v + (-0.5f * 1.15f * v - 0.5f * 1.15f * v) * t);
                cell->navigator->setFixedTarget(x, y, 0.0f, kAnglePi / 2.0f, nullptr);
                NavGlueToGrid* glue = glueToGrid(grids[k], c, r, false);
                glue->setInfluenceInterpolation(3, 0.5f);
                queue(cell, glue);
            }
        }
    }
}

