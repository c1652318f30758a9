#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "InputFixture.h"
#include "plat/KeyCodes.h"

namespace {

using plat::JoyState;
using plat::TouchRecord;

int countLines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

bool logHasLine(const std::vector<std::string>& lines, const std::string& text) { return countLines(lines, text) > 0; }

class QovInputTest : public InputFixture {};

// Binary fractions make the repeat arithmetic exact: press, +0.25 s, then every 0.125 s.
class KeyRepeatTest : public InputFixture {
protected:
    KeyRepeatTest() { userConfig = "[QovInput]\r\nrepeatRate=0.125\r\nrepeatDelay=0.25\r\n"; }
};

class JoystickTest : public InputFixture {
protected:
    void beforeEngine() override {
        script().addController("pad one", "Pad Pro");
        int broken = script().addController("broken", "Broken Pad");
        script().failAxisRange(broken, plat::JoyAxis::X);
        script().addController("pad two", "Pad Two");
        script().addController("pad three", "Pad Three");
        script().addController("pad four", "Pad Four");
        script().addController("pad five", "Pad Five");
    }
};

} // namespace

TEST(QovInputModifiers, FollowTheFirstMatchingCombination) {
    struct Row {
        std::vector<int> keys;
        int expected;
    };
    const Row rows[] = {
        {{}, 0},
        {{plat::DIK_LSHIFT}, 1},
        {{plat::DIK_RSHIFT}, 1},
        {{plat::DIK_LCONTROL}, 2},
        {{157}, 2},
        {{plat::DIK_LMENU}, 3},
        {{184}, 3},
        {{plat::DIK_LCONTROL, plat::DIK_LMENU}, 4},
        {{157, 184, plat::DIK_LSHIFT}, 4},
        {{plat::DIK_LCONTROL, plat::DIK_RSHIFT}, 5},
        {{184, plat::DIK_LSHIFT}, 6},
        {{plat::DIK_A}, 0},
    };
    for (const Row& row : rows) {
        uint8_t state[QovInput::kKeyCodeCount] = {};
        for (int key : row.keys) state[key] = 0x80;
        EXPECT_EQ(QovInput::modifiersOf(state), row.expected) << "keys: " << row.keys.size();
    }
}

TEST_F(QovInputTest, StartsInTouchModeAtTheScreenCentreAndLogsModeChangesOnlyOnAChange) {
    EXPECT_EQ(input().inputMode, QovInput::INPUT_TOUCH);
    EXPECT_EQ(input().mousePos.x, 400.0f);
    EXPECT_EQ(input().mousePos.y, 240.0f);
    EXPECT_EQ(input().joyName[0], u"(1) --");
    script().mouseMove(0, 10, 10);
    script().mouseMove(1, 20, 20);
    pollFrame();
    pollFrame();
    input().setInputMode(QovInput::INPUT_MOUSE);
    const auto log = unstampedLog();
    EXPECT_EQ(countLines(log, "QovInput::setInputMode(): Setting input mode to 2"), 1);
    EXPECT_EQ(countLines(log, "QovInput::setInputMode(): Setting input mode to 1"), 1);
    EXPECT_TRUE(logHasLine(log, "QovInput::QovInput(): Grabbing keyboard."));
    EXPECT_TRUE(logHasLine(log, "QovInput::QovInput(): Did not find any joysticks."));
    // Outside debug use the system cursor stays hidden.
    EXPECT_FALSE(script().recorded().cursorVisible);
    EXPECT_EQ(input().getJoystickStick(0).x, 0.0f);
}

TEST_F(QovInputTest, KeyboardStateGivesEdgesModifiersAndOnlyTheLowestNewKey) {
    script().keyDown(0, plat::DIK_LCONTROL);
    script().keyDown(0, plat::DIK_S);
    script().keyDown(0, plat::DIK_A);
    pollFrame();
    EXPECT_EQ(input().modifiers, 2);
    EXPECT_TRUE(input().isKeyHitBy(plat::DIK_S, 2));
    EXPECT_FALSE(input().isKeyHitBy(plat::DIK_S, 0));
    // Ctrl (29) is the lowest new code; S (31) and A (30) never report as new presses.
    EXPECT_EQ(input().getPressedKey(), plat::DIK_LCONTROL);
    EXPECT_EQ(input().getPressedKey(), plat::DIK_LCONTROL);
    pollFrame();
    EXPECT_FALSE(input().isKeyHit(plat::DIK_S));
    EXPECT_TRUE(input().isKeyDownBy(plat::DIK_S, 2));
    EXPECT_EQ(input().getPressedKey(), 0);
}

TEST_F(QovInputTest, AFailedKeyboardReadKeepsTheStateWithoutEdges) {
    script().keyDown(0, plat::DIK_B);
    pollFrame();
    ASSERT_TRUE(input().isKeyHit(plat::DIK_B));
    script().keyUp(1, plat::DIK_B);
    script().failNextKeyboardRead();
    pollFrame();
    EXPECT_TRUE(input().isKeyDown(plat::DIK_B));
    EXPECT_FALSE(input().isKeyHit(plat::DIK_B));
    pollFrame();
    EXPECT_FALSE(input().isKeyDown(plat::DIK_B));
}

TEST_F(KeyRepeatTest, AHeldKeyRepeatsAfterTheDelayThenAtTheRate) {
    script().keyDown(0, plat::DIK_X);
    std::vector<int> reported;
    for (int frame = 0; frame < 11; ++frame) {
        pollFrame(0.0625);
        if (input().getPressedKey() == plat::DIK_X) reported.push_back(frame);
    }
    EXPECT_EQ(reported, (std::vector<int>{0, 4, 6, 8, 10}));
}

TEST_F(JoystickTest, SetsUpFourSlotsReusingTheSlotOfAControllerThatCannotBeRanged) {
    EXPECT_EQ(input().numJoysticks, 4);
    EXPECT_EQ(input().joyName[1], u"(2) Pad Two");
    EXPECT_EQ(input().joyName[3], u"(4) Pad Four");
    const auto log = unstampedLog();
    for (const char* line : {"QovInput::enumerateCallback(): Enumerating joystick: pad one (Pad Pro)",
                             "QovInput::enumerateCallback(): Using 'pad one' as joystick 0.",
                             "QovInput::enumerateCallback(): Error: Can't set range X.",
                             "QovInput::enumerateCallback(): Joystick initialization failed. Removing joystick...",
                             "QovInput::enumerateCallback(): Using 'pad two' as joystick 1.",
                             "QovInput::enumerateCallback(): Too many joysticks."})
        EXPECT_TRUE(logHasLine(log, line)) << line;
    EXPECT_FALSE(logHasLine(log, "QovInput::enumerateCallback(): Error: Can't set range Y."));
}

TEST_F(JoystickTest, StickDeadZoneDirectionsHatsAndButtons) {
    struct Row {
        int32_t x, y;
        uint32_t pov;
        float stickX, stickY;
        bool up, down, left, right;
    };
    const uint32_t centred = plat::kPovCentred;
    const Row rows[] = {
        {200, -200, centred, 0.0f, 0.0f, false, false, false, false}, // exactly the dead zone
        {1000, 0, centred, 1.0f, 0.0f, false, false, false, true},
        {-1000, -1000, centred, -1.0f, 1.0f, true, false, true, false}, // y grows downwards
        {600, 0, centred, 0.5f, 0.0f, false, false, false, false},      // 0.5 is not beyond 0.5
        {0, 700, centred, 0.0f, -0.625f, false, true, false, false},
        {0, 0, 4500, 0.0f, 0.0f, true, false, false, true},
        {0, 0, 0, 0.0f, 0.0f, true, false, false, false},
        {0, 0, 3000, 0.0f, 0.0f, true, false, false, false},
        {0, 0, 13500, 0.0f, 0.0f, false, true, false, true},
        {0, 0, 27000, 0.0f, 0.0f, false, false, true, false},
        {0, 0, 31500, 0.0f, 0.0f, true, false, true, false},
        {0, 0, 36000, 0.0f, 0.0f, true, false, false, false},
    };
    const int base = QovInput::joystickBase(1);
    int pass = 0;
    for (const Row& row : rows) {
        JoyState state;
        state.lX = row.x;
        state.lY = row.y;
        state.rgdwPOV[0] = row.pov;
        state.rgdwPOV[1] = state.rgdwPOV[2] = state.rgdwPOV[3] = centred;
        state.rgbButtons[3] = 0x80;
        script().controllerState(pass++, 2, state); // the third controller sits in slot 1
        pollFrame();
        const V3 stick = input().getJoystickStick(1);
        EXPECT_FLOAT_EQ(stick.x, row.stickX) << row.x << "," << row.y << " pov " << row.pov;
        EXPECT_FLOAT_EQ(stick.y, row.stickY) << row.x << "," << row.y << " pov " << row.pov;
        EXPECT_EQ(input().isKeyDown(base + 0), row.up) << "pov " << row.pov;
        EXPECT_EQ(input().isKeyDown(base + 1), row.down) << "pov " << row.pov;
        EXPECT_EQ(input().isKeyDown(base + 2), row.left) << "pov " << row.pov;
        EXPECT_EQ(input().isKeyDown(base + 3), row.right) << "pov " << row.pov;
        EXPECT_TRUE(input().isKeyDown(base + 16 + 3));
        EXPECT_FALSE(input().isKeyDown(base + 16 + 4));
    }
}

TEST_F(QovInputTest, AMouseClickBetweenTwoPollsIsDownForExactlyOnePoll) {
    script().mouseButtonDown(0, 50, 50, 1);
    script().mouseButtonUp(0, 50, 50, 1);
    pollFrame();
    EXPECT_TRUE(input().isMouseButtonPressed(1));
    pollFrame();
    EXPECT_TRUE(input().isMouseButtonReleased(1));
    pollFrame();
    EXPECT_FALSE(input().isMouseButtonReleased(1));
    EXPECT_FALSE(input().isMouseButtonPressed(4));
    EXPECT_FALSE(input().isMouseButtonReleased(4));
}

TEST_F(QovInputTest, MouseModeMapsTheRawPositionAndTheWheelToTheScreen) {
    script().mouseMove(0, 200, 120);
    script().mouseWheel(0, 240);
    pollFrame();
    EXPECT_EQ(input().mousePos.x, 200.0f);
    EXPECT_EQ(input().mousePos.y, 360.0f); // y grows upwards on the screen
    EXPECT_EQ(input().mousePos.z, 240.0f);
    EXPECT_EQ(input().mouseDelta.x, -200.0f);
    EXPECT_EQ(input().mouseDelta.z, 240.0f);
}

// A slow frame takes in the pointer's move to a press, or on from a release, with the press or
// the release: the held button's segment runs from the press to the release, mouseDelta over all.
TEST_F(QovInputTest, AHeldButtonsSegmentLeavesOutWhatAPollTookInBeforeThePressAndAfterTheRelease) {
    script().mouseMove(0, 100, 100);
    pollFrame();
    const struct {
        const char* what;
        std::vector<std::array<int, 3>> events; // {kind (0 move, 1 down, 2 up), x, button}
        bool held;
        float fromX, toX, deltaX;
    } rows[] = {
        {"a jump, the press and a move", {{0, 300, 0}, {1, 300, 2}, {0, 350, 0}}, true, 300, 350, 250},
        {"held from the poll before", {{0, 400, 0}}, true, 350, 400, 50},
        {"a move, the release and a move on", {{0, 420, 0}, {2, 420, 2}, {0, 500, 0}}, true, 400, 420, 100},
        {"up since", {{0, 510, 0}}, false, 0, 0, 10},
        {"pressed and released within a poll", {{0, 100, 0}, {1, 120, 2}, {0, 150, 0}, {2, 150, 2}, {0, 200, 0}},
         true, 120, 150, -310},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const int pass = script().currentPass() + 1;
        for (const auto& [kind, x, button] : row.events) {
            if (kind == 0) script().mouseMove(pass, x, 100);
            if (kind == 1) script().mouseButtonDown(pass, x, 100, button);
            if (kind == 2) script().mouseButtonUp(pass, x, 100, button);
        }
        pollFrame();
        EXPECT_EQ(input().mouseDelta.x, row.deltaX);
        V3 from, to;
        EXPECT_FALSE(input().heldPointerSegment(1, from, to));
        EXPECT_FALSE(input().heldPointerSegment(QovInput::kMouseButtons, from, to));
        ASSERT_EQ(input().heldPointerSegment(2, from, to), row.held);
        if (!row.held) continue;
        EXPECT_FLOAT_EQ(from.x, row.fromX);
        EXPECT_FLOAT_EQ(to.x, row.toX);
        EXPECT_FLOAT_EQ(from.y, 380.0f);
        EXPECT_FLOAT_EQ(to.y, 380.0f);
    }
}

TEST_F(QovInputTest, ALeftClickInOneGapIsPressedThenReleasedAndClickedThenGone) {
    script().mouseButtonDown(0, 100, 100, 0);
    script().mouseButtonUp(0, 100, 100, 0);
    pollFrame();
    ASSERT_NE(input().getPointer(0), nullptr);
    EXPECT_TRUE(input().isPointerPressed(0));
    EXPECT_TRUE(input().isPointerHeld(0));
    EXPECT_FALSE(input().isPointerReleased(0));
    pollFrame();
    ASSERT_NE(input().getPointer(0), nullptr);
    EXPECT_TRUE(input().isPointerReleased(0));
    EXPECT_TRUE(input().getPointer(0)->clicked);
    EXPECT_TRUE(input().isAnyPointerReleased());
    EXPECT_EQ(input().getPointer(0)->contactId, -1);
    pollFrame();
    EXPECT_EQ(input().getPointer(0), nullptr);
}

TEST_F(QovInputTest, DraggingBeyondTwentyUnitsReleasesWithoutAClick) {
    for (int distance : {20, 21}) {
        const int start = script().currentPass() + 1;
        script().mouseButtonDown(start, 100, 100, 0);
        script().mouseMove(start + 1, 100 + distance, 100);
        script().mouseButtonUp(start + 2, 100 + distance, 100, 0);
        pollFrame();
        pollFrame();
        pollFrame();
        InputPointer* entry = input().getPointer(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->released);
        EXPECT_EQ(entry->dragged != 0, distance == 21) << distance;
        EXPECT_EQ(entry->clicked != 0, distance == 20) << distance;
        pollFrame();
    }
}

TEST_F(QovInputTest, ASecondLeftPressReplacesTheEntry) {
    script().mouseButtonDown(0, 100, 100, 0);
    script().mouseButtonDown(2, 300, 100, 0);
    pollFrame();
    const uint32_t firstId = input().getPointer(0)->id;
    pollFrame();
    pollFrame();
    ASSERT_NE(input().getPointer(0), nullptr);
    EXPECT_EQ(input().getPointer(1), nullptr);
    EXPECT_NE(input().getPointer(0)->id, firstId);
    EXPECT_TRUE(input().isPointerPressed(0));
}

// Another button's release does not end the left press: that would make a click the user
// never made.
TEST_F(QovInputTest, ReleasingTheRightButtonLeavesTheLeftPressHeld) {
    script().mouseButtonDown(0, 100, 100, 0);
    script().mouseButtonDown(1, 100, 100, 1);
    script().mouseButtonUp(1, 100, 100, 1);
    pollFrame();
    pollFrame();
    pollFrame();
    ASSERT_NE(input().getPointer(0), nullptr);
    EXPECT_TRUE(input().isPointerHeld(0));
    EXPECT_FALSE(input().isPointerReleased(0));
    EXPECT_EQ(input().getPointer(0)->contactId, 0);
}

TEST_F(QovInputTest, TouchContactsMakeEntriesAndTheOldestDrivesThePointer) {
    script().touch(0,
                   {TouchRecord{20000, 10000, 7, TouchRecord::kDown}, TouchRecord{-150, 4800, 8, TouchRecord::kDown}});
    pollFrame();
    EXPECT_EQ(input().inputMode, QovInput::INPUT_TOUCH);
    ASSERT_NE(input().getPointer(1), nullptr);
    EXPECT_EQ(input().getPointer(1)->windowPos.x, -1.0f); // -150 hundredths truncate to -1
    EXPECT_EQ(input().getPointer(1)->windowPos.y, 48.0f);
    EXPECT_EQ(input().mousePos.x, 200.0f);
    EXPECT_EQ(input().mousePos.y, 380.0f);
    EXPECT_EQ(input().findPointerById(8), input().getPointer(1));

    // A second down of contact 7 (its up never came) ends the old entry and starts a new one.
    script().touch(1, {TouchRecord{30000, 10000, 7, TouchRecord::kDown}});
    pollFrame();
    EXPECT_TRUE(input().isPointerReleased(0));
    EXPECT_TRUE(input().isPointerHeld(1));
    EXPECT_TRUE(input().isPointerPressed(2));
    EXPECT_EQ(input().getPointer(2)->contactId, 7);
    pollFrame();
    EXPECT_EQ(input().getPointer(2), nullptr);
    EXPECT_EQ(input().getPointer(0)->contactId, 8);

    script().touch(3, {TouchRecord{0, 0, 8, TouchRecord::kUp}});
    pollFrame();
    EXPECT_TRUE(input().isPointerReleased(0));
}

TEST_F(QovInputTest, ATouchMessageDeliversAtMostOneHundredContacts) {
    std::vector<TouchRecord> records;
    for (int id = 0; id < 150; ++id) records.push_back(TouchRecord{100 * id, 100, id, TouchRecord::kDown});
    script().touch(0, records);
    pollFrame();
    EXPECT_NE(input().getPointer(99), nullptr);
    EXPECT_EQ(input().getPointer(100), nullptr);
}

TEST_F(QovInputTest, VelocityFollowsMovesAndFadesAfterTenQuietFrames) {
    script().touch(0, {TouchRecord{10000, 10000, 1, TouchRecord::kDown}});
    pollFrame();
    env.clock->advanceMilliseconds(100);
    script().touch(1, {TouchRecord{20000, 10000, 1, TouchRecord::kMove}});
    pollFrame();
    EXPECT_FLOAT_EQ(input().getPointer(0)->velocity.x, 1000.0f); // 100 units in 0.1 s
    for (int i = 0; i < 10; ++i) pollFrame();
    EXPECT_NE(input().getPointer(0)->velocity.x, 0.0f);
    pollFrame();
    EXPECT_EQ(input().getPointer(0)->velocity.x, 0.0f);
}

TEST_F(QovInputTest, PausingDropsEveryEntryAndTheMouseButtons) {
    script().mouseButtonDown(0, 100, 100, 0);
    pollFrame();
    ASSERT_TRUE(input().mouseDown[0]);
    engine->changeQOVmode(Qov::MODE_PAUSED);
    EXPECT_EQ(input().getPointer(0), nullptr);
    EXPECT_FALSE(input().mouseDown[0]);
    EXPECT_FALSE(input().prevMouseDown[0]);
}

TEST_F(QovInputTest, SimulatedClickPressesThenReleasesAtTheMousePosition) {
    input().simulateClick();
    pollFrame();
    EXPECT_TRUE(input().isPointerPressed(0));
    EXPECT_EQ(input().getPointer(0)->screenPos.x, 400.0f);
    pollFrame();
    EXPECT_TRUE(input().isPointerReleased(0));
    EXPECT_TRUE(input().getPointer(0)->clicked);
}
