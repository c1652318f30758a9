// Ribbons along paths and the offsetter's blends against the worked numbers: the strip's pairs
// and texture coordinates on a straight path, its bulge, off-centre share and point test, the
// settings a file may break; the blend of each mode per index, batching, the random modes with
// and without a running game, and the seed taken from the editor UID.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "world/BezierPath.h"

#include "levels/scenery/BezierOffsetterBlend.h"
#include "levels/scenery/BezierStripSkin.h"
#include "levels/placements/EditorBezierOffsetter.h"
#include "levels/placements/EditorBezierSkin.h"
#include "levels/file/LevelFile.h"

namespace {

// A straight path along x from the origin.
class StraightStripPath : public BezierStripSkin::Path {
public:
    explicit StraightStripPath(float length) : length_(length) {}
    float stripLength() const override { return length_; }
    void stripPoint(V3* out, float distance, float* heading) const override {
        *out = V3(distance, 0.0f, 0.0f);
        *heading = 0.0f;
    }

private:
    float length_;
};

struct StripOnPath {
    StraightStripPath path;
    Quad quad;
    BezierStripSkin strip;
    StripOnPath(float length, float quadWidth, float quadHeight) : path(length), strip(&path) {
        quad.setSize(quadWidth, quadHeight);
    }
    float thickness(int32_t i) const {
        const Vertex* v = strip.vertexBuffer.vertexArray;
        return std::hypot(v[2 * i].x - v[2 * i + 1].x, v[2 * i].y - v[2 * i + 1].y);
    }
};

} // namespace

TEST(BezierStripSkinTest, PairsFollowThePathWithTheirBulgeAndTexture) {
    StripOnPath s(300.0f, 100.0f, 32.0f);
    s.strip.bulge = 1.0f;
    s.strip.setQuad(&s.quad);
    ASSERT_EQ(s.strip.vertexBuffer.vertices, 16);
    // Pairs 0 and 7 are 0 thick; pair 3 is 32 sin(3 pi / 7).
    EXPECT_NEAR(s.thickness(0), 0.0f, 1e-4f);
    EXPECT_NEAR(s.thickness(7), 0.0f, 1e-4f);
    EXPECT_NEAR(s.thickness(3), 31.2f, 0.05f);
    // Stretched once: the first pair takes the rectangle's u1, the last its u0.
    const Vertex* v = s.strip.vertexBuffer.vertexArray;
    EXPECT_FLOAT_EQ(v[0].u, 1.0f);
    EXPECT_FLOAT_EQ(v[15].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f);
    // Repeated at the quad's width: a path three widths long runs u from 3 down to 0.
    s.strip.bMap1to1 = true;
    s.strip.setQuad(&s.quad);
    EXPECT_FLOAT_EQ(v[0].u, 3.0f);
    EXPECT_NEAR(v[14].u, 0.0f, 1e-6f);
    // Off the centre: all of it on the left (heading + 90 degrees) with 1.
    s.strip.bulge = 0.0f;
    s.strip.offcenter = 1.0f;
    s.strip.rebuild();
    EXPECT_FLOAT_EQ(v[4].y, 32.0f);
    EXPECT_FLOAT_EQ(v[5].y, 0.0f);
    // The bounding size covers the path plus half the thickness on each side.
    EXPECT_FLOAT_EQ(s.strip.width, 2.0f * (300.0f + 16.0f));
    EXPECT_FLOAT_EQ(s.strip.height, 2.0f * 16.0f);
    // Hit within half the thickness of a pair's midpoint (pair 3 at (128.6, 16) now), not beyond.
    EXPECT_TRUE(s.strip.isPointInside(130.0f, 12.0f, 0.0f));
    EXPECT_FALSE(s.strip.isPointInside(130.0f, -10.0f, 0.0f));
}

// Settings a level file may break: no reference quad lays nothing (and hits nothing); pair
// counts below 2 or huge are kept within [2, 1024].
TEST(BezierStripSkinTest, NoQuadLaysNothingAndPairCountsStayInRange) {
    StripOnPath s(100.0f, 50.0f, 10.0f);
    s.strip.setQuad(nullptr);
    EXPECT_EQ(s.strip.refQuad, nullptr);
    EXPECT_FALSE(s.strip.isPointInside(10.0f, 0.0f, 0.0f));
    for (const auto& [asked, kept] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {0, 2}, {-5, 2}, {20, 20}, {1 << 30, 1024}}) {
        s.strip.setSegments(asked);
        EXPECT_EQ(s.strip.segments, kept) << asked;
        EXPECT_EQ(s.strip.vertexBuffer.vertices, 2 * kept) << asked;
    }
    s.strip.setQuad(&s.quad);
    EXPECT_TRUE(std::isfinite(s.strip.vertexBuffer.vertexArray[2].x));
}

// The ribbon path: built on a quad 100 wide, it is a straight band 100 long round its origin;
// read back, its own ribbon takes the settings (the pair count, the texture repeated at the
// quad's width along a path three widths long once it is stretched, and a bulge).
TEST(BezierStripSkinTest, RibbonPathBuildsItsBandAndTakesItsSettings) {
    Quad quad;
    quad.setSize(100.0f, 32.0f);
    EditorBezierSkin ribbon;
    ribbon.local_construct(&quad);
    ASSERT_EQ(ribbon.vertexCount(), 2);
    EXPECT_FLOAT_EQ(ribbon.vertexAt(0)->position.x, -50.0f);
    EXPECT_FLOAT_EQ(ribbon.vertexAt(1)->position.x, 50.0f);
    EXPECT_NEAR(ribbon.totalLength, 100.0f, 1e-3f);
    ribbon.addVertex(250.0f, 0.0f, 0.0f);
    ribbon.deformSegments = 20;
    ribbon.bSkinMap1to1 = true;
    ribbon.skinBulge = 1.0f;
    settleAsRead(&ribbon);
    BezierStripSkin* strip = ribbon.strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->refQuad, &quad);
    ASSERT_EQ(strip->vertexBuffer.vertices, 40);
    const Vertex* v = strip->vertexBuffer.vertexArray;
    EXPECT_NEAR(v[0].u, 3.0f, 1e-3f);
    EXPECT_NEAR(v[0].x, -50.0f, 1e-3f);
    EXPECT_NEAR(v[0].y - v[1].y, 0.0f, 1e-4f) << "no thickness at the ends";
    // Read again without a reference: the ribbon keeps its pairs but lays nothing new.
    ribbon.pRefQuad = nullptr;
    settleAsRead(&ribbon);
    ASSERT_NE(ribbon.strip(), nullptr);
    EXPECT_EQ(ribbon.strip()->refQuad, nullptr);
}

// The offsetter's members between two sources of two vertices (y = 0 and y = 100): member k of
// the clamped family at step 0.5 runs at y = 50 k up to 100; a missing source leaves the other
// for both, a longer source is walked only as far as the shorter one goes.
TEST(BezierOffsetterBlendTest, MembersLieBetweenTheSourcesByIndex) {
    EditorBezierPath low, high, longer;
    low.addVertex(0.0f, 0.0f, 0.0f);
    low.addVertex(100.0f, 0.0f, 0.0f);
    high.addVertex(0.0f, 100.0f, 0.0f);
    high.addVertex(100.0f, 100.0f, 0.0f);
    longer.addVertex(0.0f, 100.0f, 0.0f);
    longer.addVertex(100.0f, 100.0f, 0.0f);
    longer.addVertex(200.0f, 100.0f, 0.0f);
    EditorBezierOffsetter family;
    family.pBezier1 = &low;
    family.pBezier2 = &high;
    family.offsetterMode = bezier_offsetter::MODE_CLAMP;
    family.offsetterStep = 0.5f;
    const auto memberY = [&](int32_t k, size_t* count) {
        BezierPath out;
        family.fillBezierPath(&k, &out, true);
        const auto vertices = out.vertices();
        *count = vertices.size();
        return vertices.empty() ? -1.0f : vertices.back().position.y;
    };
    size_t n = 0;
    for (const auto& [k, y] : std::vector<std::pair<int32_t, float>>{{0, 0.0f}, {1, 50.0f}, {2, 100.0f}, {5, 100.0f}}) {
        EXPECT_FLOAT_EQ(memberY(k, &n), y) << k;
        EXPECT_EQ(n, 2u);
    }
    family.pBezier1 = nullptr;
    EXPECT_FLOAT_EQ(memberY(1, &n), 100.0f);
    family.pBezier1 = &low;
    family.pBezier2 = &longer;
    EXPECT_FLOAT_EQ(memberY(1, &n), 50.0f);
    EXPECT_EQ(n, 2u);
}

TEST(BezierOffsetterBlendTest, EachModeStepsThroughTheFamily) {
    using namespace bezier_offsetter;
    struct Row {
        int32_t mode;
        float step;
        int32_t batching;
        std::vector<float> u;
    };
    const Row rows[] = {
        {MODE_CLAMP, 0.1f, 1, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8000001f, 0.9000001f, 1.0f, 1.0f, 1.0f}},
        {MODE_WRAP, 0.4f, 1, {0.0f, 0.4f, 0.8f, 0.2f, 0.6f, 1.0f, 0.4f, 0.8f}},
        {MODE_PING_PONG, 0.4f, 1, {0.0f, 0.4f, 0.8f, 0.8f, 0.4f, 0.0f, 0.4f, 0.8f}},
        {MODE_CLAMP, 0.4f, 2, {0.0f, 0.0f, 0.4f, 0.4f, 0.8f, 0.8f}},
        {MODE_CLAMP, 0.25f, 3, {0.0f, 0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.5f}},
        // A batching below 1 counts as 1.
        {MODE_CLAMP, 0.25f, 0, {0.0f, 0.25f, 0.5f}},
        {MODE_CLAMP, 0.25f, -3, {0.0f, 0.25f, 0.5f}},
    };
    for (const Row& r : rows)
        for (size_t k = 0; k < r.u.size(); ++k)
            EXPECT_NEAR(blendFor(r.mode, r.step, r.batching, int32_t(k), 0, true), r.u[k], 1e-6f)
                << "mode " << r.mode << " batching " << r.batching << " k " << k;
}

TEST(BezierOffsetterBlendTest, RandomModesAreTheSameForTheSameSeedAndIndex) {
    using namespace bezier_offsetter;
    const float seeded[] = {0.050415f, 0.125443f, 0.409683f, 0.214203f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(blendFor(MODE_RANDOM_PER_PATH, 0.1f, 1, k, 1000, true), seeded[k], 1e-6f) << k;
        EXPECT_NEAR(blendFor(MODE_RANDOM_PER_VERTEX, 0.1f, 1, k, 1000, true), seeded[k], 1e-6f) << k;
        // Without a running game: evenly stepped.
        EXPECT_FLOAT_EQ(blendFor(MODE_RANDOM_PER_PATH, 0.1f, 1, k, 1000, false), 0.1f * float(k)) << k;
    }
    // Per vertex: the generator goes on from the member's first draw.
    bezier_offsetter::Generator g;
    blendFor(MODE_RANDOM_PER_VERTEX, 0.1f, 1, 0, 1000, true, &g);
    EXPECT_NEAR(g.next(), seeded[1], 1e-6f);
    // The seed comes from the editor UID alone: in range, the same every time, and different
    // offsetters get different sets of members.
    for (int32_t uid : {0, 1, 2, 37, 65535, 1 << 20}) {
        EXPECT_GE(seedOf(uid), 0);
        EXPECT_LE(seedOf(uid), 0xFFFF);
        EXPECT_EQ(seedOf(uid), seedOf(uid));
    }
    EXPECT_NE(seedOf(1), seedOf(2));
    EXPECT_NE(blendFor(MODE_RANDOM_PER_PATH, 0.1f, 1, 0, seedOf(1), true),
              blendFor(MODE_RANDOM_PER_PATH, 0.1f, 1, 0, seedOf(2), true));
}
