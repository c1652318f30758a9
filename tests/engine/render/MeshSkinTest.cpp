// Bendable grids: set-up and factor reset, column layouts, arcs and rings, bulges, waves and
// ripples, freezing, the strips drawn, and the flat <-> bent point mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "RenderFixture.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"

namespace {

constexpr float kMeshPi = 3.14159265358979323846f;

class MeshSkinTest : public RenderFixture {
protected:
    // A 100 x 40 grid of 5 x 3 knots laid out flat.
    void flat(MeshSkin& mesh, int32_t kx = 5, int32_t ky = 3) {
        mesh.init(kx, ky);
        mesh.setSize(100.0f, 40.0f);
        mesh.relayColumns(-1.0f, -1.0f);
    }
    static void expectNear(const V3& a, const V3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    static V3 at(MeshSkin& mesh, int r, int c) {
        const Vertex& v = mesh.at(r, c);
        return V3(v.x, v.y, v.z);
    }
};

// A straight path for the path layouts: along +x from (x0, 0) with heading 0.
struct StraightPath {
    float length = 100.0f;
    float x0 = 7.0f;
    void evaluate(V3& out, float t, float* heading, bool, bool) const {
        out = V3(x0 + t, 0.0f, 0.0f);
        if (heading) *heading = 0.0f;
    }
};

TEST_F(MeshSkinTest, InitSizesTheStripsAndResetsTheFactors) {
    MeshSkin mesh;
    mesh.init(2, 2);
    EXPECT_EQ(mesh.vertexBuffer.vertices, 4);
    flat(mesh, 5, 3);
    EXPECT_EQ(mesh.vertexBuffer.vertices, 2 * 5 * 2);
    mesh.scaleRadii(2.0f, 2.0f, 0.0f);
    mesh.addAngleBulge(0.5f, 1.0f, 0.1f, 0, 0, 1, 1);
    mesh.freezeGrid();
    const V3 kept = at(mesh, 1, 2);
    mesh.init(5, 3);
    EXPECT_EQ(mesh.outerFactors, std::vector<float>(5, 1.0f));
    EXPECT_EQ(mesh.innerFactors, std::vector<float>(5, 1.0f));
    EXPECT_EQ(mesh.columnOffsets, std::vector<float>(5, 0.0f));
    EXPECT_NE(mesh.frozenGrid, nullptr);
    expectNear(at(mesh, 1, 2), kept);
    mesh.init(4, 3);
    EXPECT_EQ(mesh.frozenGrid, nullptr);
}

TEST_F(MeshSkinTest, TextureCoordinatesFromQuadsAndWindows) {
    Texture texture(64, 32, 0);
    Quad quad;
    quad.texture = &texture;
    quad.setSourceRect(ImageRect{16, 0, 32, 48}); // 32 x 32 from x 16
    const float a = quad.u0, b = quad.u1, top = quad.v0, bottom = quad.v1;
    MeshSkin mesh;
    mesh.init(3, 2);
    mesh.setQuad(&quad, true, false, false);
    EXPECT_EQ(mesh.gridWidth, 32.0f);
    EXPECT_EQ(mesh.u0, b); // mirrored
    EXPECT_EQ(mesh.at(0, 0).u, b);
    EXPECT_EQ(mesh.at(0, 2).u, a);
    EXPECT_EQ(mesh.at(1, 1).v, bottom);
    EXPECT_EQ(mesh.at(1, 1).colour, 0xFFFFFFFFu);
    // Turned by a quarter: columns run along v, rows along u from u1 back to u0.
    mesh.setQuad(&quad, false, false, true);
    EXPECT_EQ(mesh.at(0, 0).u, b);
    EXPECT_EQ(mesh.at(1, 0).u, a);
    EXPECT_EQ(mesh.at(0, 2).v, bottom);
    EXPECT_EQ(mesh.at(0, 0).v, top);
    // A window given in coordinates and grid units: from 0.25 over half the grid's width.
    mesh.setQuad(&quad, false, false, false);
    mesh.setTexRect(0.25f, 0.0f, 16.0f, 32.0f, false);
    EXPECT_EQ(mesh.at(0, 0).u, 0.25f);
    EXPECT_EQ(mesh.at(0, 2).u, 0.75f);
    EXPECT_EQ(mesh.at(1, 0).v, 1.0f);
    EXPECT_EQ(mesh.u0, a); // the quad's rectangle stays
    // A size of 0 keeps the rectangle and moves it by the offset.
    mesh.setTexRect(0.1f, 0.0f, 0.0f, 32.0f, false);
    EXPECT_FLOAT_EQ(mesh.at(0, 0).u, a + 0.1f);
    EXPECT_FLOAT_EQ(mesh.at(0, 2).u, b + 0.1f);
    mesh.setSize(10.0f, 20.0f);
    EXPECT_EQ(mesh.at(0, 2).u, 1.0f);
    EXPECT_EQ(mesh.gridHeight, 20.0f);
}

TEST_F(MeshSkinTest, FailuresAreFatal) {
    MeshSkin mesh;
    try {
        mesh.init(1, 4);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "_knotsX>=2 && _knotsY>=2");
    }
    flat(mesh);
    try {
        mesh.unfreezeGrid();
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "frozenGrid!=NULL");
    }
}

TEST_F(MeshSkinTest, RelayedColumnsSpanTheRectangle) {
    MeshSkin mesh;
    flat(mesh);
    expectNear(at(mesh, 0, 0), V3(0, 20, 0));
    expectNear(at(mesh, 2, 0), V3(0, -20, 0));
    expectNear(at(mesh, 1, 4), V3(100, 0, 0));
    expectNear(at(mesh, 0, 2), V3(50, 20, 0));
    EXPECT_EQ(mesh.width, 100.0f);
    EXPECT_EQ(mesh.height, 40.0f);
    expectNear(mesh.centre, V3(50, 0, 0));
    expectNear(mesh.origin, mesh.centre);
    V3 corner;
    mesh.warpPoint(&corner, -50.0f, 20.0f, 0.0f);
    expectNear(corner, at(mesh, 0, 0));
    // Factors and offsets act on the next layout.
    mesh.outerFactors[1] = 2.0f;
    mesh.innerFactors[1] = 0.5f;
    mesh.columnOffsets[1] = 0.05f;
    mesh.relayColumns(200.0f, 10.0f);
    expectNear(at(mesh, 0, 1), V3(60, 10, 0));
    expectNear(at(mesh, 2, 1), V3(60, -2.5f, 0));
}

TEST_F(MeshSkinTest, ArcsRingsAndTheSmallBend) {
    MeshSkin straight, bent;
    flat(straight);
    flat(bent);
    bent.layoutArc(0.0005f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) expectNear(at(bent, r, c), at(straight, r, c));
    expectNear(bent.centre, V3());
    EXPECT_EQ(bent.width, 2 * 100.0f + 20.0f);
    expectNear(bent.origin, V3(0, 0, 0)); // the warped left middle

    // A quarter circle: column 0 leaves along +x, the centre line keeps its length.
    bent.layoutArc(kMeshPi / 2);
    const float radius = 100.0f / (kMeshPi / 2);
    expectNear(at(bent, 0, 0), V3(0, 20, 0));
    expectNear(at(bent, 1, 0), V3(0, 0, 0));
    expectNear(at(bent, 1, 4), V3(radius, radius, 0));

    MeshSkin ring;
    flat(ring, 9, 2);
    ring.layoutRing(50.0f, 70.0f);
    expectNear(at(ring, 0, 0), at(ring, 0, 8));
    expectNear(at(ring, 0, 0), V3(70, 0, 0));
    expectNear(at(ring, 1, 2), V3(0, 50, 0));
    EXPECT_EQ(ring.width, 140.0f);
}

TEST_F(MeshSkinTest, BulgesStayInsideTheirWindow) {
    MeshSkin mesh;
    flat(mesh); // columns at t = 0, .25, .5, .75, 1
    mesh.addRadiusBulge(0.5f, 0.0f, 1.0f, 0, 0, 1, 1);
    EXPECT_EQ(mesh.outerFactors, std::vector<float>(5, 1.0f));
    mesh.addRadiusBulge(0.5f, 0.5f, 1.0f, 0, 0, 1, 1); // lo 0.25 and hi 0.75 are left alone
    EXPECT_EQ(mesh.outerFactors, (std::vector<float>{1, 1, 2, 1, 1}));
    EXPECT_EQ(mesh.innerFactors, (std::vector<float>{1, 1, 2, 1, 1}));
    mesh.addAngleBulge(0.5f, 1.0f, 0.2f, 0, 0, 1, 1);
    EXPECT_NEAR(mesh.columnOffsets[2], 0.2f, 1e-6f);
    EXPECT_NEAR(mesh.columnOffsets[1], 0.1f, 1e-6f);
    EXPECT_EQ(mesh.columnOffsets[0], 0.0f);
    // A ramp in from 0.5 to 1 takes the bulge at 0.75 down by half.
    MeshSkin ramp;
    flat(ramp);
    ramp.addRadiusBulge(0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ramp.outerFactors[3], 1.0f + 0.5f * 0.5f, 1e-6f);
    ramp.shiftRadii(0.5f);
    EXPECT_NEAR(ramp.outerFactors[0], 0.5f, 1e-6f);
    EXPECT_NEAR(ramp.innerFactors[0], 1.5f, 1e-6f);
}

TEST_F(MeshSkinTest, WavesAndRipplesGrowTheBounds) {
    MeshSkin mesh;
    flat(mesh);
    mesh.addWave(0.0f, 3.0f, 0.0f, 0.0f, 1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(mesh.width, 106.0f);
    EXPECT_EQ(mesh.height, 46.0f);
    expectNear(at(mesh, 0, 0), V3(3, 20, 0)); // angle 0: all along x
    flat(mesh);
    mesh.addRipple(-50.0f, 0.0f, 0.0f, 0.0f, 2.0f, 1000.0f, 1000.0f, false);
    EXPECT_EQ(mesh.width, 104.0f);
    flat(mesh);
    mesh.addRipple(-50.0f, 0.0f, 0.0f, 0.0f, 2.0f, 1000.0f, 1000.0f, true);
    EXPECT_EQ(mesh.width, 108.0f);
    // The right middle vertex moves away from the centre by about 2 x amplitude x (1 - 0.1).
    EXPECT_NEAR(at(mesh, 1, 4).x, 100.0f + 2 * 2.0f * 0.9f * std::cos(0.1f) / 1.0f, 0.05f);
    // A wavelength or a radius of 0 (a level's or a server's) moves nothing and leaves every
    // vertex a number; before, the phase of every vertex was infinite and its cosine not a number.
    const struct {
        float wavelength, radius;
    } zeros[] = {{0.0f, 1000.0f}, {1000.0f, 0.0f}, {0.0f, 0.0f}, {-0.0f, -0.0f}};
    for (const auto& z : zeros) {
        flat(mesh);
        MeshSkin reference;
        flat(reference);
        mesh.addRipple(-50.0f, 0.0f, 0.0f, 0.0f, 2.0f, z.wavelength, z.radius, true);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) expectNear(at(mesh, r, c), at(reference, r, c), 0.0f);
    }
}

TEST_F(MeshSkinTest, FreezingRestoresPositionsAndSize) {
    MeshSkin mesh;
    flat(mesh);
    mesh.freezeGrid();
    mesh.addWave(1.0f, 5.0f, 2.0f, 1.0f, 1, 1, 1, 1, 1, 1, 1, 1);
    mesh.unfreezeGrid();
    MeshSkin reference;
    flat(reference);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) expectNear(at(mesh, r, c), at(reference, r, c), 0.0f);
    EXPECT_EQ(mesh.width, 100.0f);
}

TEST_F(MeshSkinTest, StripsAreDrawnRowByRow) {
    MeshSkin mesh;
    flat(mesh, 3, 3);
    mesh.updateStrips();
    const Vertex* strip = mesh.vertexBuffer.vertexArray;
    EXPECT_EQ(strip[0].y, mesh.at(0, 0).y);
    EXPECT_EQ(strip[1].y, mesh.at(1, 0).y);
    EXPECT_EQ(strip[6].y, mesh.at(1, 0).y);
    EXPECT_EQ(strip[7].y, mesh.at(2, 0).y);
    Renderable owner;
    owner.color = 0x80FF0000u;
    recorder().commands.clear();
    mesh.draw(&owner);
    const auto draws = recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1]->b, 6u); // second strip from vertex 2 x knotsX
    EXPECT_EQ(draws[0]->c, 4u); // 6 vertices, 4 triangles
    EXPECT_EQ(recorder().renderState(plat::D3DRS_TEXTUREFACTOR), 0x80FF0000u);
}

TEST_F(MeshSkinTest, PathLayoutsFollowTheirCurve) {
    MeshSkin mesh;
    flat(mesh);
    StraightPath path;
    mesh.layoutAlongPath(path, 0.0f, 80.0f, 0.0f, 60.0f);
    // Column 0 at the local origin; positions held within [0, 60].
    expectNear(mesh.spine[0], V3(0, 0, 0));
    expectNear(mesh.spine[1], V3(20, 0, 0));
    expectNear(mesh.spine[4], V3(60, 0, 0));
    expectNear(at(mesh, 0, 1), V3(20, 20, 0));
    mesh.layoutAlongWholePath(path);
    expectNear(mesh.spine[4], V3(100, 0, 0));
    expectNear(mesh.centre, V3(50, 0, 0));
    EXPECT_NEAR(mesh.width, 100.0f, 1e-3f);
    mesh.setOriginOnSpine(0.375f);
    expectNear(mesh.origin, V3(37.5f, 0, 0));

    mesh.layoutAlongBezier(V3(30, 0, 0), V3(90, 0, 0), V3(30, 0, 0));
    expectNear(mesh.spine[0], V3(0, 0, 0));
    expectNear(at(mesh, 0, 4), V3(90, 20, 0));
    expectNear(at(mesh, 2, 2), V3(45, -20, 0));
}

TEST_F(MeshSkinTest, UnwarpUndoesWarpOnRandomLayouts) {
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int layout = 0; layout < 20; ++layout) {
        SCOPED_TRACE(layout);
        MeshSkin mesh;
        flat(mesh, 4 + layout % 5, 2 + layout % 4);
        for (int32_t c = 0; c < mesh.knotsX; ++c) {
            mesh.outerFactors[size_t(c)] = 0.6f + 0.8f * unit(random);
            mesh.innerFactors[size_t(c)] = 0.6f + 0.8f * unit(random);
        }
        const float bend = (unit(random) - 0.5f) * 3.0f;
        mesh.layoutArc(bend);
        if (layout % 3 == 0) mesh.addWave(unit(random), 1.5f, 1.0f, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1);
        for (float fx = -0.48f; fx < 0.5f; fx += 0.08f)
            for (float fy = -0.48f; fy < 0.5f; fy += 0.08f) {
                const V3 p(fx * 100.0f, fy * 40.0f, 0.0f);
                V3 warped, back;
                mesh.warpPoint(&warped, p.x, p.y, p.z);
                mesh.unwarpPoint(&back, warped.x, warped.y, warped.z);
                expectNear(back, p, 2e-3f);
            }
    }
    MeshSkin mesh;
    flat(mesh);
    V3 miss;
    mesh.unwarpPoint(&miss, 500.0f, 500.0f, 0.0f);
    expectNear(miss, V3(51, 21, 0), 0.0f);
    EXPECT_FALSE(mesh.isPointInside(miss.x, miss.y, miss.z));
    EXPECT_TRUE(mesh.isPointInside(-50.0f, -20.0f, 0.0f));
    EXPECT_FALSE(mesh.isPointInside(50.0f, 0.0f, 0.0f));
}

} // namespace
