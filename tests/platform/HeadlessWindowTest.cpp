// The headless window: scripted events and states arrive pass by pass, exactly as the main
// loop (take events until none, then one frame) will see them.
#include <gtest/gtest.h>

#include "plat/Window.h"
#include "plat/headless/HeadlessScript.h"

namespace {

using EventKind = plat::WindowEvent::Kind;

class PlatformHeadlessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        script().reset();
        plat::WindowShape shape{"Tarvolin Qerlo", 50, 50, 100, 100};
        std::string error;
        window = plat::createWindow(shape, error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override { script().reset(); }

    static plat::HeadlessScript& script() { return plat::HeadlessScript::get(); }

    // Takes the events the main loop would handle before its next frame.
    std::vector<plat::WindowEvent> pass() {
        std::vector<plat::WindowEvent> events;
        plat::WindowEvent event;
        while (window->pollEvent(event)) events.push_back(event);
        return events;
    }

    std::unique_ptr<plat::Window> window;
};

TEST_F(PlatformHeadlessWindow, DeliversEachPassItsOwnEventsBeforeItsFrame) {
    script().mouseMove(0, 10, 20);
    script().mouseButtonDown(2, 11, 21, 0);
    script().mouseButtonUp(2, 12, 22, 0);
    script().mouseWheel(3, -240);

    auto events = pass();
    EXPECT_EQ(script().currentPass(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::MouseMove);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);

    EXPECT_TRUE(pass().empty()); // pass 1: nothing scripted
    events = pass();
    EXPECT_EQ(script().currentPass(), 2);
    ASSERT_EQ(events.size(), 2u); // queueing order within a pass
    EXPECT_EQ(events[0].kind, EventKind::MouseButtonDown);
    EXPECT_EQ(events[1].kind, EventKind::MouseButtonUp);
    EXPECT_EQ(events[1].x, 12);

    // Something scripted for a pass already begun comes at the next chance.
    script().mouseWheel(1, 120);
    events = pass();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].wheelDelta, 120);
    EXPECT_EQ(events[1].wheelDelta, -240);
}

TEST_F(PlatformHeadlessWindow, FocusEventsChangeWhatForegroundAnswers) {
    EXPECT_TRUE(window->isForeground()); // a headless run is focused from the start
    script().focus(1, false);
    script().focus(3, true);

    pass();
    EXPECT_TRUE(window->isForeground());
    auto events = pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::FocusLost);
    EXPECT_FALSE(window->isForeground());
    pass();
    EXPECT_FALSE(window->isForeground());
    events = pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::FocusGained);
    EXPECT_TRUE(window->isForeground());
}

TEST_F(PlatformHeadlessWindow, ReportsCloseOnceWhetherScriptedOrPosted) {
    window->postClose();
    script().close(0);
    auto events = pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Close);
    EXPECT_EQ(script().recorded().closesPosted, 1);
    window->postClose();
    EXPECT_TRUE(pass().empty());
}

TEST_F(PlatformHeadlessWindow, DeliversAtMostOneTouchMessageWorthOfContacts) {
    script().setTouchAvailable(true);
    std::string error;
    window = plat::createWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error);
    ASSERT_TRUE(window->touchAvailable());

    std::vector<plat::TouchRecord> contacts(150);
    for (int i = 0; i < 150; ++i) contacts[i] = {i * 100, -150, i, plat::TouchRecord::kDown};
    script().touch(0, contacts);
    auto events = pass();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].touches.size(), plat::kMaxTouchRecords);
    EXPECT_EQ(events[0].touches.front().id, 0);
    EXPECT_EQ(events[0].touches.back().id, 99);
    EXPECT_EQ(events[0].touches.back().y, -150);

    int x = 5050, y = 6050;
    window->screenToClient(x, y);
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(y, 6000);
}

TEST_F(PlatformHeadlessWindow, DropsTouchWithoutATouchDevice) {
    EXPECT_FALSE(window->touchAvailable());
    script().touch(0, {{100, 100, 7, plat::TouchRecord::kDown}});
    script().mouseMove(0, 1, 1);
    auto events = pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::MouseMove);
}

TEST_F(PlatformHeadlessWindow, FailsCreationWithTheScriptedReason) {
    script().failWindowCreation("no display");
    std::string error;
    EXPECT_FALSE(plat::createWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error));
    EXPECT_EQ(error, "no display");
}

TEST_F(PlatformHeadlessWindow, RecordsWhatTheProgramDoesToIt) {
    const auto& r = script().recorded();
    EXPECT_EQ(r.title, "Tarvolin Qerlo");
    EXPECT_EQ(r.width, 100);
    window->setClientSize(800, 480);
    window->setPosition(10, 20);
    int w = 0, h = 0, x = 0, y = 0;
    window->clientSize(w, h);
    window->position(x, y);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    window->showCursor(false);
    window->warpCursor(400, 240);
    window->clear(0xFFFF0000);
    window->present();
    EXPECT_FALSE(r.cursorVisible);
    ASSERT_EQ(r.cursorWarps.size(), 1u);
    EXPECT_EQ(r.cursorWarps[0], std::make_pair(400, 240));
    EXPECT_EQ(r.clearColour, 0xFFFF0000u);
    EXPECT_EQ(r.clears, 1);
    EXPECT_EQ(r.presents, 1);
}

} // namespace
