// Collision geometry: plain and swept overlap, beams, cones, and where a circle starts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "math/Angles.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

// A circle without an owner, placed and then moved (the previous position is the place).
std::unique_ptr<CollisionCircle> circleMoving(V3 from, V3 to, float radius) {
    auto c = std::make_unique<CollisionCircle>();
    c->radius = radius;
    c->previousPosition = from;
    c->position = to;
    return c;
}

TEST(CollisionCircleTest, OverlapIsStrict) {
    auto c = circleMoving(V3(), V3(), 10.0f);
    EXPECT_TRUE(c->overlaps(V3(14.9f, 0, 0), 5.0f));
    EXPECT_FALSE(c->overlaps(V3(15.0f, 0, 0), 5.0f)) << "touching is no overlap";
    EXPECT_TRUE(c->overlaps(V3(0, 0, 14.0f), 5.0f)) << "z counts";
}

TEST(CollisionCircleTest, SweepSamplesFromTheCurrentPositionBackwards) {
    // Radius 10 moved 200 (ten diameters): 11 samples, at 200 - 200 k / 11 for k = 0..10.
    auto c = circleMoving(V3(0, 0, 0), V3(200, 0, 0), 10.0f);
    struct Row {
        float x;
        bool hit;
    };
    const Row rows[] = {
        {200.0f, true},                  // the current position
        {200.0f - 200.0f / 11.0f, true}, // the second sample
        {200.0f / 11.0f, true},          // the last sample
        {0.0f, false},                   // the previous position itself is never sampled
        {200.0f - 100.0f / 11.0f, true}, // between two samples: within reach of both
    };
    for (const Row& row : rows) EXPECT_EQ(c->sweepTest(V3(row.x, 0, 0), 0.5f), row.hit) << row.x;

    // Less than a diameter: only the current position counts.
    auto slow = circleMoving(V3(0, 0, 0), V3(15, 0, 0), 10.0f);
    EXPECT_FALSE(slow->sweepTest(V3(-5, 0, 0), 1.0f));
    EXPECT_TRUE(slow->sweepTest(V3(20, 0, 0), 1.0f));
}

// A circle far smaller than its path (a radius near 0 from a server, a jump across the field)
// takes a bounded number of samples, each a number an int holds; before, their count overflowed
// an int (undefined) or ran for minutes. A negative radius samples nothing, as before.
TEST(CollisionCircleTest, ATinyCircleOnALongPathTakesABoundedNumberOfSamples) {
    const struct {
        float radius;
        float length;
        bool hitAtTheEnd;
    } rows[] = {{1e-45f, 1.0e5f, true}, {1e-30f, 3.0e38f, true}, {3.1e-5f, 1.3e5f, true}, {-3.1e-5f, 1.3e5f, false},
                {-1e-45f, 3.0e38f, false}};
    for (const auto& row : rows) {
        auto c = circleMoving(V3(0, 0, 0), V3(row.length, 0, 0), row.radius);
        EXPECT_EQ(c->sweepTest(V3(row.length, 0, 0), 0.5f), row.hitAtTheEnd) << row.radius << " " << row.length;
        EXPECT_FALSE(c->sweepTest(V3(row.length / 2, 1.0f, 0), 0.5f)) << row.radius << " " << row.length;
    }
}

// The quick refusal of points far from the path changes no answer: every point of a grid
// around diagonal paths far from the origin gets what testing each sample gives.
TEST(CollisionCircleTest, PointsFarFromThePathAreRefusedAsEverySampleWould) {
    const V3 paths[][2] = {{V3(-3000.5f, 1200.25f, 0), V3(-2931.0f, 1251.75f, 0)},
                           {V3(10, 10, 0), V3(-47.5f, -3.25f, 0)},
                           {V3(5000, -7000, 3), V3(5000.5f, -6931, -2)}};
    for (const auto& path : paths) {
        auto c = circleMoving(path[0], path[1], 6.0f);
        const float dx = path[0].x - path[1].x, dy = path[0].y - path[1].y, dz = path[0].z - path[1].z;
        const int n = static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz) / 12.0f + 1.0f);
        int hits = 0;
        for (float u = -20.0f; u <= 90.0f; u += 0.37f)
            for (float v = -15.0f; v <= 15.0f; v += 0.41f) {
                const V3 p(path[1].x + u * dx / 70.0f - v * dy / 70.0f, path[1].y + u * dy / 70.0f + v * dx / 70.0f,
                           path[1].z);
                bool sampled = false;
                for (int i = 0; i < n && !sampled; ++i) {
                    const float t = float(i) * (1.0f / float(n));
                    const float cx = path[1].x + dx * t - p.x, cy = path[1].y + dy * t - p.y, cz = path[1].z + dz * t - p.z;
                    sampled = 7.5f * 7.5f > cx * cx + cy * cy + cz * cz;
                }
                ASSERT_EQ(c->sweepTest(p, 1.5f), sampled) << p.x << " " << p.y;
                hits += sampled;
            }
        EXPECT_GT(hits, 100);
    }
}

TEST(CollisionCircleTest, ACircleWithoutSizeIsNeverHitBySweeps) {
    auto moving = circleMoving(V3(0, 0, 0), V3(100, 0, 0), 0.0f);
    auto still = circleMoving(V3(0, 0, 0), V3(0, 0, 0), 0.0f);
    EXPECT_FALSE(moving->sweepTest(V3(100, 0, 0), 0.0f));
    EXPECT_FALSE(still->sweepTest(V3(0, 0, 0), 0.0f));
    EXPECT_FALSE(still->sweepTest(V3(0.5f, 0, 0), 1.0f)) << "not even by a point inside the other's reach";
    EXPECT_TRUE(still->overlaps(V3(0.5f, 0, 0), 1.0f)) << "only the plain overlap sees it";
}

TEST(CollisionCircleTest, SweptCircleAgainstCircle) {
    auto fast = circleMoving(V3(0, 0, 0), V3(0, 300, 0), 5.0f);
    auto target = circleMoving(V3(0, 150, 0), V3(0, 150, 0), 5.0f);
    auto beside = circleMoving(V3(30, 150, 0), V3(30, 150, 0), 5.0f);
    EXPECT_TRUE(fast->sweepTestCircle(target.get()));
    EXPECT_FALSE(fast->sweepTestCircle(beside.get()));
}

TEST(CollisionCircleTest, BeamTable) {
    struct Row {
        const char* what;
        V3 centre;
        V3 previous;
        float radius;
        bool useSweep;
        bool hit;
        float distance; // checked when hit and not NaN
    };
    const float nan = std::nanf("");
    // Beam from the origin along +x, 100 long, half-width 2.
    const Row rows[] = {
        {"origin inside", V3(3, 0, 0), V3(3, 0, 0), 10.0f, false, true, 0.0f},
        {"straight ahead", V3(50, 0, 0), V3(50, 0, 0), 10.0f, false, true, 40.0f},
        {"beside, within R + half-width", V3(50, 11, 0), V3(50, 11, 0), 10.0f, false, true, nan},
        {"beside, out of reach", V3(50, 13, 0), V3(50, 13, 0), 10.0f, false, false, 0.0f},
        {"near edge beyond the length", V3(108, 9.9f, 0), V3(108, 9.9f, 0), 10.0f, false, false, 0.0f},
        {"behind the origin", V3(-20, 0, 0), V3(-20, 0, 0), 10.0f, false, false, 0.0f},
        {"crossed the line, swept", V3(60, 30, 0), V3(60, -30, 0), 5.0f, true, true, nan},
        {"crossed the line, not swept", V3(60, 30, 0), V3(60, -30, 0), 5.0f, false, false, 0.0f},
        {"a point on the beam", V3(40, 1, 0), V3(40, 1, 0), 0.0f, false, true, 40.0f},
    };
    for (const Row& row : rows) {
        auto c = circleMoving(row.previous, row.centre, row.radius);
        float distance = -1.0f, angle = -1.0f;
        EXPECT_EQ(c->beamTest(V3(0, 0, 0), 0.0f, 100.0f, 2.0f, row.useSweep, &distance, &angle), row.hit) << row.what;
        if (!row.hit) continue;
        EXPECT_TRUE(std::isfinite(distance) && std::isfinite(angle)) << row.what;
        if (!std::isnan(row.distance)) {
            EXPECT_NEAR(distance, row.distance, 0.05f) << row.what;
        }
    }
}

TEST(CollisionCircleTest, BeamFromInsidePointsFromTheCentreToTheOrigin) {
    auto c = circleMoving(V3(5, 5, 0), V3(5, 5, 0), 10.0f);
    float distance = -1.0f, angle = 0.0f;
    ASSERT_TRUE(c->beamTest(V3(0, 0, 0), 0.3f, 50.0f, 1.0f, false, &distance, &angle));
    EXPECT_EQ(distance, 0.0f);
    EXPECT_NEAR(std::remainder(angle - (kAnglePi + kAnglePi / 4.0f), 2.0f * kAnglePi), 0.0f, 1e-5f);
    // The crossing of a swept beam reports the reverse of the beam's direction and the distance
    // interpolated by the lateral offsets (here halfway: 60 on both sides of the line).
    auto crossing = circleMoving(V3(60, -30, 0), V3(60, 30, 0), 5.0f);
    ASSERT_TRUE(crossing->beamTest(V3(0, 0, 0), 0.0f, 100.0f, 2.0f, true, &distance, &angle));
    EXPECT_NEAR(distance, std::sqrt(60.0f * 60.0f + 30.0f * 30.0f), 1e-3f);
    EXPECT_NEAR(angle, kAnglePi, 1e-6f);
}

TEST(CollisionCircleTest, ConeTable) {
    struct Row {
        V3 centre;
        V3 previous;
        float opening;
        bool usePrevious;
        bool inside;
    };
    const Row rows[] = {
        {V3(100, 10, 0), V3(100, 10, 0), 0.5f, false, true},   // near the axis
        {V3(100, 60, 0), V3(100, 60, 0), 0.5f, false, false},  // well outside
        {V3(-10, 0, 0), V3(-10, 0, 0), kAnglePi, false, false},     // behind
        {V3(100, 90, 0), V3(100, 90, 0), kAnglePi, false, true},    // opening pi: ahead by more than aside
        {V3(100, 60, 0), V3(100, -60, 0), 0.5f, true, true},   // crossed the axis this frame
        {V3(100, 60, 0), V3(-100, -60, 0), 0.5f, true, false}, // came from behind the origin
    };
    for (const Row& row : rows) {
        auto c = circleMoving(row.previous, row.centre, 5.0f);
        EXPECT_EQ(c->isInCone(V3(0, 0, 0), 0.0f, row.opening, row.usePrevious), row.inside)
            << row.centre.x << "," << row.centre.y;
    }
}

TEST(CollisionCircleTest, PlacingStartsTheSweepAtThePlacedPosition) {
    // An owner parked far away: the circle's first swept test must not cross the field from
    // the origin (or the park point) to where it was placed.
    GameObject owner;
    owner.setPosition(300.0f, 200.0f, 0.0f);
    auto* c = new CollisionCircle();
    owner.collisionCircles.addChild(c);
    c->local_setup(&owner, 10.0f, 0.0f, 0.0f, 8.0f);
    EXPECT_FLOAT_EQ(c->position.x, 310.0f);
    EXPECT_FLOAT_EQ(c->previousPosition.x, 310.0f);
    EXPECT_FLOAT_EQ(c->previousPosition.y, 200.0f);
    EXPECT_FALSE(c->sweepTest(V3(150.0f, 100.0f, 0.0f), 5.0f));
    // The circle follows its owner and its radius the owner's scale.
    owner.setScale(-2.0f, 2.0f, 1.0f);
    owner.setPosition(0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(c->radius, 16.0f);
    EXPECT_FLOAT_EQ(c->position.x, -20.0f);
}

} // namespace
