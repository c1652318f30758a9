// The shared value items of the menus: the back button, radio groups, the spin box's arrows
// (reach, limits, middle presses, right-to-left), the text spin box's texts and fit, and the
// navigation anchors of spin boxes and selectable pictures.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFixture.h"
#include "camera/Camera.h"
#include "font/FontLanguage.h"
#include "gui/BackButton.h"
#include "gui/RadioButton.h"
#include "gui/SpinBox.h"
#include "gui/SpriteAnchorPoint.h"
#include "gui/TextSpinBox.h"
#include "language/Language.h"
#include "language/TextIds.h"

namespace {

int valueTopClosed = 0;

class ValueItemsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        engine->pLanguage->setLanguage(0);
        valueTopClosed = 0;
        services.onCloseTop = [] { ++valueTopClosed; };
    }
    void TearDown() override {
        FontQuad::setDrawObserverForTesting(nullptr);
        FontLanguage::publish(nullptr);
        GuiFixture::TearDown();
    }
    // A press and release at a screen point, then frames enough for the item to react.
    void click(float x, float y) {
        scriptClick(pass_, x, y);
        for (int i = 0; i < 4; ++i) step();
        pass_ += 4;
    }
    std::vector<DrawnText> drawnNow() {
        return textsDrawnBy([this] { draw(); });
    }

private:
    int pass_ = 0;
};

const WString kCheck(1, u'\x0001'), kLeft(1, u'\x0007'), kRight(1, u'\x0008');

} // namespace

TEST_F(ValueItemsTest, ABackButtonClosesTheTopScreenOnItsClick) {
    auto* back = new BackButton(0.0f, -100.0f, 0.0f, u"Back", u"");
    screen->addChild(back);
    click(0, 0);
    EXPECT_EQ(valueTopClosed, 0);
    click(0, -100);
    EXPECT_EQ(valueTopClosed, 1);
    EXPECT_TRUE(back->bClicked);
}

TEST_F(ValueItemsTest, RadioButtonsBoundToOneIntegerFormAGroupWhoseCheckFollowsTheInteger) {
    int32_t choice = 0;
    RadioButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new RadioButton(-100.0f + 100.0f * i, 0.0f, 0.0f, &choice, i, u"", u"");
        screen->addChild(buttons[i]);
    }
    EXPECT_EQ(buttons[0]->pSkin->width, 50.0f);
    EXPECT_EQ(buttons[0]->captionLocation, 6); // trailing: right of the button

    const struct {
        float x;
        int32_t expected;
    } clicks[] = {{100, 2}, {100, 2}, {-100, 0}, {0, 1}};
    for (const auto& c : clicks) {
        click(c.x, 0);
        EXPECT_EQ(choice, c.expected);
        std::vector<DrawnText> texts = drawnNow();
        int checks = 0;
        for (const DrawnText& t : texts)
            if (t.text == kCheck) {
                ++checks;
                EXPECT_EQ(t.x, -100.0f + 100.0f * float(c.expected));
            }
        EXPECT_EQ(checks, 1);
    }

    readRightToLeft(true);
    auto* mirrored = new RadioButton(0.0f, 100.0f, 0.0f, &choice, 5, u"", u"");
    screen->addChild(mirrored);
    EXPECT_EQ(mirrored->captionLocation, 4); // trailing is the left side right to left
}

TEST_F(ValueItemsTest, SpinBoxArrowsStepWithinReachAndLimitsAndEveryPressCountsAsAClick) {
    // Width 256: the arrow points lie at x = -104 and +104; a press counts within 50 of them.
    const struct Case {
        const char* name;
        bool rtl;
        int32_t start;
        float x;
        int32_t expected;
    } cases[] = {
        {"left arrow counts down", false, 2, -104, 1},
        {"right arrow counts up", false, 2, 104, 3},
        {"just within reach of the left arrow", false, 2, -60, 1},
        {"out of reach: the middle", false, 2, -40, 2},
        {"centre", false, 2, 0, 2},
        {"left arrow at the minimum", false, 0, -104, 0},
        {"right arrow at the maximum", false, 4, 104, 4},
        {"right to left: the left arrow counts up", true, 2, -104, 3},
        {"right to left: the right arrow counts down", true, 2, 104, 1},
        {"right to left: left arrow at the maximum", true, 4, -104, 4},
        {"right to left: right arrow at the minimum", true, 0, 104, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readRightToLeft(c.rtl);
        int32_t value = c.start;
        auto* box = new SpinBox(0.0f, 0.0f, 0.0f, &value, 0, 4, 1, u"", u"");
        screen->addChild(box);
        click(c.x, 0);
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(box->bClicked);
        box->destroy();
    }

    // A larger step still ends within the range; a disabled box ignores presses.
    readRightToLeft(false);
    int32_t value = 3;
    auto* box = new SpinBox(0.0f, 0.0f, 0.0f, &value, 0, 4, 3, u"", u"");
    screen->addChild(box);
    click(104, 0);
    EXPECT_EQ(value, 4);
    click(-104, 0);
    EXPECT_EQ(value, 1);
    click(-104, 0);
    EXPECT_EQ(value, 0);
    box->bClicked = false;
    box->bDisabled = true;
    click(104, 0);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(box->bClicked);
}

TEST_F(ValueItemsTest, OnlyArrowsThatLeadSomewhereAreDrawnAndTheValueIsCentred) {
    const struct Case {
        bool rtl;
        int32_t value;
        bool left, right;
    } cases[] = {
        {false, 0, false, true}, {false, 2, true, true}, {false, 4, true, false},
        {true, 0, true, false},  {true, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rtl " << c.rtl << " value " << c.value);
        readRightToLeft(c.rtl);
        int32_t value = c.value;
        auto* box = new SpinBox(0.0f, 0.0f, 0.0f, &value, 0, 4, 1, u"", u"");
        box->hoverLevel = 0.5;
        screen->addChild(box);
        const std::vector<DrawnText> texts = drawnNow();
        const DrawnText* left = findText(texts, kLeft);
        const DrawnText* right = findText(texts, kRight);
        EXPECT_EQ(left != nullptr, c.left);
        EXPECT_EQ(right != nullptr, c.right);
        if (left) {
            EXPECT_EQ(left->x, -113.0f); // 15 inside the frame
            EXPECT_EQ(left->colour, 0x7fffffffu);
        }
        if (right) {
            EXPECT_EQ(right->x, 113.0f);
        }
        const DrawnText* number = findText(texts, WString(1, char16_t(u'0' + c.value)));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->flags, 20u);
        box->bDisabled = true;
        const std::vector<DrawnText> disabled = drawnNow();
        EXPECT_FALSE(findText(disabled, kLeft) || findText(disabled, kRight));
        box->destroy();
    }
}

TEST_F(ValueItemsTest, ATextSpinBoxShowsItsTextAndShrinksALongOneBetweenTheArrows) {
    const std::vector<WString> list = {u"one", u"two", WString(60, u'W')};
    int32_t value = 1;
    auto* box = new TextSpinBox(0.0f, 0.0f, 0.0f, &value, 0, 2, &list, u"", u"");
    box->bDisabled = true; // no arrows drawn with the same font
    screen->addChild(box);
    EXPECT_EQ(box->step, 1);
    EXPECT_TRUE(findText(drawnNow(), u"two"));

    const WString fontName = box->font->name;
    drawnNow();
    const float shortWidth = drawnWith(fontName).right - drawnWith(fontName).left;
    EXPECT_NEAR(shortWidth, 18.0f, 1.01f); // three glyphs 6 wide, not scaled
    value = 2;
    drawnNow();
    const Drawn longText = drawnWith(fontName);
    EXPECT_NEAR(longText.right - longText.left, box->pSkin->width - box->pSkin->height, 1.01f);
    EXPECT_NEAR(longText.centreX(), 0.0f, 1.01f);

    value = 7; // a value from a damaged file names no entry: nothing is drawn
    EXPECT_TRUE(box->valueText().empty());
    drawnNow();

    int32_t answer = 1;
    auto* yesNo = new TextSpinBox(0.0f, 100.0f, 0.0f, &answer, 0, 1, TXT_YES, u"", u"");
    screen->addChild(yesNo);
    EXPECT_EQ(yesNo->valueText(), WString(qov->pLanguage->get(TXT_YES + 1)));
}

TEST_F(ValueItemsTest, SpinBoxesAnchorAtTheirArrowsAndSelectablePicturesAtTheirPosition) {
    int32_t value = 0;
    auto* box = new SpinBox(50.0f, 20.0f, 0.0f, &value, 0, 4, 1, u"", u"");
    screen->addChild(box);
    const Camera& camera = *screen->camera;
    const V3 left = box->getNavigationPoint(0), right = box->getNavigationPoint(1);
    const V3 expectLeft = camera.worldToScreen(50.0f - 104.0f, 20.0f, 0.0f);
    const V3 expectRight = camera.worldToScreen(50.0f + 104.0f, 20.0f, 0.0f);
    EXPECT_EQ(left.x, expectLeft.x);
    EXPECT_EQ(left.y, expectLeft.y);
    EXPECT_EQ(right.x, expectRight.x);
    EXPECT_EQ(box->getNavigationPoint(2).x, -1.0f);

    auto* picture = new Renderable();
    picture->setPosition(-30.0f, 40.0f, 0.0f);
    screen->addChild(picture);
    const V3 expected = camera.worldToScreen(-30.0f, 40.0f, 0.0f);
    const struct {
        bool selectable;
        int index;
        bool anchored;
    } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {true, -1, false}};
    for (const auto& c : cases) {
        const V3 a = getSpriteAnchorPoint(*picture, c.selectable, c.index);
        if (c.anchored) {
            EXPECT_EQ(a.x, expected.x);
            EXPECT_EQ(a.y, expected.y);
        } else {
            EXPECT_EQ(a.x, -1.0f);
            EXPECT_EQ(a.y, -1.0f);
            EXPECT_EQ(a.z, -1.0f);
        }
    }
}
