#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "plat/KeyCodes.h"

namespace {

struct Received {
    int kind;
    QovBase* target;
    QovBase* extra;
    QovBase* manager;
};

// An object that covers a screen rectangle and records the events it handles.
class Panel : public QovBase {
public:
    Panel(float left, float bottom, float right, float top, std::vector<Received>& log)
        : left_(left), bottom_(bottom), right_(right), top_(top), log_(log) {}
    bool isMouseInside() override {
        const V3& p = qov->pQovInput->mousePos;
        return p.x >= left_ && p.x < right_ && p.y >= bottom_ && p.y < top_;
    }
    bool handleEvent(QovEvent* event) override {
        log_.push_back({event->kind, event->target, event->extra, event->manager});
        return true;
    }

private:
    float left_, bottom_, right_, top_;
    std::vector<Received>& log_;
};

class InputFocusManagerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        root = new QovBase();
        // Client (100, 100) is screen (100, 380): inside both panels; the later one covers.
        lower = new Panel(0, 300, 200, 480, events);
        upper = new Panel(50, 300, 150, 480, events);
        root->addChild(lower);
        root->addChild(upper);
    }
    void TearDown() override {
        delete root;
        InputFixture::TearDown();
    }
    std::vector<int> kindsFor(QovBase* target) const {
        std::vector<int> kinds;
        for (const Received& r : events)
            if (r.target == target) kinds.push_back(r.kind);
        return kinds;
    }
    int frame() { return pollFrame(0.0625, root); }

    std::vector<Received> events;
    QovBase* root = nullptr;
    Panel* lower = nullptr;
    Panel* upper = nullptr;
};

} // namespace

TEST_F(InputFocusManagerTest, AClickFocusesTheTopmostObjectThenClicksIt) {
    script().mouseMove(0, 100, 100);
    script().mouseButtonDown(1, 100, 100, 0);
    script().mouseButtonUp(1, 100, 100, 0);
    frame();
    EXPECT_TRUE(events.empty()); // the move went to the manager itself: nobody has the focus
    frame();
    EXPECT_EQ(focus().getFocus(), upper);
    EXPECT_EQ(focus().getHover(), upper);
    frame();
    EXPECT_EQ(kindsFor(upper), (std::vector<int>{QovEvent::FOCUS_GAINED, QovEvent::CLICK}));
    EXPECT_EQ(events[0].manager, &focus());
}

TEST_F(InputFocusManagerTest, AHeldPointerThatMovesSendsMoveThenDrag) {
    script().mouseMove(0, 100, 100);
    script().mouseButtonDown(1, 100, 100, 0);
    script().mouseMove(3, 110, 100);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(kindsFor(upper), (std::vector<int>{QovEvent::FOCUS_GAINED, QovEvent::POINTER_MOVE, QovEvent::DRAG}));
    script().mouseWheel(4, 120);
    frame();
    EXPECT_EQ(kindsFor(upper).back(), QovEvent::DRAG); // the wheel moves the pointer's z
}

TEST_F(InputFocusManagerTest, TabPicksTheObjectUnderTheTopmostOne) {
    script().mouseMove(0, 100, 100);
    script().keyDown(1, plat::DIK_TAB);
    script().mouseButtonDown(1, 100, 100, 0);
    frame();
    frame();
    EXPECT_EQ(focus().getFocus(), lower);
}

TEST_F(InputFocusManagerTest, PressingOnEmptySpaceTakesTheFocusAway) {
    focus().setFocus(lower);
    script().mouseMove(0, 700, 100);
    script().mouseButtonDown(1, 700, 100, 0);
    frame();
    frame();
    EXPECT_EQ(focus().getFocus(), nullptr);
    ASSERT_EQ(kindsFor(lower),
              (std::vector<int>{QovEvent::FOCUS_GAINED, QovEvent::POINTER_MOVE, QovEvent::FOCUS_LOST}));
    EXPECT_EQ(events.back().extra, nullptr);
}

TEST_F(InputFocusManagerTest, ADisabledFocusIsDroppedWithAFocusLostEvent) {
    focus().setFocus(upper);
    upper->bDisabled = true;
    frame();
    EXPECT_EQ(focus().getFocus(), nullptr);
    EXPECT_EQ(kindsFor(upper), (std::vector<int>{QovEvent::FOCUS_GAINED, QovEvent::FOCUS_LOST}));
    EXPECT_EQ(events.back().extra, nullptr);
}

TEST_F(InputFocusManagerTest, ADestroyedFocusEmptiesTheLinkWithoutAFocusLostEvent) {
    focus().setFocus(upper);
    upper->destroy();
    upper = nullptr;
    frame();
    EXPECT_EQ(focus().getFocus(), nullptr);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, QovEvent::FOCUS_GAINED);
}

TEST_F(InputFocusManagerTest, KeysReachTheFocusOnPressRepeatAndTypedCharacter) {
    focus().setFocus(lower);
    script().keyDown(0, plat::DIK_Q); // also queues nothing: Q types through text input
    script().text(2, "q");
    std::vector<int> keyFrames;
    for (int i = 0; i < 6; ++i) {
        const size_t before = events.size();
        frame();
        for (size_t e = before; e < events.size(); ++e)
            if (events[e].kind == QovEvent::KEY) keyFrames.push_back(i);
    }
    // Press at frame 0, the typed character at frame 2, the first repeat at 0.25 s (frame 4).
    EXPECT_EQ(keyFrames, (std::vector<int>{0, 2, 4}));
}
