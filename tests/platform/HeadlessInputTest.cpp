// The headless keyboard and controllers: scripted states per pass, and DirectInput's
// foreground acquisition rules, which the engine's poll relies on.
#include <gtest/gtest.h>

#include "plat/Input.h"
#include "plat/KeyCodes.h"
#include "plat/Window.h"
#include "plat/headless/HeadlessScript.h"

namespace {

class PlatformHeadlessInput : public ::testing::Test {
protected:
    void SetUp() override {
        script().reset();
        std::string error;
        window = plat::createWindow({"Tarvolin Qerlo", 50, 50, 100, 100}, error);
        ASSERT_TRUE(window);
        input = plat::createInputSystem(*window, error);
        ASSERT_TRUE(input) << error;
    }
    void TearDown() override { script().reset(); }

    static plat::HeadlessScript& script() { return plat::HeadlessScript::get(); }
    void pass() {
        plat::WindowEvent event;
        while (window->pollEvent(event)) {}
    }

    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::InputSystem> input;
};

TEST_F(PlatformHeadlessInput, KeyboardFollowsTheScriptPassByPass) {
    std::unique_ptr<plat::KeyboardDevice> keyboard;
    ASSERT_EQ(input->createKeyboard(keyboard), plat::DI_OK);
    uint8_t state[plat::kKeyboardStateSize] = {};

    script().keyDown(1, plat::DIK_F9);
    script().keyDown(1, plat::DIK_RSHIFT);
    script().keyUp(2, plat::DIK_F9);

    pass();                                                         // pass 0
    EXPECT_EQ(keyboard->readState(state), plat::DIERR_NOTACQUIRED); // created unacquired
    EXPECT_EQ(keyboard->acquire(), plat::DI_OK);
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_F9], 0);

    pass(); // pass 1
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_F9], 0x80);
    EXPECT_EQ(state[plat::DIK_RSHIFT], 0x80);

    pass(); // pass 2
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_F9], 0);
    EXPECT_EQ(state[plat::DIK_RSHIFT], 0x80);
}

TEST_F(PlatformHeadlessInput, LosingTheFocusLosesTheAcquisitionAndKeepsTheLastState) {
    std::unique_ptr<plat::KeyboardDevice> keyboard;
    input->createKeyboard(keyboard);
    keyboard->acquire();
    uint8_t state[plat::kKeyboardStateSize] = {};
    script().keyDown(0, plat::DIK_SPACE);
    script().focus(1, false);
    script().keyUp(1, plat::DIK_SPACE);
    script().focus(2, true);

    pass();
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    pass();
    EXPECT_EQ(keyboard->readState(state), plat::DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->acquire(), plat::DIERR_OTHERAPPHASPRIO);
    EXPECT_EQ(keyboard->readState(state), plat::DIERR_NOTACQUIRED);
    EXPECT_EQ(state[plat::DIK_SPACE], 0x80); // untouched by failed reads
    pass();
    EXPECT_EQ(keyboard->acquire(), plat::DI_OK);
    ASSERT_EQ(keyboard->readState(state), plat::DI_OK);
    EXPECT_EQ(state[plat::DIK_SPACE], 0);

    script().failNextKeyboardRead();
    EXPECT_EQ(keyboard->readState(state), plat::DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->readState(state), plat::DIERR_NOTACQUIRED);
}

TEST_F(PlatformHeadlessInput, ControllersEnumerateRangeAndReadScriptedStates) {
    const int pad = script().addController("Pad instance", "Pad product");
    const int stick = script().addController("Stick instance", "Stick product");
    script().failAxisRange(stick, plat::JoyAxis::Y);

    const auto found = input->enumerateControllers();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].instanceName, "Pad instance");
    EXPECT_EQ(found[1].productName, "Stick product");

    std::unique_ptr<plat::GameController> first, second;
    ASSERT_EQ(input->createController(found[pad], first), plat::DI_OK);
    ASSERT_EQ(input->createController(found[stick], second), plat::DI_OK);
    EXPECT_EQ(first->setAxisRange(plat::JoyAxis::X, -1000, 1000), plat::DI_OK);
    EXPECT_EQ(second->setAxisRange(plat::JoyAxis::X, -1000, 1000), plat::DI_OK);
    EXPECT_EQ(second->setAxisRange(plat::JoyAxis::Y, -1000, 1000), plat::DIERR_NOTFOUND);
    EXPECT_EQ(first->setAxisRange(plat::JoyAxis::X, 5, 5), plat::DIERR_INVALIDPARAM);

    plat::JoyState pushed;
    pushed.lX = 1000;
    pushed.lY = -1000;
    pushed.rgdwPOV[0] = 4500;
    pushed.rgbButtons[31] = 0x80;
    script().controllerState(1, pad, pushed);

    plat::JoyState read;
    pass();
    first->acquire();
    ASSERT_EQ(first->poll(), plat::DI_OK);
    ASSERT_EQ(first->readState(read), plat::DI_OK);
    EXPECT_EQ(read.lX, 0);
    EXPECT_EQ(read.rgdwPOV[0], plat::kPovCentred); // a fresh controller's hats are centred
    pass();
    ASSERT_EQ(first->readState(read), plat::DI_OK);
    EXPECT_EQ(read.lX, 1000);
    EXPECT_EQ(read.lY, -1000);
    EXPECT_EQ(read.rgdwPOV[0], 4500u);
    EXPECT_EQ(read.rgbButtons[31], 0x80);

    script().failNextControllerRead(pad);
    EXPECT_EQ(first->readState(read), plat::DIERR_INPUTLOST);
    EXPECT_EQ(read.lX, 1000);
}

TEST(PlatformInputResult, NamesDirectInputCodesByTheirValues) {
    EXPECT_EQ(plat::DIERR_NOTACQUIRED, static_cast<int32_t>(0x8007000C));
    EXPECT_EQ(std::u16string(plat::inputResultName(plat::DIERR_NOTACQUIRED)), u"DIERR_NOTACQUIRED");
    EXPECT_EQ(std::u16string(plat::inputResultName(static_cast<int32_t>(0x8007001E))), u"DIERR_INPUTLOST");
    EXPECT_EQ(std::u16string(plat::inputResultName(static_cast<int32_t>(0x80070005))), u"DIERR_OTHERAPPHASPRIO");
    EXPECT_EQ(plat::inputResultName(0x12345), nullptr);
    EXPECT_FALSE(plat::inputSucceeded(plat::DIERR_INPUTLOST));
    EXPECT_TRUE(plat::inputSucceeded(plat::DI_NOEFFECT));
}

} // namespace
