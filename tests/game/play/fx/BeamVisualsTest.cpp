// The drawn parts of the beam and hit-scan weapons and the strip skins under them: how long
// streaks and tracers live and how they fade, the beams' width and tangent rules, and the
// geometry the arc, taper, straight and path strips lay out.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "camera/CameraDisplay.h"
#include "fx/ArcBeamVisual.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/ElectricityArcSkin.h"
#include "fx/LaserStreak.h"
#include "fx/LightningBeamVisual.h"
#include "fx/PlasmaBeamVisual.h"
#include "fx/TaperSkin.h"
#include "fx/UziTracer.h"
#include "render/Texture.h"
#include "world/CrazyBeamVisual.h"
#include "world/PathElectroBeam.h"
#include "world/PathWarningBeam.h"
#include "world/TrailSkin.h"

namespace {

constexpr float kAngleHalfPiForTest = 1.5707964f;

class BeamVisualsTest : public SceneryFixture {
protected:
    BeamVisualsTest() {
        for (const char16_t* name : {u"lightning:0", u"crazyBeam:0", u"bulletUzi:0", u"flareSmall:2",
                                     u"warningBeam:0", u"electroBeam1:3"})
            resources.addResource(sprite(64.0f, 32.0f), name);
        for (const char16_t* sheet : {u"laser", u"plasmaSmooth", u"plasmaNoise"})
            resources.addResource(sheetOf(sheet), sheet);
        savedHeight_ = CameraDisplay::current().screenHeight;
        CameraDisplay::current().screenHeight = 768;
        seedSharedRandom(11);
    }
    ~BeamVisualsTest() override { CameraDisplay::current().screenHeight = savedHeight_; }

    // Ticks the container's children in steps of dt until it is empty; the time it took.
    static double lifeOf(QovBase& container, double dt) {
        double t = 0.0;
        while (container.firstChild && t < 10.0) {
            container.tick(t, dt);
            t += dt;
        }
        return t;
    }

private:
    int32_t savedHeight_ = 0;
};

TEST_F(BeamVisualsTest, LaserStreakFadesOverAFifthOfASecondAndItsFlaresGrowWithTheKind) {
    const struct {
        double t;
        int32_t alpha;
    } fade[] = {{0.0, 255}, {0.05, 239}, {0.1, 191}, {0.15, 111}, {0.2, 0}};
    for (const auto& row : fade) EXPECT_EQ(LaserStreak::alphaAt(row.t), row.alpha) << row.t;

    const struct {
        int32_t kind;
        float start, end;
    } flares[] = {{0, 1.3f, 1.0f}, {2, 2.3f, 3.0f}, {3, 2.8f, 4.0f}};
    for (const auto& row : flares) {
        LaserStreak streak(0, 0, 0, 300.0f, 0.0f, row.kind);
        EXPECT_FLOAT_EQ(streak.startFlareFactor(), row.start) << row.kind;
        EXPECT_FLOAT_EQ(streak.endFlareFactor(), row.end) << row.kind;
        streak.tick(0.0, 0.0);
        EXPECT_GE(streak.startFlare->scale.x, 0.75f * row.start - 1e-5f);
        EXPECT_LE(streak.startFlare->scale.x, 1.25f * row.start + 1e-5f);
        EXPECT_GE(streak.endFlare->scale.x, 0.75f * row.end - 1e-5f);
        EXPECT_LE(streak.endFlare->scale.x, 1.25f * row.end + 1e-5f);
    }

    // The end flare sits at the band's end; kind 3 crawls four times as fast as kind 0.
    LaserStreak weak(10.0f, 20.0f, 0.0f, 100.0f, kAngleHalfPiForTest, 0), strong(0, 0, 0, 100.0f, 0.0f, 3);
    EXPECT_NEAR(weak.endFlare->position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(weak.endFlare->position.y, 120.0f, 1e-4f);
    ASSERT_NE(weak.pSkin, nullptr);
    const float weakU = weak.pSkin->vertexBuffer.vertexArray[0].u;
    const float strongU = strong.pSkin->vertexBuffer.vertexArray[0].u;
    weak.tick(0.0, 0.1);
    strong.tick(0.0, 0.1);
    EXPECT_NEAR(strong.pSkin->vertexBuffer.vertexArray[0].u - strongU,
                4.0f * (weak.pSkin->vertexBuffer.vertexArray[0].u - weakU), 1e-5f);

    QovBase flash;
    flash.addChild(new LaserStreak(0, 0, 0, 768.0f, 0.0f, 1));
    EXPECT_NEAR(lifeOf(flash, 0.05), 0.2, 0.051) << "deleted when its alpha reaches 0";
}

TEST_F(BeamVisualsTest, UziTracerShrinksInAQuarterSecondAndGoesAtFourTenths) {
    UziTracer tracer(0, 0, 0, 0, 128.0f, 0);
    const float s0 = tracer.initialScaleX;
    EXPECT_GT(s0, 0.0f);
    EXPECT_FLOAT_EQ(tracer.position.y, 128.0f) << "placed at the end point";
    EXPECT_NEAR(tracer.rotation.z, kAngleHalfPiForTest, 1e-5f) << "turned from start to end";
    tracer.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(tracer.scale.x, s0 / 2);
    tracer.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(tracer.scale.x, 0.0f);
    EXPECT_FALSE(tracer.bDeleted);

    // A ray that hit nothing fades the same way at the screen edge.
    QovBase flash;
    flash.addChild(new UziTracer(0, 0, 0, 2048.0f, 0, 0));
    EXPECT_NEAR(lifeOf(flash, 0.025), 0.4, 0.026);
}

TEST_F(BeamVisualsTest, ArcBeamsWidenWithLengthStartAtTheOriginAndPlasmaSwitchesTextureOnAHit) {
    const struct {
        float length, scale;
    } widths[] = {{128.0f, 0.875f}, {256.0f, 1.0f}, {512.0f, 1.25f}, {1024.0f, 1.75f}};
    for (const auto& row : widths) EXPECT_FLOAT_EQ(ArcBeamVisual::widthScaleFor(row.length), row.scale);

    LightningBeamVisual lightning;
    PlasmaBeamVisual plasma;
    EXPECT_EQ(lightning.arc()->segments, LightningBeamVisual::kKnots);
    EXPECT_EQ(plasma.arc()->segments, PlasmaBeamVisual::kKnots);
    EXPECT_FLOAT_EQ(lightning.arc()->taper, 0.5f);
    lightning.setBeamShape(300.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(lightning.arc()->origin.x, -150.0f) << "anchor 4: the beam starts at its position";
    EXPECT_FLOAT_EQ(lightning.arc()->widthScale, ArcBeamVisual::widthScaleFor(300.0f));

    plasma.setBeamShape(200.0f, 0.7f, true);
    EXPECT_EQ(plasma.arc()->texture, plasma.noiseTexture);
    EXPECT_FLOAT_EQ(plasma.arc()->bend, 0.0f) << "the plasma never bends";
    plasma.setBeamShape(200.0f, 0.0f, false);
    EXPECT_EQ(plasma.arc()->texture, plasma.smoothTexture);
    EXPECT_NE(plasma.noiseTexture, plasma.smoothTexture);
}

TEST_F(BeamVisualsTest, ArcSkinBowsByTheBendAndThinsTowardsItsEnds) {
    ElectricityArcSkin arc(ElectricityArcSkin::FLAT, 5);
    Quad* source = sprite(64.0f, 20.0f);
    arc.setSourceQuad(source);
    arc.taper = 0.5f;
    arc.shapeArc(400.0f, 1.0f, 0.5f);
    const Vertex* v = arc.vertexBuffer.vertexArray;
    // Knot 2 is the middle: bowed by 0.5 x 0.125 x 400 = 25, full thickness 20.
    EXPECT_FLOAT_EQ(v[4].x, 0.0f);
    EXPECT_FLOAT_EQ(0.5f * (v[4].y + v[5].y), 25.0f);
    EXPECT_FLOAT_EQ(v[4].y - v[5].y, 20.0f);
    // The ends lie on the axis, half as thick.
    EXPECT_FLOAT_EQ(v[0].x, -200.0f);
    EXPECT_NEAR(0.5f * (v[0].y + v[1].y), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(v[0].y - v[1].y, 10.0f);
    EXPECT_FLOAT_EQ(v[8].x, 200.0f);

    // The jitter stays inside the sine envelope and the texture offset moves every u.
    ElectricityArcSkin jitter(ElectricityArcSkin::JITTER, 9);
    jitter.setSourceQuad(source);
    jitter.textureOffset = 0.25f;
    jitter.shapeArc(256.0f, 1.0f, 0.0f);
    for (int i = 0; i < 9; ++i) {
        const float u = float(i) / 8.0f;
        const float mid = 0.5f * (jitter.vertexBuffer.vertexArray[2 * i].y + jitter.vertexBuffer.vertexArray[2 * i + 1].y);
        EXPECT_LE(std::fabs(mid), 256.0f * ElectricityArcSkin::kReachPerLength * std::sin(kAngleHalfPiForTest * 2 * u) + 1e-3f);
        EXPECT_FLOAT_EQ(jitter.vertexBuffer.vertexArray[2 * i].u, source->u0 + u * (source->u1 - source->u0) + 0.25f);
    }
}

TEST_F(BeamVisualsTest, CrazyBeamTangentsShortenForLongBeamsAndItsEndStaysWithinAQuarterTurn) {
    const struct {
        float length, tangent;
    } rows[] = {{200.0f, 80.46875f}, {384.0f, 120.0f}, {768.0f, 96.0f}, {1000.0f, 125.0f}};
    for (const auto& row : rows) EXPECT_NEAR(CrazyBeamVisual::tangentLength(row.length, 768.0f), row.tangent, 0.01f);
    for (float b : {0.0f, 1.0f, 3.1415927f, 5.0f}) {
        EXPECT_LE(std::fabs(CrazyBeamVisual::endAngle(b)), 0.7853982f + 1e-6f) << b;
    }

    CrazyBeamVisual beam;
    EXPECT_EQ(beam.strip()->segments, CrazyBeamVisual::kSegments);
    EXPECT_TRUE(beam.strip()->bTiled);
    EXPECT_FLOAT_EQ(beam.strip()->taper, 0.5f);
    beam.tick(0.0, 0.1);
    beam.setBeamShape(500.0f, 0.3f, true);
    V3 end;
    beam.path.evaluate(&end, beam.path.getLength(), nullptr, false, false);
    EXPECT_NEAR(end.x, 500.0f, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);

    config.detailLevel = 0;
    CrazyBeamVisual low;
    EXPECT_EQ(low.strip()->segments, CrazyBeamVisual::kLowDetailSegments);
}

TEST_F(BeamVisualsTest, BeamStripWaitsForItsDelayLivesItsLifetimeAndGoesWithItsTarget) {
    QovBase layer;
    auto* strip = new BeamStrip(sprite(32.0f, 16.0f), -0.25f);
    strip->startDelay = 0.5;
    strip->lifetime = 1.0;
    strip->strip()->setLength(768.0f);
    strip->strip()->getAnchorPoint(4);
    EXPECT_FLOAT_EQ(strip->strip()->origin.x, -384.0f);
    EXPECT_FLOAT_EQ(strip->strip()->vertexBuffer.vertexArray[1].u - strip->strip()->vertexBuffer.vertexArray[0].u,
                    768.0f / 32.0f * (strip->strip()->u1 - strip->strip()->u0))
        << "the sprite repeats along the strip";
    layer.addChild(strip);
    const size_t before = drawCalls();
    layer.render();
    EXPECT_EQ(drawCalls(), before) << "not drawn during the delay";
    EXPECT_NEAR(lifeOf(layer, 0.05), 1.5, 0.051);

    auto* target = new QovBase();
    QovBase owner;
    owner.addChild(target);
    auto* follower = new BeamStrip(sprite(32.0f, 16.0f), -0.25f);
    follower->setReference(target, true);
    layer.addChild(follower);
    layer.tick(0.0, 0.1);
    EXPECT_FALSE(follower->bDeleted) << "unlimited lifetime";
    delete target;
    layer.tick(0.0, 0.1);
    layer.tick(0.0, 0.1);
    EXPECT_EQ(layer.firstChild, nullptr) << "removed with its target";
}

TEST_F(BeamVisualsTest, TaperSkinRunsFromItsOriginAndWidensEvenly) {
    TaperSkin skin(4, 2);
    skin.setSourceQuad(sprite(64.0f, 16.0f));
    skin.scrollOffset = 0.5f;
    skin.updateGeometry(200.0f, 8.0f, 40.0f);
    ASSERT_EQ(skin.vertexBuffer.vertices, 2 * 2 * 5 + 2);
    const Vertex* v = skin.vertexBuffer.vertexArray;
    EXPECT_FLOAT_EQ(v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].y, 4.0f);
    EXPECT_FLOAT_EQ(v[1].y, 0.0f) << "the first row ends on the axis";
    EXPECT_FLOAT_EQ(v[8].x, 200.0f);
    EXPECT_FLOAT_EQ(v[8].y, 20.0f);
    EXPECT_FLOAT_EQ(v[0].u, skin.u0 + 0.5f);
    EXPECT_FLOAT_EQ(v[skin.vertexBuffer.vertices - 1].y, -20.0f) << "the last row ends on the lower edge";
    skin.getAnchorPoint(4);
    EXPECT_FLOAT_EQ(skin.origin.x, 0.0f) << "anchor 4 keeps the start at the origin";
}

TEST_F(BeamVisualsTest, PathBeamsFollowACopyOfTheirPathAndRemoveThemselves) {
    QovBase layer;
    {
        BezierPath path;
        path.addVertex(0, 0, 0, 100, 0, 0);
        path.addVertex(300, 200, 0, 0, 100, 0);
        layer.addChild(new PathWarningBeam(path));
        layer.addChild(new PathElectroBeam(path));
    }
    auto* warning = static_cast<PathWarningBeam*>(layer.firstChild);
    const Vertex* end = &warning->strip()->vertexBuffer.vertexArray[2 * (PathWarningBeam::kSegments - 1)];
    EXPECT_NEAR(0.5f * (end[0].x + end[1].x), 300.0f, 0.01f) << "the strip ends at the path's end";
    EXPECT_NEAR(0.5f * (end[0].y + end[1].y), 200.0f, 0.01f);
    double t = 0.0;
    while (layer.firstChild != layer.lastChild && t < 5.0) {
        layer.tick(t, 0.05);
        t += 0.05;
    }
    EXPECT_NEAR(t, PathElectroBeam::kLifetime, 0.051);
    EXPECT_NEAR(lifeOf(layer, 0.05) + t, PathWarningBeam::kLifetime, 0.051);
}

} // namespace
