// The push button: capture on press, click on release of the captured pointer, no click
// after dragging off it, disabled and hidden buttons, the YES/NO confirmation, and what a
// button leaves behind when it is deleted while it owns a pointer or a confirmation box.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/MenuButton.h"
#include "input/InputPointer.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "screens/ContextMessageBox.h"

namespace {

// The message box a button pushed, kept here instead of on a screen stack.
ContextMessageBox* shown = nullptr;
void keepBox(Context* box) {
    delete shown;
    shown = dynamic_cast<ContextMessageBox*>(box);
    ASSERT_TRUE(shown);
}

class MenuButtonTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        engine->pLanguage->setLanguage(0);
        services.onPush = keepBox;
        shown = nullptr;
    }
    void TearDown() override {
        delete shown;
        shown = nullptr;
        GuiFixture::TearDown();
    }
    MenuButton* makeButton(float x, float y) {
        auto* button = new MenuButton(x, y, 0.0f, u"Go", u"");
        screen->addChild(button);
        return button;
    }
    // A press at one screen point and a release at another, `between` frames apart (the
    // pointer moves there the frame before the release); returns the next free pass.
    int pressAndRelease(int pass, V3 down, V3 up, int between = 2) {
        script().mouseMove(pass, wx(down.x), wy(down.y));
        script().mouseButtonDown(pass + 1, wx(down.x), wy(down.y), 0);
        script().mouseMove(pass + between, wx(up.x), wy(up.y));
        script().mouseButtonUp(pass + 1 + between, wx(up.x), wy(up.y), 0);
        for (int i = 0; i < between + 3; ++i) step();
        return pass + between + 3;
    }
};

} // namespace

TEST_F(MenuButtonTest, TheCaptionIsCentredAndTheClickComesOnTheReleaseOfTheCapturedPointer) {
    MenuButton* a = makeButton(0.0f, 100.0f);
    MenuButton* b = makeButton(0.0f, -100.0f);
    EXPECT_EQ(a->captionLocation, 5);

    struct Case {
        const char* name;
        V3 down, up;
        int between;
        bool aClicked, bClicked;
    } cases[] = {
        {"press and release on a", {0, 100, 0}, {10, 100, 0}, 2, true, false},
        {"press elsewhere, release on a", {0, 0, 0}, {0, 100, 0}, 2, false, false},
        {"press on a, release on b", {0, 100, 0}, {0, -100, 0}, 2, false, false},
        {"dragged far but released on a", {-100, 100, 0}, {100, 100, 0}, 3, true, false},
        {"slid off a within the drag threshold", {0, 100, 0}, {0, 100 + 18, 0}, 2, true, false},
    };
    int pass = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->bClicked = b->bClicked = false;
        pass = pressAndRelease(pass, c.down, c.up, c.between);
        EXPECT_EQ(a->bClicked, c.aClicked);
        EXPECT_EQ(b->bClicked, c.bClicked);
    }
}

TEST_F(MenuButtonTest, DraggingOffTheButtonBeyondTheThresholdClicksNothing) {
    MenuButton* a = makeButton(0.0f, 0.0f);
    pressAndRelease(0, {0, 0, 0}, {0, 150, 0});
    EXPECT_FALSE(a->bClicked);
}

TEST_F(MenuButtonTest, ADisabledOrHiddenButtonCapturesAndFiresNothing) {
    MenuButton* a = makeButton(0.0f, 0.0f);
    a->bDisabled = true;
    script().mouseMove(0, wx(0), wy(0));
    script().mouseButtonDown(1, wx(0), wy(0), 0);
    step();
    step();
    ASSERT_TRUE(input().getPointer(0));
    EXPECT_EQ(input().getPointer(0)->owner, nullptr);
    script().mouseButtonUp(2, wx(0), wy(0), 0);
    step();
    step();
    EXPECT_FALSE(a->bClicked);

    a->bDisabled = false;
    a->bHidden = true;
    pressAndRelease(4, {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(a->bClicked);
}

TEST_F(MenuButtonTest, AConfirmedButtonAsksYesOrNoAndFiresOnlyOnYes) {
    MenuButton* a = makeButton(0.0f, 0.0f);
    a->confirmTitle = u"Quit";
    a->confirmText = qov->pLanguage->get(TXT_CONFIRM);
    int pass = pressAndRelease(0, {0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(shown);
    EXPECT_FALSE(a->bClicked);
    EXPECT_EQ(shown->title, u"Quit");
    EXPECT_EQ(shown->message, WString(qov->pLanguage->get(TXT_CONFIRM)));
    EXPECT_EQ(shown->firstCaption, WString(qov->pLanguage->get(TXT_YES)));
    EXPECT_EQ(shown->secondCaption, WString(qov->pLanguage->get(TXT_NO)));
    EXPECT_EQ(a->confirmAnswer, -1);

    // NO: the answer stays and nothing fires, also after the box is gone.
    shown->choose(1);
    EXPECT_TRUE(shown->closing);
    delete shown;
    shown = nullptr;
    step();
    EXPECT_EQ(a->confirmAnswer, 1);
    EXPECT_FALSE(a->bClicked);

    // YES, read while the box is still up: one click, and the button is idle again.
    pass = pressAndRelease(pass, {0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(shown);
    EXPECT_EQ(a->confirmAnswer, -1); // the new box cleared the old NO
    shown->choose(0);
    step();
    EXPECT_TRUE(a->bClicked);
    EXPECT_EQ(a->confirmAnswer, -1);
    a->bClicked = false;
    delete shown;
    shown = nullptr;
    step();
    EXPECT_FALSE(a->bClicked);

    // YES from a box popped before the button's screen ticks again.
    pressAndRelease(pass + 2, {0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(shown);
    shown->choose(0);
    delete shown;
    shown = nullptr;
    EXPECT_EQ(a->confirmAnswer, 0);
    step();
    EXPECT_TRUE(a->bClicked);
    EXPECT_EQ(a->confirmAnswer, -1);
}

TEST_F(MenuButtonTest, AButtonDeletedWhileItsBoxIsUpIsNotWrittenInto) {
    MenuButton* a = makeButton(0.0f, 0.0f);
    a->confirmText = u"Sure?";
    pressAndRelease(0, {0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(shown);
    delete a;         // its screen closed under the box
    shown->choose(0); // the answer goes nowhere instead of into freed memory
    EXPECT_TRUE(shown->closing);
}

TEST_F(MenuButtonTest, AButtonDeletedWhileItOwnsThePointerClearsTheOwner) {
    MenuButton* a = makeButton(0.0f, 0.0f);
    script().mouseMove(0, wx(0), wy(0));
    script().mouseButtonDown(1, wx(0), wy(0), 0);
    step();
    step();
    ASSERT_TRUE(input().getPointer(0));
    EXPECT_EQ(input().getPointer(0)->owner, a);
    delete a;
    EXPECT_EQ(input().getPointer(0)->owner, nullptr);
}
