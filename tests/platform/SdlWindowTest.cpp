// Smoke test of the real window: SDL opens it with an OpenGL 3.3 core context, the stand-in
// drawing path clears it to a colour, and it gets the input focus. Runs on the offscreen
// driver unless SDL_VIDEODRIVER names another (e.g. x11 under xvfb-run); skipped where no
// driver can run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "plat/Clock.h"
#include "plat/Input.h"
#include "plat/KeyCodes.h"
#include "plat/Window.h"
#include "plat/testing/WindowProbe.h"

namespace {

std::unique_ptr<plat::Window> openRealWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return plat::testing::createRealWindow({"Tarvolin Qerlo", 50, 50, 160, 120}, error);
}

} // namespace

TEST(PlatformSdlWindow, OpensWithAGl33CoreContextAndShowsTheClearColour) {
    std::string error;
    auto window = openRealWindow(error);
    if (!window) GTEST_SKIP() << "no SDL video driver here: " << error;

    plat::testing::GlContextInfo info;
    ASSERT_TRUE(plat::testing::glContextInfo(*window, info));
    EXPECT_GE(info.major * 10 + info.minor, 33) << info.renderer;
    EXPECT_TRUE(info.coreProfile);

    int width = 0, height = 0;
    window->clientSize(width, height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_FALSE(window->isMinimised());

    for (uint32_t colour : {0xFFFF0000u, 0xFF000000u, 0xFF2040A0u}) {
        window->clear(colour);
        uint32_t corner = 0, middle = 0;
        ASSERT_TRUE(plat::testing::readBackBufferPixel(*window, 0, 0, corner));
        ASSERT_TRUE(plat::testing::readBackBufferPixel(*window, width / 2, height - 1, middle));
        EXPECT_EQ(corner, colour) << std::hex << corner;
        EXPECT_EQ(middle, colour) << std::hex << middle;
        window->present();
    }

    // The window asked for the focus when it opened; a real display grants it within a moment
    // (the offscreen driver has no focus to give and counts as focused).
    plat::WindowEvent event;
    bool focused = window->isForeground();
    for (int attempt = 0; attempt < 100 && !focused; ++attempt) {
        while (window->pollEvent(event)) {}
        focused = window->isForeground();
        if (!focused) plat::clock().sleepMilliseconds(20);
    }
    EXPECT_TRUE(focused) << "driver " << info.videoDriver;

    window->postClose();
    int closes = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        window->postClose();
        while (window->pollEvent(event)) closes += event.kind == plat::WindowEvent::Kind::Close;
    }
    EXPECT_EQ(closes, 1);
}

TEST(PlatformSdlWindow, FailsWithTheReasonWhenNoDriverCanRun) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = plat::testing::createRealWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error);
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("video"), std::string::npos) << error;
}

TEST(PlatformSdlWindow, NeedsADisplayUnlessADriverIsNamed) {
    // The display variables go for the test and come back after it, whatever it ends with.
    struct Unset {
        const char* name;
        bool had = false;
        std::string value;
        explicit Unset(const char* variable) : name(variable) {
            if (const char* v = std::getenv(name)) had = true, value = v;
            unsetenv(name);
        }
        ~Unset() {
            if (had)
                setenv(name, value.c_str(), 1);
            else
                unsetenv(name);
        }
    } driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");

    struct Case {
        const char* name;
        const char* driver;  // SDL_VIDEODRIVER, null: unset
        const char* display; // DISPLAY, null: unset
        const char* error;   // null: the window opens
    } cases[] = {
        {"no display, no driver named", nullptr, nullptr,
         "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"an empty driver name names none", "", nullptr,
         "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        // SDL would fall back to its off-screen driver here.
        {"a display that does not answer", nullptr, ":4093",
         "the display could not be opened (DISPLAY=:4093): x11 not available"},
        {"the off-screen driver when named", "offscreen", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.driver) setenv("SDL_VIDEODRIVER", c.driver, 1);
        if (c.display) setenv("DISPLAY", c.display, 1);
        std::string error;
        auto window = plat::testing::createRealWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        if (!c.error) {
            if (!window) GTEST_SKIP() << "the off-screen driver cannot run here: " << error;
            EXPECT_EQ(window->driver(), "offscreen");
        } else {
            EXPECT_FALSE(window);
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(PlatformSdlWindow, TranslatesSystemEventsIntoWindowEvents) {
    using plat::testing::SdlTestEvent;
    using Type = SdlTestEvent::Type;
    using Kind = plat::WindowEvent::Kind;
    std::string error;
    auto window = openRealWindow(error);
    if (!window) GTEST_SKIP() << "no SDL video driver here: " << error;
    ASSERT_TRUE(plat::testing::pretendTouchDevice(*window));
    int left = 0, top = 0, width = 0, height = 0;
    window->position(left, top);
    window->clientSize(width, height);

    plat::WindowEvent event;
    while (window->pollEvent(event)) {} // whatever the system queued on opening

    const auto push = [&](SdlTestEvent e) { ASSERT_TRUE(plat::testing::pushSdlTestEvent(*window, e)); };
    SdlTestEvent e;
    // Three contacts in a row travel as one touch message; the mouse events the system makes
    // from them are dropped, real mouse events are not.
    e.type = Type::FingerDown, e.fingerId = 7, e.fingerX = 0.5f, e.fingerY = 0.25f;
    push(e);
    e.type = Type::FingerMotion, e.fingerId = 7, e.fingerX = 0.75f;
    push(e);
    e.type = Type::FingerUp, e.fingerId = 8, e.fingerX = 0.0f, e.fingerY = 0.0f;
    push(e);
    e = {}, e.type = Type::MouseMotion, e.fromTouch = true, e.x = 3;
    push(e);
    e = {}, e.type = Type::MouseMotion, e.x = 4, e.y = 5;
    push(e);
    // Buttons: SDL's 1, 3, 2 are left, right, middle; side buttons are not reported.
    e = {}, e.type = Type::MouseButtonDown, e.sdlButton = 3, e.x = 6, e.y = 7;
    push(e);
    e.type = Type::MouseButtonUp, e.sdlButton = 2;
    push(e);
    e.sdlButton = 4;
    push(e);
    e.type = Type::MouseButtonDown, e.sdlButton = 1, e.fromTouch = true;
    push(e);
    // Wheel: 120 per notch, turned around when the system reports flipped scrolling.
    e = {}, e.type = Type::MouseWheel, e.wheelY = 2;
    push(e);
    e.wheelY = 1, e.wheelFlipped = true;
    push(e);
    e.wheelY = 0;
    push(e);
    // Typing: text, plus the control characters of the keys that send none.
    e = {}, e.type = Type::Text, e.text = "a\xC3\xA9";
    push(e);
    e = {}, e.type = Type::KeyDown, e.scancode = 42; // Backspace
    push(e);
    e.repeat = true;
    push(e);
    e.scancode = 88; // keypad Enter
    push(e);
    e.scancode = 4; // A: its character comes as text
    push(e);

    std::vector<plat::WindowEvent> events;
    while (window->pollEvent(event)) {
        // A real display may still be settling the focus of the new window.
        if (event.kind != Kind::FocusGained && event.kind != Kind::FocusLost) events.push_back(event);
    }
    ASSERT_EQ(events.size(), 6u);

    EXPECT_EQ(events[0].kind, Kind::Touch);
    ASSERT_EQ(events[0].touches.size(), 3u);
    const plat::TouchRecord& down = events[0].touches[0];
    EXPECT_EQ(down.x, (left * 2 + width) * 50); // (left + 0.5 × width) × 100
    EXPECT_EQ(down.y, (top * 4 + height) * 25);
    EXPECT_EQ(down.id, 7);
    EXPECT_EQ(down.flags, plat::TouchRecord::kDown);
    EXPECT_EQ(events[0].touches[1].flags, plat::TouchRecord::kMove);
    EXPECT_EQ(events[0].touches[1].x, (left * 4 + width * 3) * 25);
    EXPECT_EQ(events[0].touches[2].flags, plat::TouchRecord::kUp);
    EXPECT_EQ(events[0].touches[2].x, left * 100);

    EXPECT_EQ(events[1].kind, Kind::MouseMove);
    EXPECT_EQ(events[1].x, 4);
    EXPECT_EQ(events[1].y, 5);
    EXPECT_EQ(events[2].kind, Kind::MouseButtonDown);
    EXPECT_EQ(events[2].button, 1);
    EXPECT_EQ(events[2].x, 6);
    EXPECT_EQ(events[3].kind, Kind::MouseButtonUp);
    EXPECT_EQ(events[3].button, 2);
    EXPECT_EQ(events[4].kind, Kind::MouseWheel);
    EXPECT_EQ(events[4].wheelDelta, 240);
    EXPECT_EQ(events[5].wheelDelta, -120);

    std::u16string typed;
    while (char16_t unit = window->takeCharacter()) typed += unit;
    EXPECT_EQ(typed, u"a\u00E9\b\b\r");
}

// A key tapped between two reads (down and up again within one slow frame) reads as down once,
// then as up: a short press is never lost. SDL's own key state never saw it down here.
TEST(PlatformSdlWindow, AKeyTappedBetweenTwoReadsReadsAsDownOnce) {
    std::string error;
    auto window = openRealWindow(error);
    if (!window) GTEST_SKIP() << "no SDL video driver here: " << error;
    auto input = plat::testing::createRealInputSystem(*window, error);
    ASSERT_NE(input, nullptr) << error;
    std::unique_ptr<plat::KeyboardDevice> keyboard;
    ASSERT_EQ(input->createKeyboard(keyboard), plat::DI_OK);
    plat::WindowEvent event;
    for (int attempt = 0; attempt < 100 && !window->isForeground(); ++attempt) {
        while (window->pollEvent(event)) {}
        if (!window->isForeground()) plat::clock().sleepMilliseconds(20);
    }
    ASSERT_EQ(keyboard->acquire(), plat::DI_OK);
    uint8_t state[plat::kKeyboardStateSize] = {};
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_SPACE], 0) << "nothing pressed yet";
    plat::testing::pushKeyTap(*window, plat::testing::kSpaceScancode);
    while (window->pollEvent(event)) {}
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_SPACE], 0x80) << "the tap reads as down";
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_SPACE], 0) << "and only once";
    keyboard.reset();
    input.reset();
    window->postClose();
}

