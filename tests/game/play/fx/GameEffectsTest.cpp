// The game's local effects with a fixed seed of the shared local generator: how long each
// lives and that it then leaves its container, the order in which it draws its numbers, and
// the scenery display objects (artifacts, sun, the swaying scenery layers).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "fx/ArtifactDisplay.h"
#include "fx/StormForegroundLayer.h"
#include "fx/SunSprite.h"
#include "fx/WaterCausticsLayer.h"
#include "fx/particles/AirBubble.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "fx/particles/DebrisEmitterVent.h"
#include "fx/particles/Feather.h"
#include "fx/particles/FlamePuff.h"
#include "fx/particles/GravityParticle.h"
#include "fx/particles/TravelParticle.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/WobbleSprite.h"

namespace {

float draw() { return float(nextSharedRandom() >> 16) / 65536.0f; }

class GameEffectsTest : public SceneryFixture {
protected:
    // Ticks the container's children in steps of dt until it is empty; the time it took.
    static double lifeOf(QovBase& container, double dt, double limit = 10.0) {
        double t = 0.0;
        while (container.firstChild && t < limit) {
            container.tick(0.0, dt);
            t += dt;
        }
        return t;
    }
};

TEST_F(GameEffectsTest, EachParticleLeavesItsContainerWhenItsLifeIsOver) {
    const double dt = 0.01;
    const struct {
        const char* name;
        std::function<QovBase*()> make;
        double life;
    } rows[] = {
        {"TravelParticle", [] { return new TravelParticle(nullptr, 0, 0, 0, 0.0f, 50.0f, 1.0f, 0xFFFFFFFFu, 0.5); },
         0.5},
        {"GravityParticle", [] { return new GravityParticle(nullptr, 0, 0, 0, 1.0f, 100.0f, 1.0f, 0.8, 0.0); }, 0.8},
        {"GravityParticle offset",
         [] { return new GravityParticle(nullptr, 0, 0, 0, 1.0f, 100.0f, 1.0f, 0.8, 0.3); }, 0.5},
        {"AirBubble rate 2", [] { return new AirBubble(0, 0, 0, 100.0f, 1.5f, 0.5f, 0xFFFFFFFFu, 2.0); }, 0.5},
        {"Feather style 3", [] { return new Feather(3, 0, 0, 0, 0.0f, 60.0f); }, 1.0},
        {"Feather style 0", [] { return new Feather(0, 0, 0, 0, 0.0f, 60.0f); }, 0.5},
        {"FlamePuff 0.7", [] { return new FlamePuff(0, 0, 0, 10.0f, 10.0f, 0.0f, 0.0f, 1.0, 1.0, 0.7, 0.7); }, 0.7},
        {"DebrisEmitterVent rate 4",
         [] { return new DebrisEmitterVent(5, 0, 0, 0, 10.0f, 20.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 4.0); }, 0.25},
    };
    for (const auto& row : rows) {
        seedSharedRandom(5);
        QovBase container;
        container.addChild(row.make());
        // Emitters end one frame after their last particle.
        EXPECT_NEAR(lifeOf(container, dt), row.life, 3.5 * dt) << row.name;
        EXPECT_EQ(container.firstChild, nullptr) << row.name;
    }
}

TEST_F(GameEffectsTest, TravelParticleEasesOutAndFades) {
    TravelParticle p(nullptr, 10.0f, 20.0f, 0.0f, 0.0f, 100.0f, 1.0f, 0x80FFFFFFu, 1.0);
    p.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(p.position.x, 10.0f + 75.0f) << "three quarters of the way at half time";
    EXPECT_FLOAT_EQ(p.position.y, 20.0f);
    EXPECT_EQ(p.color >> 24, 0x40u);
}

TEST_F(GameEffectsTest, FlamePuffDrawsSpeedDirectionSizeAndLifeInThatOrder) {
    seedSharedRandom(321);
    const float u1 = draw(), u2 = draw(), u3 = draw(), u4 = draw();
    seedSharedRandom(321);
    FlamePuff puff(0, 0, 0, 10.0f, 50.0f, 1.0f, 0.5f, 0.5, 1.5, 1.0, 3.0);
    EXPECT_FLOAT_EQ(puff.distance, 10.0f + 40.0f * u1);
    EXPECT_NEAR(std::atan2(puff.direction.y, puff.direction.x), 1.0f + 0.25f * (2 * u2 - 1), 1e-5);
    EXPECT_FLOAT_EQ(puff.scale.x, float(0.5 + double(u3)));
    EXPECT_NEAR(puff.life, 1.0 + 2.0 * double(u4), 1e-6);
    const uint32_t after = nextSharedRandom();
    seedSharedRandom(321);
    for (int i = 0; i < 4; ++i) nextSharedRandom();
    EXPECT_EQ(after, nextSharedRandom()) << "exactly four draws";
}

TEST_F(GameEffectsTest, DebrisParticlesTakeSpeedSizeAndLifeFromTheSquareOfOneDraw) {
    seedSharedRandom(77);
    const float r = draw();
    const float t = r * r;
    seedSharedRandom(77);
    DebrisEmitterParticles emitter(nullptr, 1, 0, 0, 0, 0.0f, 0.0f, 100.0f, 300.0f, 1.0f, 3.0f, 2.0);
    auto* p = static_cast<TravelParticle*>(emitter.firstChild);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->distance, 100.0f + 200.0f * t);
    EXPECT_FLOAT_EQ(p->scale.x, 1.0f + 2.0f * t);
    EXPECT_NEAR(p->life, 2.0 * (1.0 - double(t) / 2), 1e-6);

    // The emitter leaves its container once its particle's life is over.
    seedSharedRandom(77);
    QovBase container;
    container.addChild(new DebrisEmitterParticles(nullptr, 1, 0, 0, 0, 0.0f, 0.0f, 100.0f, 300.0f, 1.0f, 3.0f, 2.0));
    EXPECT_NEAR(lifeOf(container, 0.01), 2.0 * (1.0 - double(t) / 2), 0.035);
}

TEST_F(GameEffectsTest, FeatherStylesSetSizeTintAndRate) {
    Feather big(0, 0, 0, 0, 0.0f, 60.0f), plain(3, 0, 0, 0, 0.0f, 60.0f), tinted(6, 0, 0, 0, 0.0f, 60.0f);
    EXPECT_FLOAT_EQ(big.scale.x, 2.0f);
    EXPECT_DOUBLE_EQ(big.life, 0.5);
    EXPECT_FLOAT_EQ(plain.scale.x, 1.0f);
    EXPECT_EQ(plain.baseColour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(tinted.scale.x, 0.5f);
    EXPECT_EQ(tinted.baseColour, 0xFFFFDB6Au);
    EXPECT_NE(plain.pSkin, nullptr) << "a skin of the feather sheet";
}

TEST_F(GameEffectsTest, ArtifactsFadeInAndHoverAndOnlyFourKindsExist) {
    for (int32_t kind = 0; kind < ArtifactDisplay::kKinds; ++kind) {
        ArtifactDisplay artifact(kind);
        EXPECT_NE(artifact.pSkin, nullptr) << kind;
        EXPECT_EQ(artifact.color >> 24, 0u);
        artifact.tick(0.0, 0.5);
        EXPECT_EQ(artifact.color >> 24, 127u);
        artifact.tick(0.0, 1.0);
        EXPECT_EQ(artifact.color >> 24, 255u);
        EXPECT_LE(std::fabs(artifact.position.y), ArtifactDisplay::kHoverHeight);
    }
    EXPECT_FALSE(assertionOf([] { ArtifactDisplay bad(4); }).empty());
}

TEST_F(GameEffectsTest, SunKeepsItsCoronaOnItself) {
    SunSprite sun(10.0f, 20.0f, 0.0f, 2.0f, 0xFFFFFF00u, static_cast<Quad*>(resources.find(true, u"godcorona2:0")),
                  3.0f, 0x80FF8000u);
    ASSERT_NE(sun.corona, nullptr);
    EXPECT_FLOAT_EQ(sun.scale.x, 2.0f);
    EXPECT_EQ(sun.corona->color, 0x80FF8000u);
    sun.setPosition(50.0f, 60.0f, 0.0f);
    sun.tick(0.0, 0.1);
    EXPECT_FLOAT_EQ(sun.corona->position.x, 50.0f);
    EXPECT_FLOAT_EQ(sun.corona->position.y, 60.0f);
    const size_t before = drawCalls();
    sun.render();
    EXPECT_EQ(drawCalls() - before, 2u) << "corona, then the sun";
}

TEST_F(GameEffectsTest, SceneryLayersSwayWithoutLeavingTheScreen) {
    WaterCausticsLayer water(800, 480);
    StormForegroundLayer storm(800, 480);
    EXPECT_EQ(water.color, 0xFFFFFFFFu);
    EXPECT_EQ(storm.color, 0x10FFFFFFu);
    ASSERT_NE(water.mesh, nullptr);
    const Vertex before = water.mesh->at(0, 0);
    water.tick(0.0, 0.5);
    const Vertex after = water.mesh->at(0, 0);
    EXPECT_TRUE(before.x != after.x || before.y != after.y) << "the grid moves";
    // The overscan covers the sway: the corner stays outside the screen.
    EXPECT_LE(after.x - water.mesh->origin.x, -400.0f);
}

} // namespace
