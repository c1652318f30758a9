// Two square formations of 7 x 7 knots side by side in the upper half, turning a quarter turn
// every 4 seconds (the left one counter-clockwise, the right one clockwise). A ring of 40 birds
// sits on each around a core of one saucer behind four bent barriers. Every ring bird shuttles
// between its own cell and a partner cell, 5 seconds each: even cells trade with the same cell
// of the other formation, odd cells with the mirror cell across their own diagonal.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavFixedTarget.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/Barrier1.h"
#include "hazards/UfoPilot23.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave2SquareSwap final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave2SquareSwap() : TableWave(class_ids::Wave2SquareSwap) {}
    void local_createWave() override;
    // The enemy of one cell, made and set up but placed nowhere.
    static Enemy* createEnemyForCell(int32_t c, int32_t r);
};
QOV_RUNTIME_CLASS_ID(Wave2SquareSwap, Wave, class_ids::Wave2SquareSwap)

namespace {


bool inCore(int32_t c, int32_t r) { return c >= 2 && c <= 4 && r >= 2 && r <= 4; }

// The shuttle between two cells: glued for 5 s, blended in over 4.
void glueFor5Seconds(Enemy* e, Grid* g, int32_t column, int32_t row) {
    using namespace wave_script;
    NavGlueToGrid* glue = glueToGrid(g, column, row, false);
    glue->setInfluenceInterpolation(6, 0.25f);
    glue->setDuration(5.0);
    queue(e, glue);
}

} // namespace

Enemy* Wave2SquareSwap::createEnemyForCell(int32_t c, int32_t r) {
    using namespace wave_script;
    if (c == 3 && r == 3) {
        auto* saucer = enemy<UfoPilot23>();
        saucer->navigator->setTiltMode(0);
        return saucer;
    }
    if (inCore(c, r)) {
        const float offset = c == 3 ? (r == 2 ? 0.0f : kAnglePi) : (c == 2 ? (kAnglePi / 2.0f) : -(kAnglePi / 2.0f));
        auto* barrier =
            made<Barrier1>([&](Barrier1* barrier) { barrier->setup(nullptr, 1.0f, 1.0f, kAnglePi / 4.0f, offset); });
        barrier->setSecondary();
        return barrier;
    }
    if ((c + 2 * r) % 4 == 0) {
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, c + 2 * r + 24);
        chicken->setLookMode(2);
        chicken->navigator->setTiltMode(1);
        return chicken;
    }
    auto* chick = enemy<Chick>();
    chick->navigator->setTiltMode(1);
    return chick;
}

void Wave2SquareSwap::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();

    Grid* grids[2] = {};
    for (int32_t g = 0; g < 2; ++g) {
        const float k = g == 0 ? -1.0f : 1.0f;
        const float m = g == 0 ? 1.0f : -1.0f;
        const float x = vw * 0.5f * 0.666f * k;
        const float y = vh * 0.5f * 0.5f;
        Grid* square = grid();
        square->setSize(7, 7, 300.0f, 300.0f);
        square->setOptions(true, false);
        square->rebuild();
        toObjectLayer(square);
        square->navigator->setFixedTarget(x, y, 0.0f, 0.0f, nullptr);
        square->navigator->setLoopMode(2);
        for (int32_t n = 0; n < 4; ++n) {
            auto* turn = made<NavFixedTarget>([&](NavFixedTarget* turn) {
                turn->setTarget(x, y, 0.0f, static_cast<float>(n) * m * (kAnglePi / 2.0f));
            });
            turn->setDuration(4.0);
            turn->setInfluenceInterpolation(6, 0.25f);
            queue(square, turn);
        }
        grids[g] = square;
    }

    for (int32_t g = 0; g < 2; ++g) {
        for (int32_t c = 0; c < 7; ++c) {
            for (int32_t r = 0; r < 7; ++r) {
                if ((c == 2 || c == 4) && (r == 2 || r == 4)) continue;
                Enemy* e = createEnemyForCell(c, r);
                toObjectLayer(e);
                const float d = drawF(1.1f * vw);
                e->navigator->setFixedTarget(d - vw * 0.5f * 1.1f, vh * 0.5f * 1.15f, 0.0f, (kAnglePi / 2.0f), nullptr);
                e->navigator->setLoopMode(2);
                glueFor5Seconds(e, grids[g], c, r);
                if (inCore(c, r)) continue;
                if ((c + r) % 2 == 0)
                    glueFor5Seconds(e, grids[1 - g], c, r);
                else
                    glueFor5Seconds(e, grids[g], r, c);
            }
        }
    }
}
