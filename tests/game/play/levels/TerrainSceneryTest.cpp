// Level terrain and scenery against the worked numbers: the default terrain's band (vertices,
// segment lookup, inside test, normals and the bounce), editing and damaged geometry, the array
// properties' reading of short or hostile files, the decoration columns laid along a terrain
// under each flag, the bent quad's convulsions and bend, and the logo's turn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "levels/EditorTerrain.h"
#include "levels/file/LevelFile.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "levels/scenery/SceneryLogo.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "levels/scenery/TerrainDecoSkin.h"
#include "property/PropertyArray.h"
#include "render/Quad.h"
#include "wire/Packet.h"

namespace {

constexpr float kTerrainPi = 3.1415927f;

// The default terrain, as a new level's construct action makes it.
struct DefaultTerrain {
    EditorTerrain terrain;
    DefaultTerrain() { terrain.local_construct(); }
};

// A flat terrain of n vertices 32 apart, tops and bottoms given per vertex.
void shapeTerrain(EditorTerrain& t, const std::vector<float>& tops, const std::vector<float>& bottoms) {
    t.resizeTerrain(int32_t(tops.size()), 32);
    for (size_t i = 0; i < tops.size(); ++i) t.setVertexHeights(int32_t(i), tops[i], bottoms[i]);
}

} // namespace

TEST(EditorTerrainTest, TheDefaultTerrainIsTheValleyOfTheWorkedExample) {
    DefaultTerrain d;
    EditorTerrain& t = d.terrain;
    EXPECT_EQ(t.segments, 256);
    EXPECT_FLOAT_EQ(t.totalWidth, 8160.0f);
    EXPECT_FLOAT_EQ(t.getVertex(0, 0).x, -4080.0f);
    EXPECT_FLOAT_EQ(t.getVertex(0, 255).x, 4080.0f);
    EXPECT_FLOAT_EQ(t.getVertex(0, 0).y, 700.0f);
    EXPECT_FLOAT_EQ(t.getVertex(0, 255).y, 700.0f);
    EXPECT_NEAR(t.getVertex(0, 127).y, 100.023f, 0.001f);
    EXPECT_FLOAT_EQ(t.getVertex(1, 127).y, 0.0f);
    EXPECT_FLOAT_EQ(t.totalHeight, 700.0f);
    // Beyond vertex 0 the spacing goes on at vertex 0's height.
    EXPECT_FLOAT_EQ(t.getVertex(0, -2).x, -4080.0f - 64.0f);
    // The lookup: the ends give the end indices, beyond them too.
    const struct {
        float x;
        int32_t k;
    } lookups[] = {{0.0f, 127}, {100.0f, 130}, {1000.0f, 158}, {-4080.0f, 0}, {4080.0f, 255}, {-9000.0f, 0}, {9000.0f, 255}};
    for (const auto& r : lookups) EXPECT_EQ(t.segmentIndexAt(r.x), r.k) << r.x;
    // At x = 0 the top is about 100.02; at x = 1000 (k 158, u 0.75) about 184.64.
    EXPECT_TRUE(t.isPointInside(0.0f, 50.0f, 0.0f));
    EXPECT_FALSE(t.isPointInside(0.0f, 150.0f, 0.0f));
    EXPECT_TRUE(t.isPointInside(1000.0f, 184.5f, 0.0f));
    EXPECT_FALSE(t.isPointInside(1000.0f, 184.8f, 0.0f));
    EXPECT_FALSE(t.isPointInside(0.0f, -1.0f, 0.0f));  // below the bottom
    EXPECT_FALSE(t.isPointInside(5000.0f, 50.0f, 0.0f)); // beyond the width
    // The normal and heading at vertex 10.
    EXPECT_NEAR(t.getNormal(0, 10).x, 0.0562f, 0.0005f);
    EXPECT_NEAR(t.getNormal(0, 10).y, 0.9984f, 0.0005f);
    EXPECT_NEAR(t.headings[0][10], -0.0563f, 0.0005f);
}

TEST(EditorTerrainTest, APointBouncesOffTheNearerEdgeOnlyWhenMovingIntoIt) {
    EditorTerrain t;
    shapeTerrain(t, {100, 100, 100, 100}, {-100, -100, -100, -100});
    struct Row {
        float y;
        V3 velocity;
        bool bounced;
        V3 after;
    };
    const Row rows[] = {
        {90.0f, V3(0, -5, 0), true, V3(0, 5, 0)},      // into the flat top: straight back up
        {100.0f, V3(3, -5, 0), true, V3(3, 5, 0)},     // on the edge counts as inside
        {90.0f, V3(0, 5, 0), false, V3(0, 5, 0)},      // moving out: left alone
        {-90.0f, V3(0, 5, 0), true, V3(0, -5, 0)},     // below the middle: the bottom's normal, negated
        {150.0f, V3(0, -5, 0), false, V3(0, -5, 0)},   // above the band
    };
    for (const Row& r : rows) {
        V3 v = r.velocity;
        EXPECT_EQ(t.collidePoint(10.0f, r.y, 0.0f, &v), r.bounced) << r.y;
        EXPECT_NEAR(v.x, r.after.x, 1e-5f) << r.y;
        EXPECT_NEAR(v.y, r.after.y, 1e-5f) << r.y;
    }
    // A point exactly on the top edge is not inside (strict), though it bounces.
    EXPECT_FALSE(t.isPointInside(10.0f, 100.0f, 0.0f));
}

TEST(EditorTerrainTest, EditingKeepsTheBandAndResizingKeepsTheFirstVertices) {
    DefaultTerrain d;
    EditorTerrain& t = d.terrain;
    // A bottom above the top is put at the top; -9999 keeps a height.
    t.setVertexHeights(5, 300.0f, 400.0f);
    EXPECT_FLOAT_EQ(t.heights[0][5], 300.0f);
    EXPECT_FLOAT_EQ(t.heights[1][5], 300.0f);
    t.setVertexHeights(5, -9999.0f, 10.0f);
    EXPECT_FLOAT_EQ(t.heights[0][5], 300.0f);
    EXPECT_FLOAT_EQ(t.heights[1][5], 10.0f);
    const float kept = t.heights[0][200];
    t.resizeTerrain(300, 32);
    EXPECT_EQ(t.segments, 300);
    EXPECT_FLOAT_EQ(t.heights[0][200], kept);
    EXPECT_FLOAT_EQ(t.heights[0][280], 256.0f);
    EXPECT_FLOAT_EQ(t.heights[1][280], 0.0f);
    EXPECT_FLOAT_EQ(t.normals[1][280].y, -1.0f);
    EXPECT_FLOAT_EQ(t.headings[0][280], 1.5707964f);
    EXPECT_FLOAT_EQ(t.headings[1][280], -1.5707964f);
    t.resizeTerrain(10, 32);
    EXPECT_EQ(t.segments, 10);
    EXPECT_FLOAT_EQ(t.heights[0][5], 300.0f);
}

// A terrain from a file with fewer than two vertices or no width is never solid and every
// lookup lands on vertex 0, instead of reading before its arrays or converting 0/0.
TEST(EditorTerrainTest, ABandWithoutSegmentsOrWidthIsNeverSolid) {
    EditorTerrain one;
    one.resizeTerrain(1, 32);
    EditorTerrain flat;
    shapeTerrain(flat, {100, 100, 100}, {0, 0, 0});
    flat.totalWidth = 0.0f;
    EditorTerrain empty;
    for (EditorTerrain* t : {&one, &flat, &empty}) {
        V3 v(0, -5, 0);
        EXPECT_FALSE(t->isPointInside(0.0f, 50.0f, 0.0f));
        EXPECT_FALSE(t->collidePoint(0.0f, 50.0f, 0.0f, &v));
        EXPECT_EQ(t->segmentIndexAt(0.0f), 0);
        EXPECT_EQ(t->segmentIndexAt(NAN), 0);
        EXPECT_FLOAT_EQ(v.y, -5.0f);
    }
}

// The arrays travel as raw floats after their count; a count the bytes cannot hold, or a
// negative one, refuses the packet and allocates nothing.
TEST(EditorTerrainTest, ArrayPropertiesReadTheirCountOfElementsAndRefuseMore) {
    float written[3] = {1.5f, -2.0f, 700.0f};
    float* source = written;
    int32_t count = 3;
    PropertyArray<float> writer(u"heights[0]", 0, &source, &count);
    Packet out;
    writer.netSerializeProperty(&out);
    EXPECT_EQ(out.size(), 12);
    EXPECT_EQ(writer.toString(), u"array[3]");
    struct Row {
        int32_t count;
        bool error;
    };
    for (const Row r : {Row{3, false}, Row{0, false}, Row{4, true}, Row{-1, true}, Row{0x7FFFFFFF, true}}) {
        Packet in;
        in.loadForReading(out.data(), out.size());
        float* read = nullptr;
        int32_t n = r.count;
        PropertyArray<float> reader(u"heights[0]", 0, &read, &n);
        reader.netSerializeProperty(&in);
        EXPECT_EQ(in.hasError(), r.error) << r.count;
        if (r.error) {
            EXPECT_EQ(read, nullptr) << r.count;
        }
        if (r.count == 3) {
            ASSERT_NE(read, nullptr);
            EXPECT_FLOAT_EQ(read[2], 700.0f);
        }
        delete[] read;
    }
    // Vectors: twelve bytes each.
    V3 normals[2] = {V3(0, 1, 0), V3(0.6f, 0.8f, 0)};
    V3* vectors = normals;
    int32_t two = 2;
    PropertyArray<V3> vectorWriter(u"normals[0]", 0, &vectors, &two);
    Packet vectorOut;
    vectorWriter.netSerializeProperty(&vectorOut);
    EXPECT_EQ(vectorOut.size(), 24);
}

namespace {

// A terrain with a slope and a deco over it: 8 vertices 32 apart, tops rising by 8 a vertex,
// bottoms at -100; a 64 x 32 sprite over the whole of a 64-wide texture.
struct DecoOnTerrain {
    EditorTerrain terrain;
    Quad sprite;
    SceneryTerrainDeco deco;
    DecoOnTerrain(int32_t columns, int32_t flags) {
        std::vector<float> tops, bottoms;
        for (int i = 0; i < 8; ++i) {
            tops.push_back(8.0f * float(i));
            bottoms.push_back(-100.0f);
        }
        shapeTerrain(terrain, tops, bottoms);
        terrain.updateVisuals();
        sprite.setSize(64.0f, 32.0f);
        deco.local_construct(&terrain, &sprite, columns, flags);
        deco.anchorPosition = terrain.getVertex(0, 1);
        settleAsRead(&deco);
    }
    TerrainDecoSkin* skin() { return deco.strip(); }
    V3 tip(int32_t c) {
        const Vertex& v = skin()->at(0, c);
        return V3(v.x, v.y, v.z);
    }
    V3 root(int32_t c) {
        const Vertex& v = skin()->at(skin()->knotsY - 1, c);
        return V3(v.x, v.y, v.z);
    }
};

} // namespace

TEST(TerrainDecorationTest, TaperFactorsFollowTheFlags) {
    const float pi = kTerrainPi;
    struct Row {
        int32_t flags, i, n;
        float w;
    };
    const Row rows[] = {
        {0, 3, 9, 1.0f},
        {8, 0, 9, 0.0f},
        {8, 8, 9, 1.0f},
        {8, 4, 9, std::sin(pi / 2 * 0.5f)},
        {16, 0, 9, 1.0f},
        {16, 8, 9, 0.0f},
        {24, 4, 9, 1.0f},
        {24, 0, 9, 0.0f},
        {24, 2, 9, std::sin(pi * 0.25f)},
        // Ease in over the first q = n / 4 columns, ease out over the last q.
        {32, 0, 16, 0.0f},
        {32, 2, 16, 1.0f - 0.25f},
        {32, 4, 16, 1.0f},
        {64, 15, 16, 0.0f},
        {64, 13, 16, 1.0f - 0.25f},
        {64, 11, 16, 1.0f},
        // Fewer than four columns: no ease at all (q = 0).
        {96, 0, 3, 1.0f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(TerrainDecoSkin::taperFactor(r.flags, r.i, r.n), r.w, 1e-6f) << r.flags << " " << r.i;
}

// Flags 28: upright columns (straight up, not along the normal) as high as the sprite times
// sin(pi t): nothing at both ends. The strip starts at the anchor's segment and follows the
// edge's heights from there.
TEST(TerrainDecorationTest, UprightTaperedColumnsRiseFromTheEdge) {
    DecoOnTerrain s(5, 28);
    EXPECT_EQ(s.deco.skinStartingSegmentX, 1);
    EXPECT_EQ(s.skin()->knotsX, 5);
    EXPECT_EQ(s.skin()->knotsY, 2);
    // Placed at the start vertex in the terrain's space.
    EXPECT_FLOAT_EQ(s.deco.position.x, s.terrain.getVertex(0, 1).x);
    EXPECT_FLOAT_EQ(s.deco.position.y, 8.0f);
    for (int32_t c = 0; c < 5; ++c) {
        const float h = 32.0f * std::sin(kTerrainPi * float(c) / 4.0f);
        EXPECT_NEAR(s.root(c).x, 32.0f * float(c), 1e-4f) << c;
        EXPECT_NEAR(s.root(c).y, 8.0f * float(c), 1e-4f) << c;
        EXPECT_NEAR(s.tip(c).x, s.root(c).x, 1e-4f) << c;
        EXPECT_NEAR(s.tip(c).y - s.root(c).y, h, 1e-3f) << c;
        // u: one texture width per 64 units of terrain; the root takes the rectangle's bottom v.
        EXPECT_NEAR(s.skin()->at(1, c).u, 0.5f * float(c), 1e-5f) << c;
        EXPECT_FLOAT_EQ(s.skin()->at(1, c).v, 1.0f) << c;
        EXPECT_FLOAT_EQ(s.skin()->at(0, c).v, 0.0f) << c;
    }
    EXPECT_FLOAT_EQ(s.skin()->width, 128.0f);
}

// Flags 2181: the body between the edges, each column from edge 0 down to edge 1, upright,
// with the texture's v flipped (the root takes the top v).
TEST(TerrainDecorationTest, TheBodyFillsTheTerrainBetweenItsEdges) {
    DecoOnTerrain s(4, 2181);
    for (int32_t c = 0; c < 4; ++c) {
        const float top = 8.0f * float(c + 1);
        EXPECT_NEAR(s.root(c).y + 8.0f, top, 1e-4f) << c; // relative to the first column's height
        EXPECT_NEAR(s.tip(c).y + 8.0f, -100.0f, 1e-3f) << c;
        EXPECT_FLOAT_EQ(s.skin()->at(1, c).v, 0.0f) << c;
        EXPECT_FLOAT_EQ(s.skin()->at(0, c).v, 1.0f) << c;
    }
}

// Along the normal (no flag 4) the column leans with the slope; the slant flags push the root
// and the tip back in z by their share of the height.
TEST(TerrainDecorationTest, ColumnsFollowTheNormalAndSlantInDepth) {
    DecoOnTerrain s(3, 0);
    s.deco.zSlantRoot = 0.5f;
    s.deco.zSlantLeaf = 1.0f;
    s.deco.onEdited();
    const V3 n = s.terrain.getNormal(0, 2);
    EXPECT_NEAR(s.tip(1).x - s.root(1).x, n.x * 32.0f, 1e-3f);
    EXPECT_NEAR(s.tip(1).y - s.root(1).y, n.y * 32.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.root(1).z, -16.0f);
    EXPECT_FLOAT_EQ(s.tip(1).z, -32.0f);
}

// A file's column or row count below 2 would divide by zero in the layout: taken as 2.
TEST(TerrainDecorationTest, CountsBelowTwoFromAFileAreTakenAsTwo) {
    DecoOnTerrain s(1, 28);
    EXPECT_EQ(s.deco.skinSegmentsX, 2);
    s.deco.skinSegmentsX = 0;
    s.deco.skinSegmentsY = -3;
    settleAsRead(&s.deco);
    EXPECT_EQ(s.deco.skinSegmentsX, 2);
    EXPECT_EQ(s.deco.skinSegmentsY, 2);
    EXPECT_EQ(s.skin()->knotsX, 2);
    s.deco.skinSegmentsX = 1 << 30;
    settleAsRead(&s.deco);
    EXPECT_EQ(s.deco.skinSegmentsX, SceneryTerrainDeco::kMaxColumns);
}

TEST(SceneryBentQuadTest, ConvulsionsCrossTheMeshAndTheBendStaysWithinAHalfTurn) {
    // The centre enters before one end and leaves after the other.
    EXPECT_FLOAT_EQ(SceneryBentQuad::convulsionCentre(0.0f), -0.25f);
    EXPECT_FLOAT_EQ(SceneryBentQuad::convulsionCentre(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SceneryBentQuad::convulsionCentre(1.0f), 1.25f);
    Quad image;
    image.setSize(128.0f, 64.0f);
    SceneryBentQuad quad;
    quad.pRefQuad = &image;
    settleAsRead(&quad);
    ASSERT_NE(quad.mesh(), nullptr);
    EXPECT_EQ(quad.mesh()->knotsX, 16);
    // Rate 0.25: four seconds to cross; time factor 0 never finishes.
    quad.addConvulsion(0.5f, 0.25);
    quad.addConvulsion(0.5f, 0.0);
    for (int i = 0; i < 79; ++i) quad.tick(0.05 * i, 0.05);
    EXPECT_EQ(quad.convulsions().size(), 2u);
    for (int i = 0; i < 3; ++i) quad.tick(4.0, 0.05);
    ASSERT_EQ(quad.convulsions().size(), 1u);
    EXPECT_FLOAT_EQ(quad.convulsions()[0].progress, 0.0f);
    // From 0, a drag from 170 to -170 degrees turns by -340: +20 degrees.
    const float degree = kTerrainPi / 180.0f;
    quad.bendBy(-340.0f * degree);
    EXPECT_NEAR(quad.baseBendAngle, 20.0f * degree, 1e-5f);
    // A value from a file that is not a number, or so large that a turn no longer changes it,
    // still comes back into range at once.
    EXPECT_EQ(SceneryBentQuad::wrapBendAngle(NAN), 0.0f);
    EXPECT_EQ(SceneryBentQuad::wrapBendAngle(INFINITY), 0.0f);
    const float huge = SceneryBentQuad::wrapBendAngle(3.0e30f);
    EXPECT_LE(std::fabs(huge), kTerrainPi + 1e-6f);
}

// The logo turns by its rate while it is seen; without a rate it keeps its angle. A sprite
// without a texture (a level read without the program's resources) shows nothing and breaks
// nothing.
TEST(SceneryLogoTest, TheLogoTurnsByItsRate) {
    Quad sprite;
    sprite.setSize(64.0f, 64.0f);
    for (const float rate : {0.5f, 0.0f}) {
        SceneryLogo logo;
        logo.pRefQuad = &sprite;
        logo.rotationRate = rate;
        settleAsRead(&logo);
        ASSERT_NE(logo.wobble(), nullptr);
        for (int i = 0; i < 20; ++i) logo.tick(0.05 * i, 0.05);
        EXPECT_NEAR(logo.rotation.z, rate, 1e-5f) << rate;
    }
}
