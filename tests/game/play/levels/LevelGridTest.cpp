// Level grids and collision circles without a game: the editor grid's own lattice from its
// settings, the knot walk by which glue steps turn spawn-sequence indices into knots, and when
// a collision circle counts as in view, and the numbers of ice rocks and their placements.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "hazards/IceRock.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/placements/EditorEnemyIceRocks.h"
#include "levels/placements/EditorGrid.h"
#include "levels/placements/EditorNavGlueToGrid.h"
#include "render/MeshSkin.h"

namespace {

using Knots = std::vector<std::pair<int32_t, int32_t>>;

Knots walkedKnots(const EditorNavGlueToGrid& glue, int32_t columns, int32_t rows, int32_t count) {
    Knots out;
    for (int32_t i = 0; i < count; ++i) {
        int32_t c = 0, r = 0;
        EditorNavGlueToGrid::knotOf(glue.walkFor(columns, rows), i, &c, &r);
        out.emplace_back(c, r);
    }
    return out;
}

// A knot of the editor grid's lattice relative to the grid's place.
V3 previewKnot(EditorGrid& grid, int32_t c, int32_t r) {
    const V3 p = grid.getKnotWorldPosition(c, r);
    return V3(p.x - grid.position.x, p.y - grid.position.y, p.z);
}

} // namespace

TEST(LevelGridTest, TheWalkTurnsIndicesIntoKnots) {
    struct Case {
        const char* what;
        int32_t columns, rows, pattern, dx, dy, right;
        bool pairs;
        Knots knots;
    };
    const Case cases[] = {
        {"row by row, index 16 back at the start", 4, 4, 0, 1, 0, -1, false,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3},
          {1, 3}, {2, 3}, {3, 3}, {0, 0}}},
        {"snake", 4, 4, 1, 1, 0, -1, false,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3},
          {2, 3}, {1, 3}, {0, 3}, {0, 0}}},
        {"spiral, the rows restarting on column 1", 4, 4, 2, 1, 0, -1, false,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1},
          {2, 1}, {2, 2}, {1, 2}, {1, 0}}},
        {"opposite pairs", 4, 4, 0, 1, 0, -1, true, {{0, 0}, {3, 3}, {1, 0}, {2, 3}, {2, 0}, {1, 3}}},
        {"snake on 3 x 2", 3, 2, 1, 1, 0, -1, false, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {"column-major", 4, 4, 0, 0, 1, -1, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}}},
        {"no step", 4, 4, 0, 0, 0, -1, false, {{0, 0}, {0, 0}, {0, 0}}},
        {"right -1 on six columns", 6, 2, 0, 1, 0, -1, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}}},
        {"a rectangle of two columns", 6, 2, 0, 1, 0, 1, false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        EditorNavGlueToGrid glue;
        glue.spawnPattern = c.pattern;
        glue.initialSpawnDX = c.dx;
        glue.initialSpawnDY = c.dy;
        glue.right = c.right;
        glue.bSpawnOppositePairs = c.pairs;
        EXPECT_EQ(walkedKnots(glue, c.columns, c.rows, int32_t(c.knots.size())), c.knots) << c.what;
    }
}

TEST(LevelGridTest, IndicesPickTheGridByTheDivider) {
    EditorNavGlueToGrid glue;
    EXPECT_EQ(glue.gridEntryFor(31), 0); // the default 999: every index the first grid
    glue.gridSpawnSequenceDivider = 16;
    EXPECT_EQ(glue.gridEntryFor(15), 0);
    EXPECT_EQ(glue.gridEntryFor(16), 1);
    EXPECT_EQ(glue.gridEntryFor(31), 1);
    glue.gridSpawnSequenceDivider = 0; // no division by zero: the first grid
    EXPECT_EQ(glue.gridEntryFor(7), 0);
    EditorGrid grid;
    EXPECT_EQ(grid.entryFor(3), 3);
    grid.spawnSequenceDivider = 4;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(grid.entryFor(i), 0) << i;
    EXPECT_EQ(grid.entryFor(4), 1);
    grid.spawnSequenceDivider = -2; // taken as 1
    EXPECT_EQ(grid.entryFor(5), 5);
}

TEST(LevelGridTest, TheEditorGridLaysItsKnotsOutFromItsSettings) {
    constexpr float kEps = 1e-3f;
    EditorGrid grid;
    grid.rebuildPreview();
    const float columns[4] = {-50.0f, -16.6667f, 16.6667f, 50.0f};
    const float rows[4] = {50.0f, 16.6667f, -16.6667f, -50.0f};
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            const V3 k = previewKnot(grid, c, r);
            EXPECT_NEAR(k.x, columns[c], kEps) << c << "," << r;
            EXPECT_NEAR(k.y, rows[r], kEps) << c << "," << r;
        }
    }
    // Indices outside the lattice take its edge.
    EXPECT_NEAR(previewKnot(grid, 9, -3).x, 50.0f, kEps);
    EXPECT_NEAR(previewKnot(grid, 9, -3).y, 50.0f, kEps);

    // The ring: the first row on the outer circle, the last on the inner, column c at 2 pi c / 3.
    grid.bRadialGrid = true;
    grid.rebuildPreview();
    for (int32_t c = 0; c < 4; ++c) {
        const double angle = 2.0 * 3.14159265358979 * c / 3.0;
        const V3 outer = previewKnot(grid, c, 0), inner = previewKnot(grid, c, 3);
        EXPECT_NEAR(outer.x, 100.0 * std::cos(angle), 1e-3) << c;
        EXPECT_NEAR(outer.y, 100.0 * std::sin(angle), 1e-3) << c;
        EXPECT_NEAR(inner.x, 10.0 * std::cos(angle), 1e-3) << c;
        EXPECT_NEAR(inner.y, 10.0 * std::sin(angle), 1e-3) << c;
    }

    // The wave with all intensities 1, amplitude 10, phase 0: the first knot moves by (10, 0).
    grid.bRadialGrid = false;
    grid.postEffectWaveLocal_bEnable = true;
    grid.rebuildPreview();
    EXPECT_NEAR(previewKnot(grid, 0, 0).x, -40.0f, kEps);
    EXPECT_NEAR(previewKnot(grid, 0, 0).y, 50.0f, kEps);
}

TEST(LevelGridTest, KnotCountsFromAFileAreBoundedBeforeTheLatticeIsMade) {
    EditorGrid grid;
    grid.knotsX = 1;
    grid.knotsY = -5;
    grid.rebuildPreview();
    EXPECT_EQ(grid.knotsX, 2);
    EXPECT_EQ(grid.knotsY, 2);
    EXPECT_EQ(grid.preview()->knotsX, 2);
    grid.knotsX = 1 << 30;
    grid.knotsY = 300;
    grid.rebuildPreview();
    EXPECT_EQ(grid.knotsX, 256);
    EXPECT_EQ(grid.knotsY, 256);
}

TEST(LevelGridTest, ACollisionCircleIsInViewWhileItOverlapsTheVisibleArea) {
    struct Case {
        float x, y, radius;
        float area[4]; // left, top, right, bottom
        bool inView;
    };
    const Case cases[] = {
        // The camera at (1000, 200), the view 800 x 600 around it.
        {1450.0f, 200.0f, 50.0f, {600.0f, 500.0f, 1400.0f, -100.0f}, true}, // touches with its rim
        {1451.0f, 200.0f, 50.0f, {600.0f, 500.0f, 1400.0f, -100.0f}, false},
        {1000.0f, 551.0f, 50.0f, {600.0f, 500.0f, 1400.0f, -100.0f}, false},
        {549.0f, 200.0f, 50.0f, {600.0f, 500.0f, 1400.0f, -100.0f}, false},
        {1000.0f, -150.0f, 50.0f, {600.0f, 500.0f, 1400.0f, -100.0f}, true},
        // A circle at 700 with radius 64 on a 1280 x 768 view, then the camera 5 units on.
        {700.0f, 0.0f, 64.0f, {-640.0f, 384.0f, 640.0f, -384.0f}, true},
        {705.0f, 0.0f, 64.0f, {-640.0f, 384.0f, 640.0f, -384.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorCollisionCircle::overlaps(c.x, c.y, c.radius, c.area), c.inView) << c.x << "," << c.y;
}

TEST(LevelGridTest, IceRockPlacesAndRocksFollowTheirRules) {
    // The point along the path: index 0 two generator steps after the seed, index 1 three.
    struct Point {
        int32_t seed, index;
        uint32_t r;
    };
    for (const Point& p : {Point{1000, 0, 8221}, Point{1000, 1, 26849}, Point{1000, 2, 14038}})
        EXPECT_EQ(EditorEnemyIceRocks::pointValue(p.seed, p.index), p.r) << p.index;
    EXPECT_NEAR(double(EditorEnemyIceRocks::pointValue(1000, 0)) / 65536.0 * 500.0, 62.72, 0.01);
    EXPECT_NEAR(double(EditorEnemyIceRocks::pointValue(0, 0)) / 65536.0 * 500.0, 58.89, 0.01);
    EditorEnemyIceRocks placement;
    placement.editorObjectUID = 7;
    EditorEnemyIceRocks other;
    other.editorObjectUID = 8;
    EXPECT_NE(placement.seedOf(), other.seedOf());
    EXPECT_GE(placement.seedOf(), 0);
    EXPECT_LT(placement.seedOf(), 0xFFFF);
    // A rock starts at its point along a straight spawn path, at the placement without a path
    // or on one without a segment.
    placement.position = V3(30.0f, 40.0f, 0.0f);
    EditorBezierPath line;
    line.position = V3(100.0f, 50.0f, 0.0f);
    line.updateVisuals();
    EXPECT_FLOAT_EQ(placement.spawnPoint(0).x, 30.0f);
    placement.pSpawnBezier = &line;
    line.addVertex(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(placement.spawnPoint(0).x, 30.0f);
    line.addVertex(500.0f, 0.0f, 0.0f);
    for (int32_t n : {0, 1, 2}) {
        const V3 start = placement.spawnPoint(n);
        const float along = float(EditorEnemyIceRocks::pointValue(placement.seedOf(), n)) / 65536.0f * 500.0f;
        EXPECT_NEAR(start.x, 100.0f + along, 0.01f) << n;
        EXPECT_NEAR(start.y, 50.0f, 0.01f) << n;
    }
    placement.pSpawnBezier = nullptr;

    EXPECT_EQ(IceRock::pointsFor(IceRock::SIZE_LARGE, 3), 2030);
    EXPECT_EQ(IceRock::pointsFor(IceRock::SIZE_MEDIUM, 0), 1000);
    EXPECT_EQ(IceRock::pointsFor(IceRock::SIZE_SMALL, 9), 590);
    EXPECT_FLOAT_EQ(IceRock::scaleFor(IceRock::SIZE_MEDIUM, 1.25f), 0.625f);
    // Beyond an edge and moving away: gone; coming back: kept.
    const float area[4] = {-640.0f, 384.0f, 640.0f, -384.0f};
    EXPECT_TRUE(IceRock::hasLeft(0.0f, 500.0f, 62.0f, V3(0.0f, 0.0f, 0.0f), area));
    EXPECT_FALSE(IceRock::hasLeft(0.0f, 500.0f, 62.0f, V3(0.0f, -5.0f, 0.0f), area));
    EXPECT_FALSE(IceRock::hasLeft(0.0f, 420.0f, 62.0f, V3(0.0f, 5.0f, 0.0f), area)); // still touching
    EXPECT_TRUE(IceRock::hasLeft(-720.0f, 0.0f, 62.0f, V3(-1.0f, 0.0f, 0.0f), area));
    EXPECT_TRUE(IceRock::hasLeft(0.0f, -450.0f, 62.0f, V3(3.0f, -64.0f, 0.0f), area));
}
