// The menu item: hover from the screen's pointer, the highlight fade with the mouse and with
// touch, the press pulse, the caption places and fit, and the disabled look.
#include <gtest/gtest.h>

#include <cmath>

#include "FatalTrap.h"
#include "GuiFixture.h"
#include "font/FontLanguage.h"
#include "graphics/QovGraphics.h"
#include "gui/MenuItem.h"
#include "input/InputPointer.h"

namespace {

class MenuItemTest : public GuiFixture {
protected:
    MenuItem* makeItem(float x = 0.0f, float y = 0.0f) {
        auto* item = new MenuItem(x, y, 0.0f, u"Caption", u"Help line");
        screen->addChild(item);
        return item;
    }
};

} // namespace

TEST_F(MenuItemTest, ThePointerOverTheFrameHoversAndTheHighlightFadesInAQuarterSecond) {
    MenuItem* item = makeItem(100.0f, 50.0f);
    const float halfW = item->pSkin->width * 0.5f, halfH = item->pSkin->height * 0.5f;
    ASSERT_EQ(item->pSkin->width, 256.0f);

    script().mouseMove(0, wx(0), wy(0)); // off the item
    step(0.1);
    EXPECT_FALSE(item->bHovered);
    EXPECT_EQ(item->hoverLevel, 0.0);
    EXPECT_EQ(item->captionColour, item->colourNormal);

    script().mouseMove(1, wx(100 + halfW - 2), wy(50 + halfH - 2)); // inside, near a corner
    step(0.1);
    EXPECT_TRUE(item->bHovered);
    EXPECT_NEAR(item->hoverLevel, 0.4, 1e-9);
    step(0.1);
    step(0.1);
    EXPECT_EQ(item->hoverLevel, 1.0); // clamped after 0.25 s
    EXPECT_EQ(item->captionColour, item->colourHover);

    script().mouseMove(4, wx(100 + halfW + 2), wy(50));
    step(0.125);
    EXPECT_FALSE(item->bHovered);
    EXPECT_NEAR(item->hoverLevel, 0.5, 1e-9);
    EXPECT_EQ(item->captionColour, 0xffbfffbfu); // halfway from 0xff80ff80 to white
    step(0.125);
    EXPECT_EQ(item->hoverLevel, 0.0);

    item->bForceHover = true;
    step(0.0625);
    EXPECT_TRUE(item->bHovered);
}

TEST_F(MenuItemTest, WithTouchTheHighlightIsOnOnlyWhileAFingerIsDownOverTheItem) {
    MenuItem* item = makeItem();
    forcedInputMode = QovInput::INPUT_TOUCH;
    script().mouseMove(0, wx(0), wy(0));
    step();
    EXPECT_TRUE(item->bHovered);
    EXPECT_EQ(item->hoverLevel, 0.0); // over the item, nothing down

    script().mouseButtonDown(1, wx(0), wy(0), 0);
    step();
    ASSERT_TRUE(input().getPointer(0));
    EXPECT_EQ(item->hoverLevel, 1.0); // at once, no fade
    step();
    EXPECT_EQ(item->hoverLevel, 1.0);

    script().mouseButtonUp(3, wx(0), wy(0), 0);
    for (int i = 0; i < 4 && input().getPointer(0) && !input().isPointerReleased(0); ++i) step();
    ASSERT_TRUE(input().isPointerReleased(0) || !input().getPointer(0));
    EXPECT_EQ(item->hoverLevel, 0.0); // off in the frame the finger went up
}

TEST_F(MenuItemTest, APressPulsesTheScaleThroughOneSinePeriodAndEndsAtRest) {
    MenuItem* item = makeItem();
    script().mouseMove(0, wx(0), wy(0));
    step();
    script().mouseButtonDown(1, wx(0), wy(0), 0);
    step(0.0);
    EXPECT_EQ(item->pulse, 1.0f);
    EXPECT_EQ(item->scale.x, 1.0f); // k = 1 at pulse 1
    // The pulse falls 4 per second: 0.75, 0.5, 0.25, 0.
    const float expected[] = {1.0f + 0.15f * 0.75f * std::sin(-6.2831854820251465f * 0.75f), 1.0f,
                              1.0f + 0.15f * 0.25f * std::sin(-6.2831854820251465f * 0.25f), 1.0f};
    for (float k : expected) {
        step(0.0625);
        EXPECT_FLOAT_EQ(item->scale.x, k);
        EXPECT_FLOAT_EQ(item->scale.y, 1.0f / k);
    }
    EXPECT_EQ(item->pulse, 0.0f);

    // Disabled: no pulse.
    item->bDisabled = true;
    script().mouseButtonUp(6, wx(0), wy(0), 0);
    script().mouseButtonDown(7, wx(0), wy(0), 0);
    step();
    step();
    EXPECT_EQ(item->pulse, 0.0f);
}

TEST_F(MenuItemTest, CaptionsStandBesideInsideOrAboveTheFrame) {
    struct Case {
        int32_t location;
        float x, y;       // the point the caption is aligned to
        char edge;        // 'r' right end there, 'l' left end there, 'c' centred
        bool verticalMid; // vertically centred on y, else standing on it
    };
    const float w = 256.0f;
    MenuItem* item = makeItem(0.0f, 0.0f);
    const float h = item->pSkin->height;
    const Case cases[] = {
        {4, -w * 0.5f - 5.0f, 0.0f, 'r', true},
        {5, 0.0f, 0.0f, 'c', true},
        {6, w * 0.5f + 5.0f, 0.0f, 'l', true},
        {8, 0.0f, h * 0.5f + 5.0f, 'c', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        item->captionLocation = c.location;
        step();
        draw();
        const Drawn d = drawnWith(item->font == fontNamed(u"fontSmall") ? u"fontSmall" : u"fontMedium");
        ASSERT_GT(d.draws, 0);
        EXPECT_NEAR(d.right - d.left, 7 * 6.0f, 0.01f); // "Caption", no shadow pass with shadows off
        const float at = c.edge == 'r' ? d.right : c.edge == 'l' ? d.left : d.centreX();
        EXPECT_NEAR(at, c.x, 0.51f);
        EXPECT_NEAR(c.verticalMid ? d.centreY() : d.bottom, c.y, 1.01f);
    }
    item->captionLocation = 7;
    EXPECT_FATAL(draw(), u"Invalid caption location.");
}

TEST_F(MenuItemTest, ACentredCaptionShrinksToTheFrameWidthLessItsHeight) {
    MenuItem* item = makeItem();
    const float h = item->pSkin->height;
    // 6 units a glyph: 60 characters are 360 wide in a frame with 256 - h available.
    const WString wide(60, u'x');
    EXPECT_FLOAT_EQ(item->captionFitScale(wide), std::trunc(256.0f - h) / 360.0f);
    EXPECT_EQ(item->captionFitScale(u"short"), 1.0f);
    item->setWidth(int32_t(h) + 10); // exactly 10 available: never scaled
    EXPECT_EQ(item->captionFitScale(wide), 1.0f);
    item->setWidth(int32_t(h) + 11);
    EXPECT_FLOAT_EQ(item->captionFitScale(wide), 11.0f / 360.0f);
}

// The placement is kept between frames and remade when what it was made from changes.
TEST_F(MenuItemTest, TheCaptionPlacementFollowsTheCaptionTheFrameAndTheLocation) {
    MenuItem* item = makeItem();
    const float h = item->pSkin->height;
    item->captionLocation = 5;
    item->caption = WString(60, u'x');
    EXPECT_FLOAT_EQ(item->captionPlacement().fit, std::trunc(256.0f - h) / 360.0f);
    EXPECT_FLOAT_EQ(item->captionPlacement().fit, std::trunc(256.0f - h) / 360.0f) << "kept";
    item->caption = u"short";
    EXPECT_EQ(item->captionPlacement().fit, 1.0f) << "a new caption is measured";
    item->caption = WString(60, u'x');
    item->setWidth(int32_t(h) + 11);
    EXPECT_FLOAT_EQ(item->captionPlacement().fit, 11.0f / 360.0f) << "a new frame width";
    const MenuItem::CaptionLayout inside = item->captionPlacement();
    item->captionLocation = 8;
    const MenuItem::CaptionLayout above = item->captionPlacement();
    EXPECT_FLOAT_EQ(inside.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(above.offset.y, item->pSkin->height * 0.5f + 5.0f) << "a new location";
}

TEST_F(MenuItemTest, ADisabledItemShowsItsDisabledLineAndNoHighlight) {
    MenuItem* item = makeItem();
    item->disabledDescription = u"Locked";
    item->bDisabled = true;
    item->bForceHover = true;
    item->hoverLevel = 1.0;
    step();
    EXPECT_EQ(item->captionColour, item->colourDisabled);
    draw();
    const uint32_t glowHandle = textureHandle(texture(u"gui-game-editbox"));
    int frames = 0;
    for (const plat::GfxCommand* c : plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
        if (c->handle == glowHandle) ++frames;
    EXPECT_EQ(frames, 1); // the frame only, no highlight (shadows are off)
    // The bottom line: 6 glyphs of "Locked" centred, standing 2 above the bottom edge.
    const Drawn line = drawnWith(u"fontSmall");
    EXPECT_NEAR(line.bottom, 2.0f - 240.0f, 1.01f);
}

TEST_F(MenuItemTest, RightToLeftLayoutMirrorsTheConstructorXAndTheDefaultCaptionSide) {
    FontLanguage rtl;
    rtl.bRightToLeft = true;
    FontLanguage::publish(&rtl);
    setReadingOrderConstants(true);
    MenuItem* item = makeItem(100.0f, 0.0f);
    EXPECT_EQ(item->position.x, -100.0f);
    EXPECT_EQ(item->captionLocation, 6);
    item->setPosition(100.0f, 0.0f, 0.0f);
    EXPECT_EQ(item->position.x, 100.0f);
    FontLanguage::publish(nullptr);
}

TEST_F(MenuItemTest, WithTheDetailSwitchOnTheFrameCastsAShadowAndTheHighlightFollowsTheFade) {
    MenuItem* item = makeItem();
    const auto frameDraws = [&] {
        int n = 0;
        for (const plat::GfxCommand* c :
             plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
            if (c->handle == textureHandle(texture(u"gui-game-editbox"))) ++n;
        return n;
    };
    engine->pQovGraphics->bTextShadows = true;
    draw();
    EXPECT_EQ(frameDraws(), 2); // shadow and frame
    item->bShadow = false;
    draw();
    EXPECT_EQ(frameDraws(), 1);
    item->hoverLevel = 0.5;
    draw();
    EXPECT_EQ(frameDraws(), 2); // frame and highlight
    EXPECT_EQ(item->highlight.color >> 24, 127u);
    item->bHidden = true;
    draw();
    EXPECT_EQ(frameDraws(), 0);
}
