// The screen manager's own drawables and the start-up screens: the wipe's easing and rings,
// the pointer's visibility by input mode, the splash screen's settings and the title's cues.
#include <gtest/gtest.h>

#include "ScreenTestFixture.h"
#include "input/QovInput.h"
#include "screens/ContextSplash.h"
#include "screens/ContextTitleSequence.h"
#include "screens/IrisWipe.h"
#include "screens/MousePointer.h"

namespace {
class ScreenDrawablesTest : public ScreenTestFixture {};
} // namespace

TEST_F(ScreenDrawablesTest, TheWipeMovesThreePerSecondWithoutPassingItsTarget) {
    IrisWipe wipe;
    wipe.target = 1.0f;
    wipe.tick(0.0, 0.1);
    EXPECT_FLOAT_EQ(wipe.current, 0.3f);
    wipe.tick(0.0, 1.0);
    EXPECT_FLOAT_EQ(wipe.current, 1.0f);
    wipe.target = 0.0f;
    wipe.tick(0.0, 0.2);
    EXPECT_FLOAT_EQ(wipe.current, 0.4f);

    // Closed, it draws rings; open, nothing.
    recorder().reset();
    wipe.current = 1.0f;
    wipe.render();
    EXPECT_FALSE(recorder().commands.empty());
    recorder().reset();
    wipe.current = 0.0f;
    wipe.render();
    EXPECT_TRUE(recorder().commands.empty());
}

TEST_F(ScreenDrawablesTest, ThePointerHidesInTouchModeUnlessTheDebugFeaturesAreOn) {
    MousePointer pointer;
    struct Case {
        bool debugLocked;
        int mode;
        uint32_t alpha;
    } cases[] = {
        {true, QovInput::INPUT_MOUSE, 0xff}, {true, QovInput::INPUT_TOUCH, 0xff}, {false, QovInput::INPUT_TOUCH, 0x40}};
    for (const Case& c : cases) {
        qov->debugLocked = c.debugLocked;
        input().inputMode = c.mode;
        pointer.tick(0.0, 0.02);
        EXPECT_EQ(pointer.color >> 24, c.alpha);
    }
    qov->debugLocked = true;
}

TEST_F(ScreenDrawablesTest, TheSplashClosesItselfAfterThreeAndAHalfSeconds) {
    ContextSplash splash;
    EXPECT_EQ(splash.endTime, 3.5);
    EXPECT_EQ(splash.clearColour, 0xff000000u);
    EXPECT_TRUE(splash.deleteOnPop);
    EXPECT_TRUE(splash.closeOnFire);
    EXPECT_FALSE(splash.showMousePointer);
    EXPECT_EQ(splash.countChildren(), 0) << "no logo in the data, none shown";
}

TEST_F(ScreenDrawablesTest, TheTitleOpensFromBlackClosesTheWipeAt75AndLeavesAfter77Seconds) {
    IrisWipe wipe;
    ContextTitleSequence title(&wipe);
    title.onActivate(true);
    EXPECT_EQ(wipe.current, 1.0f);
    EXPECT_EQ(wipe.target, 1.0f);
    wipe.target = 0.0f; // as the manager does after the activation
    title.tickContents(74.99, 0.02);
    EXPECT_EQ(wipe.target, 0.0f);
    title.tickContents(75.01, 0.02);
    EXPECT_EQ(wipe.target, 1.0f);
    EXPECT_FALSE(title.closing);
    title.tickContents(77.0, 0.02);
    EXPECT_FALSE(title.closing);
    title.tickContents(77.01, 0.01);
    EXPECT_TRUE(title.closing);
}
