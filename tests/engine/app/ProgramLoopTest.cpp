#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "app/GameHost.h"
#include "app/ProgramLoop.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "input/QovInput.h"
#include "object/QovBase.h"
#include "plat/GraphicsRecorder.h"
#include "plat/KeyCodes.h"
#include "plat/Window.h"
#include "plat/headless/HeadlessScript.h"
#include "render/FrameRoot.h"
#include "time/TimeKeeper.h"
#include "util/SystemPaths.h"

namespace {

using Lines = std::vector<std::string>;

// What the test game saw, kept outside the game objects, which the loop deletes.
struct GameRecord {
    int gamesCreated = 0;
    std::vector<int> createdAtPass;
    int ticks = 0;
    int renders = 0;
    std::u16string typed;
    double discardedAtLastTick = 0.0;
    bool quitAfterTick = false;
    int quitAtTick = -1;
    WString exitUrl;
    // Called at each tick with the tick's number (from 0, over all games).
    std::function<void(int)> onTick;
};

GameRecord* record = nullptr;

class TestRoot : public FrameRoot {
public:
    void managedTick(double, double) override {
        if (qov->pQovInput->typedChar) record->typed.push_back(qov->pQovInput->typedChar);
        record->discardedAtLastTick = qov->pTimeKeeper->discardedTime;
        const int tick = record->ticks++;
        if (record->onTick) record->onTick(tick);
    }
    void managedRender() override { ++record->renders; }
    QovBase* rootObject() override { return &object; }

    QovBase object;
};

class TestGame : public GameHost {
public:
    void initPreLoader() override {}
    FrameRoot* getContextManager() override { return &root; }
    bool isQuitRequested() const override { return record->quitAtTick >= 0 && record->ticks > record->quitAtTick; }
    WString getExitUrl() const override { return record->exitUrl; }

    TestRoot root;
};

std::unique_ptr<GameHost> createTestGame() {
    ++record->gamesCreated;
    record->createdAtPass.push_back(plat::HeadlessScript::get().currentPass());
    return std::make_unique<TestGame>();
}

class ProgramLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        record = &game;
        script().reset();
        plat::GraphicsRecorder::get().reset();
        env.writeStaticConfig();
        registerGameFactory(&createTestGame);
    }
    void TearDown() override {
        destroyQOV();
        bRestartRequested = false;
        script().reset();
        plat::GraphicsRecorder::get().reset();
        record = nullptr;
    }

    static plat::HeadlessScript& script() { return plat::HeadlessScript::get(); }

    Lines log() const {
        Lines out;
        for (const std::string& line : env.logLines()) out.push_back(EngineTestEnvironment::unstamped(line));
        return out;
    }
    static int count(const Lines& lines, const std::string& text) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    static int countPrefix(const Lines& lines, const std::string& prefix) {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // The mode steps logged, in order, as "old>new".
    static std::vector<std::string> modeSteps(const Lines& lines) {
        std::vector<std::string> steps;
        const std::string prefix = "Qov::changeQOVmode(): Changing mode from ";
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0)
                steps.push_back(l.substr(prefix.size(), 1) + ">" + l.substr(prefix.size() + 5, 1));
        return steps;
    }

    EngineTestEnvironment env;
    GameRecord game;
};

} // namespace

TEST_F(ProgramLoopTest, WaitsForTheFocusThenCreatesTheEngineAndEndsCleanlyOnClose) {
    script().setForeground(false);
    script().focus(3, true);
    script().close(6);
    const uint32_t before = env.clock->milliseconds();
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(game.createdAtPass, (std::vector<int>{3}));
    // Passes 0, 1 and 2 each slept 100 ms waiting for the focus.
    EXPECT_GE(env.clock->milliseconds() - before, 300u);
    EXPECT_EQ(script().recorded().title, "Tarvolin Qerlo");
    EXPECT_EQ(game.ticks, 3);
    const plat::GraphicsRecorder& gfx = plat::GraphicsRecorder::get();
    EXPECT_EQ(gfx.commandsOf(plat::GfxCommand::Kind::Present).size(), 3u);
    ASSERT_FALSE(gfx.commandsOf(plat::GfxCommand::Kind::Clear).empty());
    EXPECT_EQ(gfx.commandsOf(plat::GfxCommand::Kind::Clear).back()->b, 0xFF000000u);
    const Lines lines = log();
    EXPECT_EQ(count(lines, "createQOV(): Entering game loop."), 1);
    EXPECT_EQ(countPrefix(lines, "WMhooks::"), 0); // the focus came before the engine
    EXPECT_EQ(lines.back(), "Qov::~Qov(): Done. Clean exit.");
    EXPECT_EQ(qov, nullptr);
}

TEST_F(ProgramLoopTest, ClosingBeforeTheEngineExistsEndsWithoutCreatingAnything) {
    script().setForeground(false);
    script().close(2);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(game.gamesCreated, 0);
    EXPECT_EQ(env.dataFile("RaxVesperil.log"), "");
}

TEST_F(ProgramLoopTest, AWindowThatCannotOpenIsReportedAndFails) {
    script().failWindowCreation("no display available");
    testing::internal::CaptureStderr();
    const int status = runProgram();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("no display available"), std::string::npos) << err;
}

TEST_F(ProgramLoopTest, FocusLossPausesWithoutTickingAndDiscardsThePausedTime) {
    script().focus(2, false);
    script().focus(5, true);
    script().close(8);
    EXPECT_EQ(runProgram(), 0);
    const Lines lines = log();
    EXPECT_EQ(count(lines, "WMhooks::windowFocusLost(): Window focus lost."), 1);
    EXPECT_EQ(count(lines, "WMhooks::windowFocusGained(): Window focus gained."), 1);
    EXPECT_EQ(modeSteps(lines), (std::vector<std::string>{"3>2", "2>3"}));
    EXPECT_EQ(countPrefix(lines, "Qov::changeQOVmode(): Change request from 3 to 2 (t="), 1);
    // Passes 0, 1 tick; 2 only changes the mode; 3 and 4 render paused (500 ms each) without
    // ticking; 5 only changes the mode back; 6 and 7 tick.
    EXPECT_EQ(game.ticks, 4);
    EXPECT_EQ(game.renders, 6);
    EXPECT_GE(game.discardedAtLastTick, 1.0);
}

TEST_F(ProgramLoopTest, WithTickWhilePausedPausedFramesTickAndNoTimeIsDiscarded) {
    env.writeUserConfig("[Qov]\r\nbTickWhilePaused=Yes\r\n");
    script().focus(2, false);
    script().focus(5, true);
    script().close(8);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(game.ticks, 6);
    EXPECT_EQ(game.discardedAtLastTick, 0.0);
}

TEST_F(ProgramLoopTest, ALostDeviceFreezesInOneCallAndComesBackThroughPaused) {
    game.onTick = [](int tick) {
        if (tick == 1) plat::GraphicsRecorder::get().cooperativeLevel = plat::D3DERR_DEVICELOST;
    };
    // Frozen frames tick nothing, so the device recovers from the outside at pass 5.
    script().close(10);
    std::unique_ptr<plat::Window> window;
    {
        std::string error;
        plat::WindowShape shape;
        shape.title = "t";
        window = plat::createWindow(shape, error);
    }
    for (int pass = 0; pass < 10; ++pass) {
        plat::WindowEvent event;
        while (window->pollEvent(event)) dispatchWindowEvent(event);
        if (pass == 5) plat::GraphicsRecorder::get().cooperativeLevel = plat::D3DERR_DEVICENOTRESET;
        ASSERT_TRUE(runFrame(nullptr, *window));
    }
    const Lines lines = log();
    EXPECT_EQ(
        count(lines, "Qov::frame(): OK dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST (0x88760868)."), 1);
    EXPECT_EQ(count(lines, "Qov::frame(): FROZEN dxDevice->TestCooperativeLevel() returned D3DERR_DEVICELOST "
                           "(0x88760868)."),
              2);
    EXPECT_EQ(modeSteps(lines), (std::vector<std::string>{"3>2", "2>1", "1>2", "2>3"}));
    // One request walked 3 to 1: a single request line for it.
    EXPECT_EQ(countPrefix(lines, "Qov::changeQOVmode(): Change request from 3 to 1 (t="), 1);
    EXPECT_EQ(qov->qovMode, Qov::MODE_OK);
    destroyQOV(); // before the window it was made for
}

// A presentation change asked for while paused waits for the first frame back in MODE_OK.
TEST_F(ProgramLoopTest, APresentationResetRequestedWhilePausedWaitsForModeOk) {
    env.writeUserConfig("[Qov]\r\nbTickWhilePaused=Yes\r\n");
    game.onTick = [](int tick) {
        if (tick == 2) qov->bResetPresentation = true;
    };
    script().focus(1, false);
    script().focus(4, true);
    script().close(10);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(modeSteps(log()), (std::vector<std::string>{"3>2", "2>3", "3>2", "2>1", "1>2", "2>3"}));
}

TEST_F(ProgramLoopTest, ARestartRecreatesGameAndEngineInTheSameWindow) {
    game.onTick = [](int tick) {
        if (tick == 1) bRestartRequested = true;
    };
    script().close(6);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(game.createdAtPass, (std::vector<int>{0, 2}));
    EXPECT_EQ(script().recorded().windowsCreated, 1);
    // The log starts anew with each engine.
    const Lines lines = log();
    EXPECT_EQ(count(lines, "createQOV(): Entering game loop."), 1);
    EXPECT_EQ(lines.back(), "Qov::~Qov(): Done. Clean exit.");
}

TEST_F(ProgramLoopTest, TheQuitFlagClosesTheWindowAndTheProgramEndsWithStatusZero) {
    game.quitAtTick = 2;
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(script().recorded().closesPosted, 1);
    EXPECT_EQ(game.ticks, 3);
    EXPECT_EQ(log().back(), "Qov::~Qov(): Done. Clean exit.");
}

TEST_F(ProgramLoopTest, TheExitPageOpensOnlyForWebAddressesAndShippedDocumentsAfterTheShutdown) {
    // A document beside the program opens by its absolute path; other local names never do.
    const std::string document = "qov-test-document-" + std::to_string(::getpid()) + ".htm";
    const std::string documentPath = wstringToUtf8(getProgramFolder()) + document;
    std::FILE* file = std::fopen(documentPath.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const WString documentName = utf8ToWString(document);
    struct Row {
        const char16_t* url;
        bool opened;
    };
    for (const Row& row :
         {Row{u"https://example.org/thanks", true}, Row{u"file:///bin/sh", false}, Row{u"/usr/bin/xterm", false},
          Row{u"", false}, Row{documentName.c_str(), true}, Row{u"missing-document.htm", false},
          Row{u"../readme.htm", false}, Row{u".hidden.htm", false}}) {
        script().reset();
        game.exitUrl = row.url;
        game.quitAtTick = 0;
        game.ticks = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runProgram(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(script().recorded().openedUrls.size(), row.opened ? 1u : 0u) << testUtf8(row.url);
        if (row.url == documentName && !script().recorded().openedUrls.empty()) {
            const std::string& opened = script().recorded().openedUrls[0];
            EXPECT_EQ(opened.rfind("file:///", 0), 0u) << opened;
            EXPECT_EQ(opened.substr(opened.size() - document.size() - 1), "/" + document);
        }
    }
    std::remove(documentPath.c_str());
}

TEST_F(ProgramLoopTest, TypedCharactersArriveOnePerFrameWithoutLoss) {
    script().text(1, "abc");
    script().keyDown(1, plat::DIK_RETURN);
    script().close(8);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(game.typed, u"abc\r");
}

TEST_F(ProgramLoopTest, F9NamesTheScreenshotByDateAndGameTimeAndRightShiftChoosesBmp) {
    env.clock->setUtcSeconds(1767323045); // 2026-01-02 03.04.05 UTC
    std::vector<std::string> names;
    game.onTick = [&names](int tick) {
        if (tick == 1) names.push_back(testUtf8(qov->getScreenshotFilePath()));
    };
    script().keyDown(1, plat::DIK_RSHIFT);
    script().keyDown(1, plat::DIK_F9);
    script().close(5);
    EXPECT_EQ(runProgram(), 0);
    ASSERT_EQ(names.size(), 1u);
    const std::string prefix = env.dataFolder() + "RaxVesperil 2026-01-02 03.04.05 ";
    EXPECT_EQ(names[0].rfind(prefix, 0), 0u) << names[0];
    EXPECT_EQ(names[0].substr(names[0].size() - 4), ".bmp");
    // F9 held over four frames takes one picture.
    EXPECT_EQ(plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::CaptureBackBuffer).size(), 1u);
}

TEST_F(ProgramLoopTest, TheDebugTimeKeysScaleTheFrameDeltaOnlyWhenUnlocked) {
    for (bool unlocked : {false, true}) {
        script().reset();
        env.writeUserConfig(unlocked ? "[Qov]\r\ndebugCode=31862\r\n" : "[Qov]\r\ndebugCode=1\r\n");
        std::vector<double> ratios;
        game.onTick = [&ratios](int) {
            const double plain = qov->timer.globalClock - qov->timer.previousGlobalClock;
            if (plain > 0.0) ratios.push_back(qov->getFrameDelta() / plain);
        };
        script().keyDown(1, plat::DIK_F11);
        script().keyUp(3, plat::DIK_F11);
        script().keyDown(3, plat::DIK_F10);
        script().close(5);
        EXPECT_EQ(runProgram(), 0);
        ASSERT_GE(ratios.size(), 3u);
        EXPECT_DOUBLE_EQ(ratios.back(), unlocked ? 0.1 : 1.0);
        EXPECT_DOUBLE_EQ(ratios[ratios.size() - 3], unlocked ? 5.0 : 1.0);
    }
}

TEST_F(ProgramLoopTest, StatisticsRingsWrapAfter512TickedFrames) {
    script().close(Qov::kStatisticsRingSize + 3);
    int overwritten = 0;
    game.onTick = [&overwritten](int) {
        // Ticks run before the frame writes its ring entry: frame 513 writes entry 1 after this.
        if (qov->frameCounter == Qov::kStatisticsRingSize + 1) qov->workTimeRing[1] = -7;
        if (qov->frameCounter == Qov::kStatisticsRingSize + 2) overwritten = qov->workTimeRing[1];
    };
    EXPECT_EQ(runProgram(), 0);
    EXPECT_GE(overwritten, 0);
}
