// The debug console: camera placement, the Left Shift + Grave toggle, typed characters,
// scrolling and following, the drawing of the input line and 41 history lines, printing to
// the log, and the command table with its scan-style matching.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "ScreenTestFixture.h"
#include "base/Text.h"
#include "camera/Camera.h"
#include "core/Console.h"
#include "core/ErrorManager.h"
#include "font/FontGDI.h"
#include "plat/KeyCodes.h"
#include "time/TimeKeeper.h"

namespace {

struct Drawn {
    float x, y, z;
    uint32_t colour, flags;
    std::string text;
    int32_t debugLevel; // the engine's while the text was drawn
};

class ConsoleTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        qov->debugLocked = false;
        FontGDI::setDrawObserverForTesting(
            [this](float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text) {
                drawn.push_back({x, y, z, colour, flags, testUtf8(text), qov->debugLevel});
            });
    }
    void TearDown() override { FontGDI::setDrawObserverForTesting(nullptr); }

    static Console& console() { return *qov->pConsole; }

    // One frame of the console with these keys held now (and in the previous poll) and this
    // character typed.
    static void frame(std::initializer_list<int> down = {}, std::initializer_list<int> downBefore = {},
                      char16_t typed = 0) {
        setKeys(down, downBefore);
        input().typedChar = typed;
        console().managedTick(0.0, 0.0);
    }
    static void toggle() { frame({plat::DIK_LSHIFT, plat::DIK_GRAVE}); }
    static void type(const std::u16string& text) {
        for (char16_t c : text) frame({}, {}, c);
    }

    std::vector<Drawn> drawn;
};

} // namespace

TEST_F(ConsoleTest, TheCameraShowsOnePixelPerUnitOverTheDrawingArea) {
    ASSERT_EQ(graphics().viewportWidth, 800);
    ASSERT_EQ(graphics().viewportHeight, 480);
    Camera& camera = *console().camera;
    EXPECT_EQ(camera.position.z, -400.0f);
    EXPECT_EQ(camera.position.x, 0.0f);
    EXPECT_EQ(camera.aspectRatio, 0.6f);
    EXPECT_TRUE(logged("Console::Console(): Starting console..."));

    // A new drawing area (odd width: half of it is cut toward zero).
    graphics().viewportWidth = 641;
    graphics().viewportHeight = 400;
    camera.target.x = 55.0f;
    console().onPresentationRestored();
    EXPECT_EQ(camera.position.z, -320.0f);
    EXPECT_EQ(camera.target.x, 0.0f);
    EXPECT_EQ(camera.aspectRatio, 400.0f / 641.0f);
}

TEST_F(ConsoleTest, TheToggleNeedsLeftShiftAndTheGraveKeysDownEdgeWhileUnlocked) {
    using namespace plat;
    struct Case {
        const char* name;
        bool locked;
        std::initializer_list<int> down, downBefore;
        bool toggles;
    } cases[] = {
        {"left shift + grave", false, {DIK_LSHIFT, DIK_GRAVE}, {}, true},
        {"both shifts + grave", false, {DIK_LSHIFT, DIK_RSHIFT, DIK_GRAVE}, {}, true},
        {"shift held before", false, {DIK_LSHIFT, DIK_GRAVE}, {DIK_LSHIFT}, true},
        {"grave held before", false, {DIK_LSHIFT, DIK_GRAVE}, {DIK_LSHIFT, DIK_GRAVE}, false},
        {"right shift", false, {DIK_RSHIFT, DIK_GRAVE}, {}, false},
        {"grave alone", false, {DIK_GRAVE}, {}, false},
        {"locked", true, {DIK_LSHIFT, DIK_GRAVE}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool open : {false, true}) {
            console().bOpen = open;
            qov->debugLocked = c.locked;
            frame(c.down, c.downBefore);
            EXPECT_EQ(console().bOpen, open != c.toggles);
        }
    }

    // The toggling tick takes neither the typed character nor the scroll keys; closing keeps
    // what was typed.
    qov->debugLocked = false;
    console().bOpen = false;
    console().print(u"a");
    console().print(u"b");
    frame({DIK_LSHIFT, DIK_GRAVE, DIK_PRIOR}, {}, u'x');
    EXPECT_TRUE(console().bOpen);
    EXPECT_EQ(console().inputLine, u"");
    EXPECT_EQ(console().scrollIndex, 1);
    type(u"yz");
    toggle();
    EXPECT_FALSE(console().bOpen);
    EXPECT_EQ(console().inputLine, u"yz");
    // A closed console takes no characters.
    type(u"w");
    EXPECT_EQ(console().inputLine, u"yz");
}

TEST_F(ConsoleTest, TypedCharactersEditTheInputLineAndEnterRunsIt) {
    toggle();
    frame({}, {}, 8); // backspace on an empty line
    EXPECT_EQ(console().inputLine, u"");
    type(u"ab");
    frame(); // no character this frame
    type(u"\bc\t");
    EXPECT_EQ(console().inputLine, u"ac\t"); // control characters are kept

    console().inputLine = u"debug 3";
    frame({}, {}, 13);
    EXPECT_EQ(qov->debugLevel, 3);
    EXPECT_EQ(console().inputLine, u"");
    EXPECT_TRUE(console().lines.empty()); // the command is not echoed

    frame({}, {}, 13); // the empty command does nothing
    EXPECT_TRUE(console().lines.empty());
    EXPECT_EQ(console().scrollIndex, -1);
}

TEST_F(ConsoleTest, ScrollingStopsAtBothEndsAndTheViewFollowsOnlyAtTheNewestLine) {
    toggle();
    frame({plat::DIK_PRIOR});
    frame({plat::DIK_NEXT});
    EXPECT_EQ(console().scrollIndex, -1); // nothing to scroll
    console().print(u"line %d", 0);
    EXPECT_EQ(console().scrollIndex, 0);
    for (int i = 1; i < 5; ++i) console().print(u"line %d", i);
    EXPECT_EQ(console().scrollIndex, 4);

    for (int i = 0; i < 10; ++i) frame({plat::DIK_PRIOR});
    EXPECT_EQ(console().scrollIndex, 0);
    console().print(u"line 5");
    EXPECT_EQ(console().scrollIndex, 0); // scrolled back: the view stays
    frame({plat::DIK_NEXT, plat::DIK_PRIOR});
    EXPECT_EQ(console().scrollIndex, 0); // Page Up wins
    for (int i = 0; i < 10; ++i) frame({plat::DIK_NEXT});
    EXPECT_EQ(console().scrollIndex, 5);
    console().print(u"line 6");
    EXPECT_EQ(console().scrollIndex, 6); // at the newest line again: it follows
}

TEST_F(ConsoleTest, KeepsTheNewestLinesOnlyAndTheViewOnTheSameLine) {
    const int32_t kept = static_cast<int32_t>(Console::kMaxKeptLines);
    for (int32_t i = 0; i < kept + 10; ++i) console().print(u"line %d", i);
    ASSERT_EQ(console().lines.size(), Console::kMaxKeptLines);
    EXPECT_EQ(console().lines.front(), u"line 10");
    EXPECT_EQ(console().scrollIndex, kept - 1); // still following the newest
    toggle();
    frame({plat::DIK_PRIOR});
    console().print(u"one more");
    EXPECT_EQ(console().lines[size_t(console().scrollIndex)], formatString(u"line %d", kept + 8));
}

TEST_F(ConsoleTest, PageKeysStepOncePerPressAndPerKeyboardRepeat) {
    toggle();
    for (int i = 0; i < 5; ++i) console().print(u"line %d", i);
    struct Step {
        const char* what;
        std::initializer_list<int> down, downBefore;
        double repeatTimer; // what the input's poll left
        int32_t scrollIndex;
    } steps[] = {
        {"Page Up pressed", {plat::DIK_PRIOR}, {}, 0.25, 3},
        {"held, repeat not due", {plat::DIK_PRIOR}, {plat::DIK_PRIOR}, 0.1, 3},
        {"held, repeat not due again", {plat::DIK_PRIOR}, {plat::DIK_PRIOR}, 0.05, 3},
        {"held, repeat due", {plat::DIK_PRIOR}, {plat::DIK_PRIOR}, 0.0, 2},
        {"released", {}, {plat::DIK_PRIOR}, 0.0, 2},
        {"Page Down pressed", {plat::DIK_NEXT}, {}, 0.25, 3},
        {"Page Down held", {plat::DIK_NEXT}, {plat::DIK_NEXT}, 0.1, 3},
        {"both pressed: Page Up wins", {plat::DIK_NEXT, plat::DIK_PRIOR}, {}, 0.25, 2},
        {"another key held: no step", {plat::DIK_A}, {}, 0.25, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        input().repeatTimer = step.repeatTimer;
        frame(step.down, step.downBefore);
        EXPECT_EQ(console().scrollIndex, step.scrollIndex);
    }
}

TEST_F(ConsoleTest, PrintedLinesGoToTheLogWithoutAMethodName) {
    console().print(u"%s has %d lines", WString(u"console"), 2);
    console().print(WString(u"%.2f"), 1.5);
    ASSERT_EQ(console().lines.size(), 2u);
    EXPECT_EQ(console().lines[0], u"console has 2 lines");
    stop();
    EXPECT_TRUE(logged("> console has 2 lines"));
    EXPECT_TRUE(logged("> 1.50"));
}

TEST_F(ConsoleTest, DrawsTheInputLineAndFortyOneHistoryLines) {
    for (int i = 0; i < 100; ++i) console().print(u"line %d", i);
    ASSERT_EQ(console().scrollIndex, 99);
    console().inputLine = u"abc";

    console().managedRender();
    EXPECT_TRUE(drawn.empty()); // closed: nothing drawn

    toggle();
    qov->debugLevel = 5;
    qov->timer.globalClock = 10.0; // 80 eighths: the cursor shows
    console().managedRender();
    ASSERT_EQ(drawn.size(), 42u);
    const int height = qov->pFontGDI->heightPixels;
    EXPECT_EQ(drawn[0].text, "> abc_");
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].x, -400.0f);
        EXPECT_EQ(drawn[i].y, static_cast<float>(-240 + height * static_cast<int>(i + 1)));
        EXPECT_EQ(drawn[i].z, 0.0f);
        EXPECT_EQ(drawn[i].colour, 0xFFFFFFFFu);
        EXPECT_EQ(drawn[i].flags, 0u);
        EXPECT_EQ(drawn[i].debugLevel, 0);
        if (i > 0) {
            EXPECT_EQ(drawn[i].text, "line " + std::to_string(100 - i));
        }
    }
    EXPECT_EQ(drawn.back().text, "line 59");
    EXPECT_EQ(qov->debugLevel, 5);

    // The cursor hides for the next eighth of a second; a scrolled view starts lower.
    drawn.clear();
    qov->timer.globalClock = 10.125;
    console().scrollIndex = 3;
    console().managedRender();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].text, "> abc");
    EXPECT_EQ(drawn[1].text, "line 3");
    EXPECT_EQ(drawn[4].text, "line 0");
}

TEST_F(ConsoleTest, CommandsMatchLikeTheWideScanFunctions) {
    struct Case {
        const char16_t* command;
        int32_t debugLevel;
        double period;
        bool fontCache;
        bool locked;
        const char* printed; // null: nothing printed
    } cases[] = {
        {u"debug 5", 5, 0.001, true, false, nullptr},
        {u"debug5", 5, 0.001, true, false, nullptr},
        {u"debug \t -3xyz", -3, 0.001, true, false, nullptr},
        {u"debug +7", 7, 0.001, true, false, nullptr},
        {u"debug", 1, 0.001, true, false, "Unknown command: debug"},
        {u"debug x", 1, 0.001, true, false, "Unknown command: debug x"},
        {u"debug -", 1, 0.001, true, false, "Unknown command: debug -"},
        {u"Debug 5", 1, 0.001, true, false, "Unknown command: Debug 5"},
        {u" debug 5", 1, 0.001, true, false, "Unknown command:  debug 5"},
        {u"fps 0.02 now", 1, 0.02, true, false, nullptr},
        {u"fps50", 1, 50.0, true, false, nullptr},
        {u"fps .5", 1, 0.5, true, false, nullptr},
        {u"fps -1", 1, -1.0, true, false, nullptr},
        {u"fps", 1, 0.001, true, false, "Unknown command: fps"},
        {u"fps now", 1, 0.001, true, false, "Unknown command: fps now"},
        {u"fontcache 0", 1, 0.001, false, false, nullptr},
        {u"fontcache 7", 1, 0.001, true, false, nullptr},
        {u"rel 1", 1, 0.001, true, true, nullptr},
        {u"rel 0", 1, 0.001, true, false, nullptr},
        {u"crash now", 1, 0.001, true, false, "Unknown command: crash now"},
        {u"hello", 1, 0.001, true, false, "Unknown command: hello"},
        {u"", 1, 0.001, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testUtf8(c.command));
        qov->debugLevel = 1;
        qov->timer.period = 0.001;
        qov->timer.globalClock = qov->timer.previousGlobalClock = -1.0;
        graphics().bEnableFontCache = true;
        qov->debugLocked = c.command == std::u16string(u"rel 0");
        console().lines.clear();
        console().scrollIndex = -1;
        env.clock->advanceMilliseconds(10);

        console().executeCommand(c.command);
        EXPECT_EQ(qov->debugLevel, c.debugLevel);
        EXPECT_EQ(qov->timer.period, c.period);
        EXPECT_EQ(graphics().bEnableFontCache, c.fontCache);
        EXPECT_EQ(qov->debugLocked, c.locked);
        if (c.period != 0.001) {
            // A new period starts from now, so no frame time spans the change.
            EXPECT_EQ(qov->timer.globalClock, qov->pTimeKeeper->getTime());
            EXPECT_EQ(qov->timer.previousGlobalClock, qov->timer.globalClock);
        }
        if (c.printed) {
            ASSERT_EQ(console().lines.size(), 1u);
            EXPECT_EQ(testUtf8(console().lines[0]), c.printed);
        } else {
            EXPECT_TRUE(console().lines.empty());
        }
    }
}

TEST_F(ConsoleTest, RelockingClosesTheConsoleForGood) {
    toggle();
    type(u"rel 1\r");
    EXPECT_TRUE(qov->debugLocked);
    EXPECT_FALSE(console().bOpen);
    toggle(); // locked: the toggle does nothing
    EXPECT_FALSE(console().bOpen);
    type(u"rel 0\r"); // closed: typing goes nowhere
    EXPECT_TRUE(qov->debugLocked);

    qov->debugLocked = false;
    toggle();
    type(u"rel 0\r"); // unlocking leaves it open
    EXPECT_TRUE(console().bOpen);
}

TEST_F(ConsoleTest, CrashEndsWithAFatalError) {
    EXPECT_FATAL(console().executeCommand(u"crash"), u"Crash requested.");
    try {
        console().executeCommand(u"crash");
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(fatal.report.function, "Console::executeCommand");
    }
    EXPECT_EQ(testUtf8(Console::classRecord.getName()), "Console");
    EXPECT_EQ(Console::classRecord.pParent, &Context::classRecord);
    EXPECT_EQ(Console::classRecord.factory, nullptr);
}

// The real crash path in a death test's child: the crash handler writes its dump.
TEST(ConsoleDeathTest, Crash2RaisesAnAccessViolationForTheCrashHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTestEnvironment env;
    env.writeStaticConfig();
    EXPECT_EXIT(
        {
            setFatalHandler(nullptr);
            installCrashHandler();
            new Qov(nullptr, nullptr);
            qov->pConsole->executeCommand(u"crash2");
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(env.dataFile("crash.RaxVesperil.mdmp").rfind("QOVDUMP1\nsignal: 11 SIGSEGV\n", 0), 0u);
}
