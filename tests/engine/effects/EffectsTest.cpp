// The local effects: the burst rule against hand-computed draws of the shared generator,
// sprite choices, the particles' motion and timing, and containers that end themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "base/SharedRandom.h"
#include "camera/EasingCamera.h"
#include "effects/DebrisEmitter.h"
#include "effects/EffectRandom.h"
#include "effects/EmitterParticle.h"
#include "effects/FlickerSprite.h"
#include "effects/Glint.h"
#include "effects/SparkBurst.h"
#include "effects/SparkParticle.h"
#include "effects/TimedSprite.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The shared generator written out again: state * 214013 + 2531011, the upper 16 bits.
struct HandLcg {
    uint32_t state;
    float next() {
        state = state * 214013u + 2531011u;
        return float(state >> 16) / 65536.0f;
    }
};

class EffectsTest : public RenderFixture {
protected:
    EffectsTest() {
        for (const char16_t* name : {u"glint:0", u"flareBig:0", u"spark:0", u"spark:1"}) {
            auto* quad = new Quad();
            quad->setSize(10.0f, 4.0f);
            owned_.push_back(quad);
            resources.addResource(quad, name);
        }
        for (const char16_t* name : {u"explosion", u"smoke", u"flareSmall"}) {
            auto* sheet = new Texture(64, 16, 0);
            sheet->skins.clear();
            for (int i = 0; i < 4; ++i) sheet->skins.push_back(std::make_unique<Quad>());
            owned_.push_back(sheet);
            resources.addResource(sheet, name);
        }
    }
    ~EffectsTest() override {
        for (QovBase* o : owned_) o->destroy();
    }
    Skin* skin(const char16_t* name) { return static_cast<Skin*>(resources.lookup(name)); }
    Texture* sheet(const char16_t* name) { return static_cast<Texture*>(resources.lookup(name)); }
    template <class T> static std::vector<T*> childrenOf(QovBase& parent) {
        std::vector<T*> out;
        for (BasicLink* l = parent.firstChild; l; l = l->next) out.push_back(static_cast<T*>(l));
        return out;
    }

    ResourceManager resources{[](const std::string&, const std::u16string&) {}};

private:
    std::vector<QovBase*> owned_;
};

TEST_F(EffectsTest, ABurstsAnglesAndSpeedsFollowTheDrawsInOrder) {
    seedSharedRandom(12345);
    DebrisEmitter emitter(3, 10, 20, 5, 50, 100, 0.5f, 1.0f, 1, 2, 0xFF808080u, sheet(u"explosion"), 0.5, 1.5);
    HandLcg lcg{12345};
    const std::vector<EmitterParticle*> particles = childrenOf<EmitterParticle>(emitter);
    ASSERT_EQ(particles.size(), 3u);
    for (EmitterParticle* p : particles) {
        const float u1 = lcg.next(), u2 = lcg.next(), rate = lcg.next(), scale = lcg.next(), roll = lcg.next();
        const float angle = 0.5f + 0.5f * (2 * u1 - 1);
        const float speed = (50 + u2 * 50) * std::cos(kPi / 2 * (2 * u1 - 1));
        EXPECT_NEAR(p->end.x, 10 + speed * std::cos(angle), 1e-3f);
        EXPECT_NEAR(p->end.y, 20 + speed * std::sin(angle), 1e-3f);
        EXPECT_EQ(p->end.z, 5.0f);
        EXPECT_NEAR(p->rate, 0.5 + double(rate), 1e-6);
        EXPECT_FLOAT_EQ(p->scale.x, 1 + scale);
        EXPECT_FLOAT_EQ(p->rotation.z, roll * 2 * kPi);
        EXPECT_TRUE(p->bSkipVisibility);
        EXPECT_EQ(p->color, 0xFF808080u);
    }

    // A full circle gives every particle its whole random speed; a cone of 0 throws along
    // the angle, slowed by the cosine of where u1 fell.
    seedSharedRandom(7);
    auto* circle = DebrisEmitter::DebrisEmitterSingle(2, 0, 0, 0, 10, 20, 0, 2 * kPi, 0xFFFFFFFFu, 1.0);
    lcg = HandLcg{7};
    for (Glint* g : childrenOf<Glint>(*circle)) {
        const float u1 = lcg.next(), u2 = lcg.next();
        lcg.next(); // the spin
        const float angle = kPi * (2 * u1 - 1);
        EXPECT_NEAR(g->end.x, (10 + u2 * 10) * std::cos(angle), 1e-3f);
        EXPECT_NEAR(g->end.y, (10 + u2 * 10) * std::sin(angle), 1e-3f);
        EXPECT_EQ(g->pSkin, skin(u"glint:0"));
    }
    circle->destroy();
}

TEST_F(EffectsTest, EmittersAndTheirParticlesEndThemselves) {
    seedSharedRandom(1);
    DebrisEmitter* smoke = DebrisEmitter::spawnSmoke(2, 0, 0, 0, 10, 10, 0, 0, 1, 1, 0xFFFFFFFFu, 0.5, 0.5);
    auto particles = childrenOf<EmitterParticle>(*smoke);
    EXPECT_EQ(particles[0]->sheet, sheet(u"smoke"));
    // Rate 0.5: two seconds of life, the last frame at the end, then gone.
    for (int i = 0; i < 4; ++i) smoke->tick(0.0, 0.5);
    EXPECT_EQ(smoke->countChildren(), 2);
    EXPECT_EQ(particles[0]->pSkin, sheet(u"smoke")->skins[3].get());
    EXPECT_FLOAT_EQ(particles[0]->position.x, particles[0]->end.x);
    EXPECT_FALSE(smoke->bDeleted);
    smoke->tick(0.0, 0.5);
    EXPECT_EQ(smoke->countChildren(), 0);
    EXPECT_TRUE(smoke->bDeleted);
    smoke->destroy();

    DebrisEmitter* empty = DebrisEmitter::spawnExplosion(0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1);
    empty->tick(0.0, 0.1);
    EXPECT_TRUE(empty->bDeleted);
    empty->destroy();
    resources.forgetResourcesUnder(skin(u"glint:0"));
    EXPECT_FATAL(Glint(0, 0, 0, 1, 0, 0, 1.0), u"Could not find resource 'glint:0'.");
}

TEST_F(EffectsTest, SparkBurstsPickTheirSpritesAndFadeTheFlare) {
    seedSharedRandom(3);
    SparkBurst white(4, 0, 0, 0, 50, 60, 0, 1, 0, 2.0f, 2.0);
    EXPECT_EQ(white.color, 0xFFFF4000u);
    EXPECT_EQ(white.pSkin, skin(u"flareBig:0"));
    EXPECT_EQ(white.sparksLeft(), 4);
    EXPECT_EQ(white.sparkDrawn().pSkin, skin(u"spark:1"));
    EXPECT_EQ(white.sparkDrawn().color, 0xFFFFFFFFu);
    SparkBurst green(1, 0, 0, 0, 50, 60, 0, 1, 0xFF00FF00u, 2.0f, 2.0);
    EXPECT_EQ(green.color, 0xFF00FF00u);
    EXPECT_EQ(green.sparkDrawn().pSkin, skin(u"spark:0"));
    EXPECT_EQ(green.sparkDrawn().color, 0xFF00FF00u);

    // The sparks are drawn before the flare.
    recorder().commands.clear();
    white.render();
    std::vector<uint32_t> factors;
    uint32_t factor = 0;
    for (const plat::GfxCommand& c : recorder().commands) {
        if (c.kind == plat::GfxCommand::Kind::SetRenderState && c.a == plat::D3DRS_TEXTUREFACTOR) factor = c.b;
        if (c.kind == plat::GfxCommand::Kind::DrawPrimitive) factors.push_back(factor);
    }
    ASSERT_EQ(factors.size(), 5u);
    EXPECT_EQ(factors.front(), 0xFFFFFFFFu);
    EXPECT_EQ(factors.back(), 0xFFFF4000u);

    // The flare shrinks to nothing in a quarter second; the burst ends with its last spark.
    white.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(white.scale.x, 1.0f);
    white.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(white.scale.x, 0.0f);
    EXPECT_FALSE(white.bDeleted);
    for (int i = 0; i < 10 && !white.bDeleted; ++i) white.tick(0.0, 0.125);
    EXPECT_TRUE(white.bDeleted);
    EXPECT_EQ(white.sparksLeft(), 0);
}

TEST_F(EffectsTest, SparkStreaksGrowShrinkAndEnd) {
    SparkParticle spark(skin(u"spark:0"), 5, 0, 0, 100, 0, 0xFFFFFFFFu, 1.0);
    spark.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(spark.position.x, 5 + 75);
    EXPECT_FLOAT_EQ(spark.scale.x, (75.0f - 54.6875f) / 10.0f);
    EXPECT_FLOAT_EQ(spark.scale.y, (75.0f - 54.6875f) / 20.0f);
    EXPECT_FALSE(spark.bDeleted);
    spark.tick(0.0, 0.5); // the tail has passed the head
    EXPECT_TRUE(spark.bDeleted);
}

// A burst draws its sparks as sparks made one by one from the same draws would be drawn: the
// same calls with the same transforms and vertices, before the first tick and at every tick
// until the last has ended, over full and narrow cones (whose edges slow the sparks to about
// nothing).
TEST_F(EffectsTest, ABurstDrawsItsSparksAsSparksOfTheirOwn) {
    struct Cone {
        float angle, spread, speedMin, speedMax;
        double rate;
    };
    const Cone cones[] = {{0.0f, 2 * kPi, 50.0f, 100.0f, 2.0}, {1.0f, kPi, 0.0f, 400.0f, 1.0}};
    // What the device was told, byte for byte.
    const auto recorded = [] {
        std::vector<uint8_t> bytes;
        const auto add = [&](const void* data, size_t size) {
            const auto* b = static_cast<const uint8_t*>(data);
            bytes.insert(bytes.end(), b, b + size);
        };
        for (const plat::GfxCommand& c : recorder().commands) {
            add(&c.kind, sizeof c.kind);
            add(&c.a, sizeof c.a);
            add(&c.b, sizeof c.b);
            add(&c.c, sizeof c.c);
            add(&c.handle, sizeof c.handle);
            add(c.matrix, sizeof c.matrix);
            if (!c.vertices.empty()) add(c.vertices.data(), c.vertices.size() * sizeof c.vertices[0]);
        }
        recorder().commands.clear();
        return bytes;
    };
    for (const Cone& cone : cones) {
        seedSharedRandom(11);
        SparkBurst burst(9, 3.0f, -2.0f, 0.5f, cone.speedMin, cone.speedMax, cone.angle, cone.spread, 0xFF20C0FFu,
                         1.0f, cone.rate);
        seedSharedRandom(11);
        std::vector<std::unique_ptr<SparkParticle>> own;
        for (int i = 0; i < 9; ++i) {
            const BurstParticle p = drawBurstParticle(cone.angle, cone.spread, cone.speedMin, cone.speedMax);
            own.push_back(std::make_unique<SparkParticle>(skin(u"spark:0"), 3.0f, -2.0f, 0.5f, p.speed, p.angle,
                                                          0xFF20C0FFu, cone.rate));
        }
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            int32_t left = 0;
            recorder().commands.clear();
            for (const auto& spark : own)
                if (!spark->bDeleted) {
                    spark->render();
                    ++left;
                }
            burst.Renderable::render();
            const std::vector<uint8_t> expected = recorded();
            burst.render();
            ASSERT_EQ(recorded(), expected);
            ASSERT_EQ(burst.sparksLeft(), left);
            if (left == 0) break;
            burst.tick(0.0, 0.05);
            for (const auto& spark : own)
                if (!spark->bDeleted) spark->tick(0.0, 0.05);
        }
        EXPECT_EQ(burst.sparksLeft(), 0);
    }
}

// A burst finds its skins once and keeps them while the installed registry stays; a newer
// registry (another game's data) is asked again, and so is the older one once it is back.
TEST_F(EffectsTest, SparkBurstsFindTheirSkinsAgainInANewerRegistry) {
    SparkBurst first(1, 0, 0, 0, 50, 60, 0, 1, 0, 2.0f, 2.0);
    EXPECT_EQ(first.pSkin, skin(u"flareBig:0"));
    {
        ResourceManager newer{[](const std::string&, const std::u16string&) {}};
        Quad flare, spark;
        newer.addResource(&flare, u"flareBig:0");
        newer.addResource(&spark, u"spark:1");
        SparkBurst second(1, 0, 0, 0, 50, 60, 0, 1, 0, 2.0f, 2.0);
        EXPECT_EQ(second.pSkin, &flare);
        EXPECT_EQ(second.sparkDrawn().pSkin, &spark);
        newer.forgetResourcesUnder(&flare);
        newer.forgetResourcesUnder(&spark);
    }
    SparkBurst third(1, 0, 0, 0, 50, 60, 0, 1, 0, 2.0f, 2.0);
    EXPECT_EQ(third.pSkin, skin(u"flareBig:0"));
    EXPECT_EQ(third.sparkDrawn().pSkin, skin(u"spark:1"));
}

// A spark's own transform gives what the general one gives, over turns, streak lengths and
// skin origins; a turn about another axis takes the general path.
TEST_F(EffectsTest, SparkTransformsMatchTheGeneralTransform) {
    Skin* sparkSkin = skin(u"spark:0");
    const V3 savedOrigin = sparkSkin->origin;
    const float angles[] = {0.0f, -0.0f, 0.3f, 1.5707964f, 3.0f, -2.2f, 6.2831853f};
    const V3 origins[] = {V3(0, 0, 0), V3(5, 2, 0), V3(-3.5f, 1.25f, 0.5f)};
    for (const V3& origin : origins)
        for (float angle : angles) {
            sparkSkin->origin = origin;
            SparkParticle spark(sparkSkin, 7.5f, -3.0f, 0.25f, 300.0f, angle, 0xFFFFFFFFu, 1.5);
            for (int step = 0; step < 4 && !spark.bDeleted; ++step) {
                spark.tick(0.0, 0.09);
                const Matrix4 own = spark.xform;
                spark.Renderable::calcXform();
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        EXPECT_EQ(own.m[i][j], spark.xform.m[i][j])
                            << "angle " << angle << " origin " << origin.x << " step " << step << " at " << i << j;
            }
            spark.rotation.x = 0.5f;
            spark.calcXform();
            const Matrix4 general = spark.xform;
            spark.Renderable::calcXform();
            EXPECT_EQ(0, std::memcmp(&general, &spark.xform, sizeof general));
        }
    sparkSkin->origin = savedOrigin;
}

TEST_F(EffectsTest, FlaresOfTwoSizesAndTheirFlicker) {
    seedSharedRandom(9);
    FlickerSprite* small = FlickerSprite::FlickerSpriteFlare(1, 2, 3, 0xFFFFFFFFu, 2.0f, 2.0);
    EXPECT_EQ(small->pSkin, sheet(u"flareSmall")->skins[0].get());
    EXPECT_EQ(small->startIntensity, 2.0f);
    FlickerSprite* big = FlickerSprite::FlickerSpriteFlare(1, 2, 3, 0xFFFFFFFFu, 2.5f, 2.0);
    EXPECT_EQ(big->pSkin, skin(u"flareBig:0"));
    EXPECT_EQ(big->startIntensity, 1.25f);
    EXPECT_EQ(big->position.z, 3.0f);

    HandLcg lcg{9};
    small->tick(0.0, 0.25);
    EXPECT_FLOAT_EQ(small->scale.x, 2.0f * 0.5f * (0.75f + 0.5f * lcg.next()));
    small->tick(0.0, 0.25);
    EXPECT_FALSE(small->bDeleted);
    small->tick(0.0, 0.05);
    EXPECT_TRUE(small->bDeleted);
    small->destroy();
    big->destroy();
}

TEST_F(EffectsTest, TimedSpritesWaitFadeAndEnd) {
    TimedSprite sprite;
    sprite.pSkin = skin(u"glint:0");
    sprite.bSkipVisibility = true;
    sprite.delay = 0.25;
    sprite.duration = 2.0;
    sprite.fadeIn = 0.5;
    sprite.fadeOut = 0.5;
    recorder().commands.clear();
    sprite.render();
    EXPECT_TRUE(recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).empty());
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 12 && !sprite.bDeleted; ++i) {
        sprite.tick(0.0, 0.25);
        alphas.push_back(sprite.color >> 24);
    }
    // The delay ends in the first tick, which already shows; 255 at 0.5 s, fading from 1.5 s,
    // deleted in the tick after elapsed reaches 2.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{128, 255, 255, 255, 255, 255, 128, 0, 0}));
    EXPECT_TRUE(sprite.bDeleted);
}

TEST_F(EffectsTest, EasingCameraMovesRunToOne) {
    EasingCamera move(10, 20, -400);
    EXPECT_EQ(move.curveType, 6);
    EXPECT_EQ(move.target.x, 10.0f);
    EXPECT_EQ(move.target.y, 20.0f);
    move.duration = 2.0;
    move.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(move.progress, 0.25f);
    move.tick(0.0, 5.0);
    EXPECT_FLOAT_EQ(move.progress, 1.0f);
    move.tick(0.0, 5.0);
    EXPECT_EQ(move.elapsed, 5.5);
}

} // namespace
