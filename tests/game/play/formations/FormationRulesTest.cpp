// The formulas of the formation machinery, checked without a game: grid lattices (rectangle,
// ring, thickness, wave, ripple, clamped knot queries), track phases, the boss base's stages,
// barrier health and light colours, generator intervals and the portal's growth.
#include <gtest/gtest.h>

#include <cmath>

#include "FatalTrap.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "enemies/nav/Navigator.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGotoBezier.h"
#include "hazards/BarrierLed.h"
#include "hazards/Portal.h"
#include "math/Angles.h"

namespace {


V3 knot(Grid& g, int32_t column, int32_t row, float* heading = nullptr) {
    V3 p;
    g.getKnotPosition(&p, column, row, heading, true);
    return p;
}

TEST(GridLatticeTest, RectangleRingAndThicknessLayouts) {
    {
        Grid g;
        g.local_setSize(3, 2, 120.0f, 60.0f);
        g.local_rebuild();
        const float xs[3] = {-60.0f, 0.0f, 60.0f};
        for (int32_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(knot(g, c, 0).x, xs[c], 1e-4f);
            EXPECT_NEAR(knot(g, c, 0).y, 30.0f, 1e-4f);
            EXPECT_NEAR(knot(g, c, 1).y, -30.0f, 1e-4f);
        }
        float h = 1.0f;
        knot(g, 0, 0, &h);
        EXPECT_NEAR(h, 0.0f, 1e-6f) << "a corner's heading uses the knot and its one neighbour";
        g.local_setOptions(true, false);
        knot(g, 1, 1, &h);
        EXPECT_NEAR(h, kAnglePi / 2, 1e-5f) << "column-wise: from the lower knot to the upper";
    }
    {
        Grid g;
        g.local_setSize(5, 4, 100.0f, 60.0f);
        g.local_rebuild();
        const V3 a = knot(g, 7, -1), b = knot(g, 4, 0);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y) << "indices outside take the nearest edge knot";
    }
    {
        Grid g;
        g.local_setSize(5, 3, 0.0f, 0.0f);
        g.local_setRadial(10.0f, 100.0f);
        g.local_rebuild();
        const float radii[3] = {100.0f, 55.0f, 10.0f};
        for (int32_t r = 0; r < 3; ++r) {
            const V3 p = knot(g, 0, r), q = knot(g, 4, r);
            EXPECT_NEAR(std::hypot(p.x, p.y), radii[r], 1e-3f) << r;
            EXPECT_NEAR(p.y, 0.0f, 1e-3f);
            EXPECT_NEAR(q.x, p.x, 1e-3f) << "the last column duplicates the first";
            EXPECT_NEAR(q.y, p.y, 1e-3f);
        }
    }
    for (const float factor : {1.0f, -1.0f}) {
        Grid g;
        g.local_setSize(3, 3, 120.0f, 60.0f);
        g.local_setThicknessOffCenter(factor);
        g.local_rebuild();
        EXPECT_NEAR(knot(g, 1, 0).y, factor > 0 ? 0.0f : 60.0f, 1e-4f) << factor;
        EXPECT_NEAR(knot(g, 1, 2).y, factor > 0 ? -60.0f : 0.0f, 1e-4f) << factor;
    }
    {
        Grid g;
        g.local_setSize(1, 4, 100.0f, 100.0f);
        g.local_rebuild();
        EXPECT_EQ(knot(g, 0, 0).x, 0.0f) << "below 2 x 2 the lattice is never laid out";
    }
}

TEST(GridLatticeTest, WaveAndRippleMoveTheKnots) {
    {
        Grid g;
        g.local_setSize(2, 2, 100.0f, 100.0f);
        g.local_setWaveEffect(1.0, kAnglePi / 2, 20.0f, kAnglePi / 4, kAnglePi / 4, 1.0f, 0.25f, 1.0f, 0.25f, 1.0f, 0.25f, 1.0f,
                              0.25f);
        g.local_rebuild();
        const V3 p = knot(g, 0, 0);
        EXPECT_NEAR(p.x, -50.0f, 1e-4f);
        EXPECT_NEAR(p.y, 55.0f, 1e-4f) << "20 x sin(pi/2) x 0.25";
    }
    struct Row {
        bool positiveOnly;
        float distance;
        float expectedMove; // outwards
    } rows[] = {
        {false, 310.0f, 25.0f * std::cos(3.1f)},
        {true, 310.0f, 25.0f * (std::cos(3.1f) + 1.0f)},
        {false, 620.0f, 0.0f},
        {false, 700.0f, 0.0f},
    };
    for (const Row& row : rows) {
        Grid g;
        // Two columns at -d and +d on one line, the ripple centred between them.
        g.local_setSize(2, 2, 2.0f * row.distance, 0.0f);
        g.local_setRippleEffect(1.0, 0.0f, 0.0f, 0.0f, 50.0f, 100.0f, 620.0f, row.positiveOnly);
        g.local_rebuild();
        EXPECT_NEAR(-knot(g, 0, 0).x - row.distance, row.expectedMove, 1e-3f) << row.distance << row.positiveOnly;
    }
}

TEST(GridLatticeTest, PathLayoutCentresTheGridOnTheMovesPosition) {
    Grid g;
    auto* nav = new Navigator();
    nav->owner = &g;
    g.navigatorSlot.addChild(nav);
    g.navigator = nav;
    auto* along = new NavGotoBezier();
    // Evenly spaced control points: the straight path runs at constant speed, x = 400 t.
    along->local_addPathVertex(0.0f, 0.0f, 400.0f / 3.0f, 0.0f);
    along->local_addPathVertex(400.0f, 0.0f, 400.0f / 3.0f, 0.0f);
    along->progress = 0.5f;
    along->navigator = nav;
    nav->baseSlot.addChild(along);
    nav->baseCommand = along;
    g.local_setSize(3, 2, 100.0f, 20.0f);
    g.local_rebuild();
    const float xs[3] = {-50.0f, 0.0f, 50.0f};
    for (int32_t c = 0; c < 3; ++c) {
        EXPECT_NEAR(knot(g, c, 0).x, xs[c], 1e-2f) << c;
        EXPECT_NEAR(knot(g, c, 0).y, 10.0f, 1e-3f);
        EXPECT_NEAR(knot(g, c, 1).y, -10.0f, 1e-3f);
    }
    along->local_setSqueeze(0.5f, 0.5f, 1);
    g.local_rebuild();
    EXPECT_NEAR(knot(g, 1, 0).y, 5.0f, 1e-3f) << "the move's scale ramp thins the grid";
}

TEST(GridLatticeTest, PhasesWrapIntoOneTurn) {
    EXPECT_NEAR(Grid::advancePhase(6.0f, 1.0, 0.5), 6.5f - 6.2831855f, 1e-5f);
    EXPECT_NEAR(Grid::advancePhase(0.1f, -1.0, 0.2), 6.2831855f - 0.1f, 1e-5f);
    const float p = Grid::advancePhase(0.0f, 6.283185307179586, 1.0);
    EXPECT_GE(p, 0.0f);
    EXPECT_LT(p, 6.2831855f);
}

TEST(BezierPathObjectTest, PhasesRunStopAndWrap) {
    BezierPathObject track;
    track.local_addVertex(0.0f, 0.0f, 100.0f, 0.0f);
    track.local_addVertex(400.0f, 0.0f, 100.0f, 0.0f);
    track.local_setup(0, 0.25f, 0.0f);
    for (int i = 0; i < 64 * 4; ++i) track.tick(0.0, 1.0 / 64.0);
    EXPECT_FLOAT_EQ(track.phase, 1.0f);
    for (int i = 0; i < 64; ++i) track.tick(0.0, 1.0 / 64.0);
    EXPECT_FLOAT_EQ(track.phase, 1.0f) << "a track that does not loop stops at its end";
    V3 end, ahead;
    track.evaluate(&end, 0.0f, nullptr);
    track.evaluate(&ahead, 0.5f, nullptr);
    EXPECT_NEAR(ahead.x, end.x, 1e-3f) << "riders ahead are held at the end too";

    BezierPathObject loop;
    loop.local_addVertex(0.0f, 0.0f, 100.0f, 0.0f);
    loop.local_addVertex(400.0f, 0.0f, 100.0f, 0.0f);
    loop.local_closeLoop();
    loop.local_setup(0, -0.5f, 0.0f);
    loop.tick(0.0, 0.1);
    EXPECT_NEAR(loop.phase, 0.95f, 1e-6f);
    EXPECT_NEAR(loop.wrapOrClamp(1.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(loop.wrapOrClamp(-0.25f), 0.75f, 1e-6f);

    BezierPathObject empty;
    V3 p(1, 1, 1);
    empty.evaluate(&p, 0.3f, nullptr);
    EXPECT_EQ(p.x, 0.0f) << "a track without vertices answers the origin instead of stopping the program";
}

class StagedBoss final : public EnemyGroupDamageStage {
public:
    void updateDamageLook() override { looks += 1; }
    void onDamageStageChanged() override { changes += 1; }
    int looks = 0, changes = 0;
};

TEST(EnemyGroupDamageStageTest, StagesFromHealthAndTheHooks) {
    struct Row {
        int32_t full, stages, health, stage;
    } rows[] = {
        {160000, 4, 160001, 0}, {160000, 4, 120001, 0}, {160000, 4, 120000, 1}, {160000, 4, 80000, 2},
        {160000, 4, 40000, 3},  {160000, 4, 0, 3},      {100, 3, 35, 1},         {100, 3, 34, 2},
        {0, 3, 1, 0},           {0, 3, 0, 2},
    };
    for (const Row& row : rows) {
        StagedBoss boss;
        boss.classprop_numDamageStages = row.stages;
        boss.fullHealth = row.full;
        boss.health = row.health;
        boss.calcDamageStage();
        EXPECT_EQ(boss.damageStage, row.stage) << row.full << " " << row.stages << " " << row.health;
    }
    StagedBoss boss;
    boss.classprop_numDamageStages = 4;
    boss.fullHealth = 160000;
    boss.health = 70000; // two thresholds in one hit
    boss.onHit(nullptr, 0, 0, 0, false);
    EXPECT_EQ(boss.damageStage, 2);
    EXPECT_EQ(boss.changes, 1);
    EXPECT_EQ(boss.looks, 1);
    boss.health = 60000;
    boss.onHit(nullptr, 0, 0, 0, false);
    EXPECT_EQ(boss.changes, 1);
    EXPECT_EQ(boss.looks, 2) << "the look is updated on every hit";
    boss.health = 0;
    boss.onHit(nullptr, 0, 0, 0, true);
    EXPECT_EQ(boss.changes, 1);
    EXPECT_EQ(boss.looks, 2) << "a killing hit calls neither hook";

    StagedBoss none;
    EXPECT_THROW(none.calcDamageStage(), FatalThrown) << "a boss without stages is a programming error";
}

TEST(BarrierRulesTest, HealthStagesAndLightColours) {
    EXPECT_EQ(BarrierBase::fullHealthFor(500, 0, 1.0f), 500);
    EXPECT_EQ(BarrierBase::fullHealthFor(500, 3, 1.0f), 800);
    EXPECT_EQ(BarrierBase::fullHealthFor(500, 3, 1.5f), 1200);
    EXPECT_EQ(BarrierBase::fullHealthFor(2000, 8, 1.0f), 2800);
    EXPECT_EQ(BarrierBase::fullHealthFor(6000, 0, 1.0f), 6000);

    EXPECT_EQ(BarrierLed::ledColor(0, 4), 0xFF00FF00u);
    EXPECT_EQ(BarrierLed::ledColor(3, 4), 0xFFFF0000u);
    const uint32_t yellowGreen = BarrierLed::ledColor(1, 4), orange = BarrierLed::ledColor(2, 4);
    EXPECT_NEAR(double((yellowGreen >> 16) & 0xFF), 170.0, 1.0);
    EXPECT_EQ((yellowGreen >> 8) & 0xFF, 0xFFu);
    EXPECT_EQ((orange >> 16) & 0xFF, 0xFFu);
    EXPECT_NEAR(double((orange >> 8) & 0xFF), 170.0, 1.0);
    EXPECT_EQ(BarrierLed::ledColor(0, 1), 0xFF00FF00u) << "one light frame shows green, not 0 / 0";
}

TEST(FormationRulesTest, GeneratorIntervalsAndPortalGrowth) {
    EXPECT_EQ(Generator::drawInterval(0.25, 0.25, 0.999f), 0.25);
    EXPECT_LT(Generator::drawInterval(1.0, 2.0, 65535.0f / 65536.0f), 2.0) << "r < 1 keeps below the maximum";
    EXPECT_EQ(Generator::drawInterval(1.0, 2.0, 0.0f), 1.0);
    EXPECT_FLOAT_EQ(Portal::growth(0.5), 0.5f);
    EXPECT_FLOAT_EQ(Portal::growth(3.0), 1.0f);
    EXPECT_FLOAT_EQ(Portal::growth(0.0), 0.0f);
}

// A level's spawner values below 1 would leave a generator that releases nothing yet keeps its
// wave open for ever: they are raised to 1.
TEST(GeneratorLevelValuesTest, CountsFromALevelAreAtLeastOne) {
    const struct {
        int32_t read, used;
    } rows[] = {{-5, 1}, {0, 1}, {1, 1}, {999, 999}};
    for (const auto& row : rows) {
        EXPECT_EQ(Generator::batchCountFromLevel(row.read), row.used) << row.read;
        EXPECT_EQ(GeneratorEveryN::numberFromLevel(row.read), row.used) << row.read;
    }
}

} // namespace
