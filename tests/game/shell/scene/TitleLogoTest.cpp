// The title logo: its parts fade with it, the twirl grows in the second after the fade-in and
// leans back against the line of sight, and nothing is drawn during the delay.
#include <gtest/gtest.h>

#include <cmath>

#include "FrontSceneFixture.h"
#include "camera/Camera.h"
#include "scene/TitleLogo.h"

namespace {

class TitleLogoTest : public FrontSceneFixture {
protected:
    void SetUp() override {
        FrontSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        spriteTexture(u"logo", 1);
        spriteTexture(u"logoTwirl", 1);
    }
    // Ticks the logo as the screen would, with the screen as the current context.
    void tickLogo(TitleLogo& logo, double time, double dt) {
        QovBase* previous = engine->pCurrentContext;
        engine->pCurrentContext = screen;
        logo.tick(time, dt);
        engine->pCurrentContext = previous;
    }
    int drawsOf(TitleLogo& logo) {
        plat::GraphicsRecorder::get().commands.clear();
        logo.render();
        int draws = 0;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive) ++draws;
        return draws;
    }
};

} // namespace

TEST_F(TitleLogoTest, WithAOneSecondFadeInTheTwirlGrowsFromAgeOneToThreeTimesItsSizeAtAgeTwo) {
    TitleLogo logo;
    logo.fadeIn = 1.0;
    logo.fadeOut = 1.0;
    logo.duration = 10.0;
    struct Step {
        double at;      // age after the tick
        float scale;    // of both twirls
        uint32_t alpha; // of every part
    } steps[] = {{0.5, 0.0f, 128}, {1.0, 0.0f, 255}, {1.5, 1.5f, 255}, {2.0, 3.0f, 255}, {3.0, 3.0f, 255}};
    double age = 0.0;
    for (const Step& s : steps) {
        tickLogo(logo, s.at, s.at - age);
        age = s.at;
        EXPECT_DOUBLE_EQ(logo.age, s.at);
        EXPECT_NEAR(logo.twirl.scale.x, s.scale, 1e-5f) << s.at;
        EXPECT_NEAR(logo.twirl.scale.y, s.scale, 1e-5f) << s.at;
        EXPECT_EQ(logo.shadowTwirl.scale.x, logo.twirl.scale.x);
        EXPECT_EQ(logo.shadowTwirl.rotation.z, logo.twirl.rotation.z);
        EXPECT_FLOAT_EQ(logo.twirl.rotation.z, float(-0.25 * s.at));
        for (Renderable* part : {&logo.logo, &logo.shadowTwirl, &logo.twirl})
            EXPECT_NEAR(double(part->color >> 24), double(s.alpha), 1.0) << s.at;
        // The shadow is black, the twirl white and 10 units higher.
        EXPECT_EQ(logo.shadowTwirl.color & 0xffffffu, 0u);
        EXPECT_EQ(logo.twirl.color & 0xffffffu, 0xffffffu);
        EXPECT_FLOAT_EQ(logo.twirl.position.y - logo.shadowTwirl.position.y, 10.0f);
    }
}

TEST_F(TitleLogoTest, TheTwirlLeansBackByThreeTenthsOfPiAgainstTheLineOfSight) {
    struct Case {
        float logoY;
        float lean;
    } cases[] = {{0.0f, 0.3f * 3.14159265f}, {400.0f, 0.3f * 3.14159265f - 0.78539816f}};
    for (const Case& c : cases) {
        TitleLogo logo;
        logo.setPosition(0.0f, c.logoY, 0.0f);
        tickLogo(logo, 0.0, 0.01);
        EXPECT_NEAR(logo.twirl.rotation.x, c.lean, 1e-5f) << c.logoY;
        EXPECT_EQ(logo.shadowTwirl.rotation.x, logo.twirl.rotation.x);
    }
}

TEST_F(TitleLogoTest, NothingIsDrawnDuringTheDelayAndThePartsMoveWithTheLogo) {
    TitleLogo logo;
    logo.delay = 0.5;
    logo.fadeIn = 0.25;
    tickLogo(logo, 0.0, 0.25);
    EXPECT_EQ(drawsOf(logo), 0);
    tickLogo(logo, 0.5, 0.25);
    tickLogo(logo, 1.0, 0.5);
    EXPECT_EQ(logo.color >> 24, 255u);
    EXPECT_EQ(drawsOf(logo), 3);

    // The parts take the logo's world transform as their parent's.
    logo.setPosition(100.0f, 50.0f, 0.0f);
    EXPECT_FLOAT_EQ(logo.logo.xform.m[3][0], 100.0f);
    EXPECT_FLOAT_EQ(logo.logo.xform.m[3][1], 50.0f);
}

TEST_F(TitleLogoTest, WithoutFadesTheAlphaStaysFullAndTheTwirlGrowsOverTheFirstSecond) {
    TitleLogo logo;
    tickLogo(logo, 0.25, 0.25);
    EXPECT_EQ(logo.logo.color >> 24, 255u);
    EXPECT_FLOAT_EQ(logo.twirl.scale.x, 0.75f);
    tickLogo(logo, 2.0, 1.75);
    EXPECT_FLOAT_EQ(logo.twirl.scale.x, 3.0f);
    EXPECT_FALSE(logo.bDeleted);
}
