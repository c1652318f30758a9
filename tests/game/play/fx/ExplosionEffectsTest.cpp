// The explosion effects: the expanding ring's radius schedule and life, the burst's layers by
// colour and detail, debris kinds and lives, and the exhaust stream that renews its particles.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "effects/EmitterParticle.h"
#include "fx/ExpandingRing.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterBubbles.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "fx/particles/ExhaustEmitter.h"
#include "fx/particles/GravityParticle.h"
#include "fx/particles/TravelParticle.h"
#include "render/MeshSkin.h"
#include "render/Skin.h"

namespace {

class ExplosionEffectsTest : public SceneryFixture {
protected:
    ExplosionEffectsTest() {
        for (const char16_t* name : {u"debrisNut:0", u"debrisScrew:0", u"debrisPanel:0", u"debrisGlass:0",
                                     u"debrisGlass2:0", u"debrisEggshell:0", u"debrisStone:0", u"particleExhaust:0"})
            resources.addResource(sprite(16.0f, 16.0f), name);
    }

    static double lifeOf(QovBase& container, double dt, double limit = 20.0) {
        double t = 0.0;
        while (container.firstChild && t < limit) {
            container.tick(0.0, dt);
            t += dt;
        }
        return t;
    }
};

TEST_F(ExplosionEffectsTest, RingWaitsForItsDelayThenGrowsAndEndsAtItsLife) {
    Skin* ring = resources.find<Skin>(true, u"ringC:0");
    // The rocket's rings: life 1 / rate, growth from halfway.
    const struct {
        double rate;
        double life;
    } rows[] = {{0.5, 2.0}, {0.375, 1.0 / 0.375}, {0.25, 4.0}, {1.0, 1.0}};
    for (const auto& row : rows) {
        QovBase container;
        auto* r = new ExpandingRing(ring, 6, 0, 0, 0, 0xFFFFFF00u, 1000.0f, 0.5, row.rate);
        container.addChild(r);
        EXPECT_FLOAT_EQ(r->radiusAt(0.25), 0.0f);
        EXPECT_FLOAT_EQ(r->radiusAt(0.75), 500.0f);
        EXPECT_NEAR(lifeOf(container, 0.01), row.life, 0.02) << row.rate;
    }
    ExpandingRing r(ring, 6, 0, 0, 0, 0xFFFF8000u, 250.0f, 0.5, 1.0);
    ASSERT_NE(dynamic_cast<MeshSkin*>(r.pSkin), nullptr);
    EXPECT_EQ(static_cast<MeshSkin*>(r.pSkin)->knotsX, 64);
    r.tick(0.0, 0.4);
    EXPECT_TRUE(r.bHidden) << "radius 0 before the delay";
    r.tick(0.0, 0.35);
    EXPECT_FALSE(r.bHidden);
    EXPECT_EQ(r.color >> 24, 127u) << "half faded halfway through the growth";
    r.bReversed = true;
    EXPECT_FLOAT_EQ(r.radiusAt(0.75), 125.0f);
    r.bReversed = false;
    r.bEased = true;
    EXPECT_FLOAT_EQ(r.radiusAt(0.75), 62.5f);
    ExpandingRing bare(nullptr, 6, 0, 0, 0, 0xFFFFFFFFu, 100.0f, 0.0, 2.0);
    bare.tick(0.0, 0.25);
    EXPECT_EQ(bare.pSkin, nullptr);
    EXPECT_FALSE(bare.bDeleted);
}

TEST_F(ExplosionEffectsTest, BurstMakesOneParticlePerColouredLayerAndSmokeOnlyWithDetail) {
    const auto count = [](uint32_t smoke, uint32_t a, uint32_t b) {
        BurstEmitter burst(10, 0, 0, 0, 10.0f, 100.0f, 0.0f, 6.2831855f, 1.0f, 2.0f, smoke, a, b, nullptr, nullptr,
                           nullptr, 0.75, 1.5);
        return burst.countChildren();
    };
    EXPECT_EQ(count(0x80804000u, 0xFFFFC000u, 0x80FFFF00u), 30);
    EXPECT_EQ(count(0, 0xFFFFC000u, 0), 10);
    config.detailLevel = 0;
    EXPECT_EQ(count(0x80804000u, 0xFFFFC000u, 0x80FFFF00u), 20) << "no smoke at detail 0";
    config.detailLevel = 1;
    // A given layer takes its particles; the emitter ends when it holds nothing.
    QovBase elsewhere, container;
    auto* burst = new BurstEmitter(4, 0, 0, 0, 10.0f, 100.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0x80804000u, 0xFFFFC000u, 0,
                                   &elsewhere, nullptr, nullptr, 0.5, 0.5);
    EXPECT_EQ(elsewhere.countChildren(), 4);
    EXPECT_EQ(burst->countChildren(), 4);
    container.addChild(burst);
    EXPECT_NEAR(lifeOf(container, 0.01), 0.5, 0.03);
    EXPECT_NEAR(lifeOf(elsewhere, 0.01), 0.5 * 1.25, 0.03) << "smoke lives 1.25 times as long";
}

TEST_F(ExplosionEffectsTest, FragmentsTrailPuffsAndEndAfterTheirFlight) {
    QovBase container;
    auto* burst = BurstEmitter::BurstEmitterFragments(nullptr, 3, 0, 0, 0, 1.5707964f, 4.712389f, 100.0f, 300.0f,
                                                      0.35f, 0.75f, 0, 0, 0xFF808080u, 0xFF808080u, 0x80FFFFFFu,
                                                      0x00FFFFFFu, 1.5, 0.25);
    EXPECT_EQ(burst->countChildren(), 3);
    container.addChild(burst);
    for (int i = 0; i < 30; ++i) container.tick(0.0, 0.01);
    EXPECT_EQ(burst->countChildren(), 3 + 3 * 2) << "one puff per coloured pair, no smoke pair";
    EXPECT_LT(lifeOf(container, 0.01), 3.0);
}

TEST_F(ExplosionEffectsTest, DebrisKindsPickTheirSpritesAndLiveAroundTheirTime) {
    const struct {
        int32_t kind;
        float u;
        int32_t piece;
    } kinds[] = {{0, 0.9f, 0}, {6, 0.1f, 6}, {7, 0.0f, 0}, {7, 0.99f, 2}, {8, 0.4f, 3}, {8, 0.6f, 4}, {9, 0.99f, 5}};
    for (const auto& k : kinds) EXPECT_EQ(DebrisEmitterByKind::pieceKind(k.kind, k.u), k.piece) << k.kind;
    EXPECT_EQ(DebrisEmitterByKind::skinOfKind(10), nullptr);
    seedSharedRandom(9);
    DebrisEmitterByKind falling(5, 5, 0, 0, 0, 1.5707964f, 3.1415927f, 50.0f, 150.0f, 0.5f, 1.0f, 1, 2.0, 0.0);
    ASSERT_EQ(falling.countChildren(), 5);
    for (BasicLink* c = falling.firstChild; c; c = c->next) {
        auto* p = dynamic_cast<GravityParticle*>(c);
        ASSERT_NE(p, nullptr) << "the flag makes them fall";
        EXPECT_GE(p->lifetime, 1.5);
        EXPECT_LE(p->lifetime, 2.5);
        EXPECT_GE(p->scale.x, 0.5f);
        EXPECT_LE(p->scale.x, 1.0f);
    }
    DebrisEmitterByKind drifting(7, 2, 0, 0, 0, 0.0f, 1.0f, 100.0f, 100.0f, 1.0f, 1.0f, 0, 1.0, 0.25);
    auto* piece = dynamic_cast<TravelParticle*>(drifting.firstChild);
    ASSERT_NE(piece, nullptr);
    EXPECT_DOUBLE_EQ(piece->age, 0.25) << "started part-way through its flight";
    DebrisEmitterBubbles bubbles(50, 0, 0, 0, 10.0f, 100.0f, 0.0f, 6.2831855f, 4.0f, 6.0f, 0xFFFFFFFFu, 0.5, 2.0);
    EXPECT_EQ(bubbles.countChildren(), 50);
}

TEST_F(ExplosionEffectsTest, ExhaustStreamsBackFromItsPointAndRenewsItsParticles) {
    ExhaustEmitter exhaust(20);
    exhaust.position = V3(100.0f, 50.0f, 0.0f);
    exhaust.direction = 3.1415927f;
    exhaust.spreadWidth = 16.0f;
    exhaust.speed = 256.0f;
    exhaust.colour = 0xFFFF4000u;
    for (int i = 0; i < 100; ++i) exhaust.tick(0.0, 0.01);
    EXPECT_EQ(exhaust.countChildren(), 20);
    for (BasicLink* c = exhaust.firstChild; c; c = c->next) {
        auto* p = static_cast<Renderable*>(c);
        EXPECT_LE(p->position.x, 100.0f);
        EXPECT_GE(p->position.x, 100.0f - 256.0f * float(ExhaustEmitter::kParticleLife) - 0.01f);
        EXPECT_NEAR(p->position.y, 50.0f, 8.01f);
        EXPECT_EQ(p->color & 0x00FFFFFFu, 0x00FF4000u);
    }
}

} // namespace
