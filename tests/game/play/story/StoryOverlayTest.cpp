// The story overlay base on stand-in resources: the cue rule (one frame per cue, however long
// the frame), the narrator block, speech bubbles kept inside the view, camera moves, the
// galaxy backdrop's glints and the burger's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "base/SharedRandom.h"
#include "camera/BlendingCamera.h"
#include "camera/EasingCamera.h"
#include "fx/GlyphSprite.h"
#include "fx/SpeechBubble.h"
#include "fx/TextBlock.h"
#include "story/GalaxyBackdrop.h"
#include "story/GalaxyGlint.h"
#include "story/SpaceBurger.h"
#include "story/StoryOverlay.h"

namespace {

class StoryOverlayTest : public SceneryFixture {
protected:
    StoryOverlayTest() {
        resources.addResource(sprite(1024.0f, 1024.0f), u"galaxy:0");
        fontLarge = asciiFont(20);
        resources.addResource(fontLarge, u"fontLarge");
        writeText("speechBeep.ogg", "not played");
        beep = std::make_unique<Sound>(0, 1, u"speechBeep.ogg");
        resources.addResource(beep.get(), u"speechBeep");
        beep2 = std::make_unique<Sound>(0, 1, u"speechBeep.ogg");
        resources.addResource(beep2.get(), u"speechBeep2");
        burger = sheetOf(u"spaceBurger");
        resources.addResource(burger, u"spaceBurger");
    }

    FontQuad* fontLarge = nullptr;
    Texture* burger = nullptr;
    std::unique_ptr<Sound> beep;
    std::unique_ptr<Sound> beep2;
};

// A script of cues: each fired cue is written down with the time of its frame.
class CueScript : public StoryOverlay {
public:
    void tickContents(double time, double dt) override {
        for (double at : {0.0, 2.0, 8.5, 9.5})
            if (cue(time, dt, at)) fired.push_back(at);
        StoryOverlay::tickContents(time, dt);
    }
    std::vector<double> fired;
};

TEST_F(StoryOverlayTest, ACueFiresInExactlyOneFrameHoweverLongTheFrame) {
    struct Case {
        double at, frameStart, frameEnd;
        bool fires;
    } cases[] = {
        {9.5, 9.45, 9.55, true}, {9.5, 9.4, 9.5, true},  {9.5, 9.5, 9.6, false}, {9.5, 9.35, 9.45, false},
        {9.5, 8.4, 9.6, true},   {0.0, 0.0, 0.05, true}, {0.0, 0.05, 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at) + " in " + std::to_string(c.frameStart) + " to " + std::to_string(c.frameEnd));
        EXPECT_EQ(StoryOverlay::cue(c.frameEnd, c.frameEnd - c.frameStart, c.at), c.fires);
    }
    EXPECT_TRUE(StoryOverlay::during(1.0, 1.0, 2.0));
    EXPECT_FALSE(StoryOverlay::during(2.0, 1.0, 2.0));

    // Frames of 1/60 s from the overlay's own time 0: every cue fires once, in order.
    CueScript steady;
    screens.step = 1.0 / 60.0;
    for (int i = 0; i < 660; ++i) steady.managedTick(0.0, 0.0);
    EXPECT_EQ(steady.fired, (std::vector<double>{0.0, 2.0, 8.5, 9.5}));

    // Frames of 1.2 s: the frame (8.4, 9.6] fires both of its cues, in the script's order.
    CueScript halting;
    screens.step = 1.2;
    std::vector<size_t> firedPerFrame;
    for (int i = 0; i < 9; ++i) {
        const size_t before = halting.fired.size();
        halting.managedTick(0.0, 0.0);
        firedPerFrame.push_back(halting.fired.size() - before);
    }
    EXPECT_EQ(halting.fired, (std::vector<double>{0.0, 2.0, 8.5, 9.5}));
    EXPECT_EQ(firedPerFrame, (std::vector<size_t>{1, 1, 0, 0, 0, 0, 0, 2, 0}));
}

TEST_F(StoryOverlayTest, NarratorSpeakerAndCameraMoves) {
    StoryOverlay overlay;
    ASSERT_EQ(overlay.firstChild, overlay.scene);
    ASSERT_EQ(overlay.scene->next, overlay.textLayer);
    TextBlock* narrator = overlay.narrator;
    ASSERT_NE(narrator, nullptr);
    EXPECT_EQ(narrator->parent, overlay.textLayer);
    EXPECT_EQ(narrator->font, fontLarge);
    EXPECT_EQ(narrator->y, float(10 - 480 / 2));
    EXPECT_EQ(narrator->alignment, 0x24);
    EXPECT_TRUE(narrator->bGlyphAnimation);
    EXPECT_FLOAT_EQ(narrator->wrapWidth, 0.9f * 800.0f);
    EXPECT_FALSE(narrator->bRemoveWhenEmpty);

    overlay.showText(u"abc", 4.0);
    size_t glyphs = 0;
    for (BasicLink* c = narrator->firstChild; c; c = c->next) glyphs += dynamic_cast<GlyphSprite*>(c) ? 1 : 0;
    EXPECT_EQ(glyphs, 3u);

    // Without a speaker ship nothing is said.
    overlay.say(false, u"hello", 2.0);
    EXPECT_EQ(overlay.scene->firstChild, nullptr);
    overlay.showSpeech(nullptr, true, u"hello", 2.0);
    EXPECT_EQ(overlay.scene->firstChild, nullptr);

    // A camera move keeps the camera's depth whatever z is given.
    BlendingCamera* camera = overlay.blendingCamera();
    ASSERT_NE(camera, nullptr);
    const float depth = camera->position.z;
    overlay.moveCamera(120.0f, -40.0f, 999.0f, 3, 2.5);
    auto* move = dynamic_cast<EasingCamera*>(camera->lastChild);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->position.x, 120.0f);
    EXPECT_EQ(move->position.y, -40.0f);
    EXPECT_EQ(move->position.z, depth);
    EXPECT_EQ(move->curveType, 3);
    EXPECT_EQ(move->duration, 2.5);

    // The fortune teller speaks from 80 units left of her place at the origin, wherever the
    // camera stands, in the magenta look; mirrored, the bubble grows to the left.
    camera->setPosition(300.0f, 50.0f, depth);
    for (bool mirrored : {false, true}) {
        overlay.fortuneTellerSay(mirrored, u"hello", 3.0);
        auto* bubble = dynamic_cast<SpeechBubble*>(overlay.scene->lastChild);
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->bAlternateLook);
        EXPECT_EQ(bubble->textColour, SpeechBubble::kAlternateColour);
        EXPECT_FLOAT_EQ(bubble->position.x, -80.0f);
        EXPECT_FLOAT_EQ(bubble->position.y, 0.0f);
        EXPECT_FLOAT_EQ(bubble->scale.x, mirrored ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(bubble->width, 800.0f / 3.0f) << "the default width, a third of the screen";
        EXPECT_EQ(bubble->remaining, 3.0);
    }
    EXPECT_EQ(overlay.scene->countChildren(), 2) << "a new bubble each time";

    // The galaxy variant puts the backdrop first in the scene.
    StoryOverlay galaxy{StoryOverlay::WithGalaxy{}};
    EXPECT_NE(dynamic_cast<GalaxyBackdrop*>(galaxy.scene->firstChild), nullptr);
}

TEST_F(StoryOverlayTest, SpeechBubblesStayFiveUnitsInsideTheView) {
    struct Case {
        float bubbleX;
        bool mirrored;
        float width;
    } cases[] = {
        {320.0f, false, 75.0f},   // 320 + 266 > 395: narrowed to 395 - 320
        {0.0f, false, 266.0f},    // room enough: a third of the screen
        {-320.0f, true, 75.0f},   // mirrored, growing left: -320 - 266 < -395
        {-320.0f, false, 266.0f}, // growing right from the left edge
        {420.0f, false, -25.0f},  // outside the view: the bubble takes its own default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bubbleX) + (c.mirrored ? " mirrored" : ""));
        EXPECT_EQ(StoryOverlay::bubbleTextWidth(c.bubbleX, c.mirrored, -400.0f, 400.0f, 800), c.width);
    }
}

// A bubble's text is wrapped to the bubble's width and drawn inside it: every line lies between
// the tail's corner and the width, to the right of the corner or, mirrored, to its left, and
// above it; together the lines say the whole text.
TEST_F(StoryOverlayTest, ABubbleWrapsItsTextInsideItsWidthAboveItsTail) {
    FontQuad* font = asciiFont(10);
    const std::string said = "The quick brown fox jumps over the lazy dog and back again";
    const float tailX = 100.0f, tailY = -50.0f, width = 150.0f;
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "to the right");
        SpeechBubble bubble(0, false);
        bubble.font = font;
        bubble.position = V3(tailX, tailY, 0.0f);
        if (mirrored) bubble.scale = V3(-1.0f, 1.0f, 1.0f);
        bubble.setText(width, WString(said.begin(), said.end()), 3.0);
        drawn.clear();
        bubble.render();
        ASSERT_GE(drawn.size(), 3u) << "wrapped into lines";
        const float left = mirrored ? tailX - width : tailX, right = mirrored ? tailX : tailX + width;
        std::string joined;
        for (const DrawnText& d : drawn) {
            const float w = font->measureText(false, nullptr, 0, WString(d.text.begin(), d.text.end())).width;
            EXPECT_GE(d.x, left) << d.text;
            EXPECT_LE(d.x + w, right) << d.text;
            EXPECT_GT(d.y - float(font->fontHeight), tailY) << d.text << ": above the tail";
            EXPECT_EQ(d.colour, SpeechBubble::kColour);
            joined += (joined.empty() ? "" : " ") + d.text;
        }
        EXPECT_EQ(joined, said);
    }
}

TEST_F(StoryOverlayTest, GalaxyBackdropMakesNoGlintOnItsFirstTickThenOneEveryTenthToHalfSecond) {
    seedSharedRandom(12345);
    GalaxyBackdrop backdrop;
    ASSERT_NE(backdrop.picture, nullptr);
    const uint32_t start = sharedRandomState();
    backdrop.tick(0.05, 0.05);
    EXPECT_EQ(backdrop.firstChild, backdrop.lastChild) << "no glint on the first tick";
    EXPECT_GE(backdrop.nextGlintTime, 0.15);
    EXPECT_LT(backdrop.nextGlintTime, 0.55);

    // Replay the generator: the timer's draw, then the glint's place u1 and u2, its speed
    // and brightness, then the next timer's draw.
    seedSharedRandom(start);
    const double firstGlint = 0.05 + (0.1 + 0.4 * double(sharedRandomUnit()));
    EXPECT_DOUBLE_EQ(backdrop.nextGlintTime, firstGlint);
    const float u1 = sharedRandomUnit(), u2 = sharedRandomUnit();
    const float speed = 0.5f + 0.5f * sharedRandomUnit();
    const uint32_t alpha = 128u + ((nextSharedRandom() >> 16) & 0x7Fu);
    const double secondGlint = firstGlint + 0.06 + (0.1 + 0.4 * double(sharedRandomUnit()));
    seedSharedRandom(start);
    (void)sharedRandomUnit();

    backdrop.tick(firstGlint, 0.06);
    EXPECT_EQ(backdrop.firstChild, backdrop.lastChild) << "not before its time";
    backdrop.tick(firstGlint + 0.06, 0.06);
    auto* glint = dynamic_cast<GalaxyGlint*>(backdrop.lastChild);
    ASSERT_NE(glint, nullptr);
    EXPECT_FLOAT_EQ(glint->position.x, (6.0f * u2 - 3.0f) * 400.0f);
    EXPECT_FLOAT_EQ(glint->position.y, (6.0f * u1 - 3.0f) * 240.0f);
    EXPECT_FLOAT_EQ(glint->speed, speed);
    EXPECT_EQ(glint->color >> 24, alpha);
    EXPECT_EQ(glint->scale.x, 0.0f);
    EXPECT_DOUBLE_EQ(backdrop.nextGlintTime, secondGlint);

    // The glint swells and shrinks once, turning 5 radians, and is gone at age 1.
    glint->tick(0.0, 0.5 / double(speed));
    EXPECT_NEAR(glint->scale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(glint->rotation.z, 2.5f, 1e-5f);
    EXPECT_FALSE(glint->bDeleted);
    glint->tick(0.0, 0.5 / double(speed) + 1e-6);
    EXPECT_TRUE(glint->bDeleted);
}

TEST_F(StoryOverlayTest, BurgerCyclesItsFirstThreeFramesSixteenTimesASecond) {
    SpaceBurger burgerSprite;
    EXPECT_EQ(burgerSprite.pSkin, nullptr) << "no skin before the first tick";
    const double times[] = {0.0, 1.0 / 16 + 1e-9, 2.0 / 16 + 1e-9, 3.0 / 16 + 1e-9, 1.0 + 1e-9};
    const size_t frames[] = {0, 1, 2, 0, 1}; // 16 mod 3 = 1
    for (size_t i = 0; i < 5; ++i) {
        burgerSprite.tick(times[i], 0.0);
        EXPECT_EQ(burgerSprite.pSkin, burger->skins[frames[i]].get()) << i;
    }
    burger->skins.resize(2); // a sheet of two frames shows its last for the third
    burgerSprite.tick(2.0 / 16 + 1e-9, 0.0);
    EXPECT_EQ(burgerSprite.pSkin, burger->skins[1].get());
}

} // namespace
