// A level's path: lengths, points and headings along it (open, extended, looping, chords), the
// handles its editing gives, and paths from a file without segments or with broken ones.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/placements/EditorBezierPath.h"
#include "levels/file/LevelFile.h"
#include "world/BezierPath.h"

namespace {

void pathThrough(EditorBezierPath& path, std::initializer_list<std::pair<float, float>> points) {
    for (const auto& [x, y] : points) path.addVertex(x, y, 0.0f);
}

} // namespace

TEST(EditorBezierPathTest, LengthsPointsAndHeadingsAlongAnOpenPath) {
    EditorBezierPath straight;
    pathThrough(straight, {{0, 0}, {3, 0}});
    EXPECT_FLOAT_EQ(straight.vertexAt(0)->tangent.x, 1.0f);
    EXPECT_FLOAT_EQ(straight.vertexAt(1)->tangent.x, 1.0f);
    EXPECT_NEAR(straight.totalLength, 3.0f, 1e-5f);
    float heading = 9.0f;
    V3 p = straight.evaluate(1.5f, &heading, false, false);
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(heading, 0.0f, 1e-6f);

    EditorBezierPath bent;
    pathThrough(bent, {{0, 0}, {3, 0}, {3, 4}});
    // The middle vertex keeps the handle it got when it was added.
    EXPECT_FLOAT_EQ(bent.vertexAt(1)->tangent.x, 1.0f);
    EXPECT_FLOAT_EQ(bent.vertexAt(1)->tangent.y, 0.0f);
    EXPECT_NEAR(bent.vertexAt(2)->tangent.y, 4.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(bent.totalLength, 7.2691f, 2e-3f);
    float u = 0.0f;
    EXPECT_EQ(bent.findSegment(4.0f, &u), bent.findSegment(3.5f, nullptr));
    EXPECT_NEAR(u, 0.2342f, 2e-3f);
    p = bent.evaluate(4.0f, &heading, false, false);
    EXPECT_NEAR(p.x, 3.412f, 2e-3f);
    EXPECT_NEAR(p.y, 0.388f, 2e-3f);
    EXPECT_NEAR(heading, 1.365f, 2e-3f);
    // At the very end: the last segment at u = 1.
    const EditorBezierSegment* last = bent.findSegment(bent.totalLength, &u);
    EXPECT_EQ(last, bent.findSegment(1e9f, nullptr));
    EXPECT_FLOAT_EQ(u, 1.0f);

    // Past the ends: held there, or continued along the end headings.
    p = bent.evaluate(bent.totalLength + 2.0f, &heading, false, false);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    p = bent.evaluate(bent.totalLength + 2.0f, &heading, false, true);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 6.0f, 1e-4f);
    EXPECT_NEAR(heading, 1.5707963f, 1e-5f);
    p = bent.evaluate(-1.0f, nullptr, true, false);
    EXPECT_NEAR(p.x, -1.0f, 1e-5f);
    p = bent.evaluate(-1.0f, nullptr, false, false);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);

    // Chords at the pace of the curved lengths; the two chord styles agree.
    for (const float d : {0.5f, 4.0f, 7.0f}) {
        const V3 a = bent.evaluateLinear(d), b = bent.evaluateMixed(d);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    const V3 chord = bent.evaluateLinear(4.0f);
    EXPECT_NEAR(chord.x, 3.0f, 1e-5f);
    EXPECT_NEAR(chord.y, 4.0f * 0.2342f, 1e-2f);
    bent.style = EditorBezierPath::STYLE_LINEAR;
    EXPECT_EQ(bent.evaluateStyle(4.0f).y, chord.y);
}

TEST(EditorBezierPathTest, LoopsWrapAndLoseTheirClosingSegmentWithTheirLastVertex) {
    EditorBezierPath ring;
    pathThrough(ring, {{0, 0}, {5, 0}, {5, 5}});
    ring.closeLoop();
    ASSERT_TRUE(ring.bLooping);
    EXPECT_EQ(ring.segmentCount(), 3);
    const float length = ring.totalLength;
    for (const float d : {-2.0f, length + 8.0f}) {
        const V3 a = ring.evaluate(d, nullptr, true, true);
        const V3 b = ring.evaluate(std::fmod(d + length, length), nullptr, false, false);
        EXPECT_NEAR(a.x, b.x, 1e-4f) << d;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << d;
    }
    ring.closeLoop(); // closed already: nothing
    EXPECT_EQ(ring.segmentCount(), 3);

    pathThrough(ring, {{0, 5}});
    ring.removeLastVertex();
    EXPECT_EQ(ring.vertexCount(), 3);
    ring.removeLastVertex(); // the closing segment goes with its vertex
    EXPECT_EQ(ring.vertexCount(), 2);
    EXPECT_EQ(ring.segmentCount(), 1);
    EXPECT_TRUE(ring.bLooping);
    ring.removeLastVertex(); // two vertices stay
    EXPECT_EQ(ring.vertexCount(), 2);
    ring.closeLoop(); // still marked looping: not closed again
    EXPECT_EQ(ring.segmentCount(), 1);
}

// A path from a file may hold no segment at all or segments without their vertices: it is
// evaluated as its first vertex (the origin without one), never fatal.
TEST(EditorBezierPathTest, PathsWithoutUsableSegmentsEvaluateAsTheirFirstVertex) {
    EditorBezierPath none;
    float heading = 5.0f;
    V3 p = none.evaluate(10.0f, &heading, true, true);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(heading, 0.0f);
    EXPECT_EQ(none.findSegment(1.0f, nullptr), nullptr);

    EditorBezierPath one;
    pathThrough(one, {{7, 8}});
    one.bLooping = true; // a loop of length 0 does not wrap
    p = one.evaluateLinear(3.0f);
    EXPECT_EQ(p.x, 7.0f);
    EXPECT_EQ(p.y, 8.0f);

    EditorBezierPath broken;
    pathThrough(broken, {{0, 0}, {10, 0}, {10, 10}});
    auto* first = static_cast<EditorBezierSegment*>(static_cast<QovBase*>(broken.segments.firstChild));
    first->v1 = nullptr;
    settleAsRead(&broken);
    EXPECT_EQ(broken.segmentCount(), 1);
    EXPECT_EQ(broken.totalLength, static_cast<EditorBezierSegment*>(static_cast<QovBase*>(first->next))->length);
    p = broken.evaluate(0.0f, nullptr, false, false);
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
}

// Copied into an in-game path: as they are, or carried by the path's transform.
TEST(EditorBezierPathTest, VerticesAreCopiedLocallyOrThroughThePathsTransform) {
    EditorBezierPath path;
    pathThrough(path, {{0, 0}, {30, 0}, {30, 40}});
    path.setPosition(100.0f, 50.0f, 0.0f);
    path.updateVisuals();
    BezierPath local, world;
    path.fillBezierPath(nullptr, &local, true);
    path.fillBezierPath(nullptr, &world, false);
    ASSERT_EQ(local.vertices().size(), 3u);
    ASSERT_EQ(world.vertices().size(), 3u);
    EXPECT_FLOAT_EQ(local.vertices()[2].position.y, 40.0f);
    // No level runs: the level's view is the game's.
    EXPECT_FLOAT_EQ(world.vertices()[2].position.x, 130.0f);
    EXPECT_FLOAT_EQ(world.vertices()[2].position.y, 90.0f);
    EXPECT_FLOAT_EQ(world.vertices()[2].tangent.y, local.vertices()[2].tangent.y);
    path.closeLoop();
    BezierPath looped;
    path.fillBezierPath(nullptr, &looped, true);
    EXPECT_TRUE(looped.bLooping);
    EXPECT_GT(looped.getLength(), local.getLength());
}
