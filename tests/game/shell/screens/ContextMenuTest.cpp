// Menu navigation: the direction score, the anchor search (ties, near and off-screen anchors,
// hidden and deleted items), the keys that move the pointer and click, the navigation mode
// with its one-frame pause and mouse threshold, and the reading-order constants.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenTestFixture.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "plat/KeyCodes.h"
#include "screens/ContextMenu.h"
#include "screens/NavigableItem.h"

namespace {

// An item with fixed anchors in screen coordinates.
class AnchorItem : public QovBase, public NavigableItem {
public:
    explicit AnchorItem(std::vector<V3> anchors) : anchors_(std::move(anchors)) {}
    V3 getNavigationPoint(int index) override {
        return index < int(anchors_.size()) ? anchors_[size_t(index)] : V3(-1.0f, -1.0f, -1.0f);
    }
    bool isNavigationHidden() override { return hidden; }
    bool hidden = false;

private:
    std::vector<V3> anchors_;
};

class ContextMenuTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        ContextMenu::menuNavigationMode = ContextMenu::NAVIGATION_POINTER;
        ContextMenu::menuNavigationModeFrame = -1;
        qov->frameCounter = 100;
        menu = std::make_unique<ContextMenu>();
    }
    void TearDown() override { menu.reset(); }

    AnchorItem* item(std::vector<V3> anchors) {
        auto* it = new AnchorItem(std::move(anchors));
        menu->addItem(it);
        return it;
    }
    void pointerAt(float x, float y) { input().setMousePosition(x, y, 0.0f); }
    V3 pointer() { return input().mousePos; }

    std::unique_ptr<ContextMenu> menu;
};

} // namespace

TEST_F(ContextMenuTest, ScoresCandidatesByAlignmentAndDistance) {
    struct Case {
        V3 to;
        int direction;
        float score;
    } cases[] = {
        {{0.5f, 0, 0}, 4, 256.0f},                        // within 1 unit: the nearest of all
        {{2, 0, 0}, 4, 128.0f},    {{0, 3, 0}, 0, -1.0f}, // closer than 4: never the next one
        {{0, 8, 0}, 0, 32.0f},     {{0, -8, 0}, 1, 32.0f}, {{-8, 0, 0}, 2, 32.0f},
        {{8, 0, 0}, 3, 32.0f},     {{8, 0, 0}, 0, 0.0f}, // at a right angle
        {{0, -8, 0}, 0, -32.0f},                         // behind
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ContextMenu::scoreDirectionalCandidate(V3(), c.to, c.direction), c.score)
            << c.to.x << "," << c.to.y << " dir " << c.direction;
}

TEST_F(ContextMenuTest, FindsTheBestAnchorOnScreenAmongVisibleItems) {
    const V3 from(400, 240, 0);
    EXPECT_EQ(menu->findItemInDirection(from, 0).y, 240.0f) << "no items: the start point";
    AnchorItem* first = item({{400, 300, 0}});
    item({{400, 300, 0}});                      // the same score: the first registered wins
    item({{400, 481, 0}, {-1, 250, 0}});        // off the screen (y > H, x < 0)
    AnchorItem* hidden = item({{400, 260, 0}}); // hidden: skipped
    hidden->hidden = true;
    item({{400, 242, 0}}); // closer than 4 units
    const V3 up = menu->findItemInDirection(from, 0);
    EXPECT_EQ(up.y, 300.0f);
    EXPECT_EQ(menu->findItemInDirection(from, 4).y, 242.0f) << "the nearest search takes the near anchor";
    delete first; // its node is dropped on the next walk
    EXPECT_EQ(menu->findItemInDirection(from, 0).y, 300.0f);
    EXPECT_EQ(menu->navigationList.countChildren(), 4);
}

TEST_F(ContextMenuTest, DirectionKeysMoveThePointerAndSelectClicks) {
    item({{400, 300, 0}});
    item({{500, 240, 0}});
    pointerAt(400, 240);
    setKeys({200, 205}); // up and right in one frame: right decides
    menu->tickContents(0.0, 0.0);
    EXPECT_EQ(pointer().x, 500.0f);
    EXPECT_EQ(pointer().y, 240.0f);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::NAVIGATION_KEYBOARD);
    EXPECT_EQ(input().inputMode, QovInput::INPUT_MOUSE);

    // The very next frame is ignored after a change of mode; the one after counts.
    ++qov->frameCounter;
    pointerAt(400, 240);
    setKeys({200});
    menu->tickContents(0.0, 0.0);
    EXPECT_EQ(pointer().y, 240.0f);
    ++qov->frameCounter;
    setKeys({200});
    menu->tickContents(0.0, 0.0);
    EXPECT_EQ(pointer().y, 300.0f);

    // Select down then up: a click at the pointer.
    ++qov->frameCounter;
    setKeys({plat::DIK_RETURN});
    menu->tickContents(0.0, 0.0);
    EXPECT_TRUE(menu->bSelectPressed);
}

TEST_F(ContextMenuTest, MouseMovementAboveTwoUnitsGoesBackToPointerMode) {
    ContextMenu::setMenuNavigationMode(ContextMenu::NAVIGATION_KEYBOARD);
    qov->frameCounter += 5;
    setKeys({});
    input().mouseDelta = V3(2.0f, 0.0f, 0.0f);
    menu->tickContents(0.0, 0.0);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::NAVIGATION_KEYBOARD) << "exactly 2 units";
    input().mouseDelta = V3(2.0f, 0.1f, 0.0f);
    menu->tickContents(0.0, 0.0);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::NAVIGATION_POINTER);
}

TEST_F(ContextMenuTest, TheControllersCancelClosesOnlyWithoutConfirmation) {
    qov->frameCounter += 5;
    menu->confirmOnEscape = true;
    setKeys({273});
    menu->tickContents(0.0, 0.0);
    EXPECT_FALSE(menu->closing);
    menu->confirmOnEscape = false;
    menu->tickContents(0.0, 0.0);
    EXPECT_TRUE(menu->closing);
}

TEST_F(ContextMenuTest, AMenuBuiltForARightToLeftLanguageMirrorsTheLayoutConstants) {
    qov->pLanguage->rightToLeft = 1;
    ContextMenu mirrored;
    EXPECT_EQ(gLayoutDirection, -1);
    EXPECT_EQ(gAlignLeading, 8);
    EXPECT_EQ(gCaptionLeading, 6);
    qov->pLanguage->rightToLeft = 0;
    ContextMenu plain;
    EXPECT_EQ(gLayoutDirection, 1);
    EXPECT_EQ(gAlignLeadingLow, 34);
    EXPECT_EQ(gCaptionTrailing, 6);
}

TEST_F(ContextMenuTest, ActivatedInKeyboardModeThePointerLandsOnTheNearestItemToWhereItWas) {
    item({{100, 100, 0}});
    item({{600, 400, 0}});
    ContextMenu::setMenuNavigationMode(ContextMenu::NAVIGATION_KEYBOARD);
    menu->savedPointer = V3(580, 380, 0);
    menu->onActivate(false);
    EXPECT_EQ(pointer().x, 600.0f);
    EXPECT_EQ(pointer().y, 400.0f);
    EXPECT_FALSE(menu->bSelectPressed);
}
