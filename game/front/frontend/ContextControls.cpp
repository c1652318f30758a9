#include "frontend/ContextControls.h"
#include "frontend/ContextControlsJoystick.h"
#include "frontend/ContextControlsKeyboard.h"
#include "frontend/ContextControlsMouse.h"
#include "frontend/ContextControlsTouch.h"

#include "base/Format.h"
#include "frontend/ContextControlsJoystick.h"
#include "frontend/ContextControlsKeyboard.h"
#include "frontend/ContextControlsMouse.h"
#include "frontend/ContextControlsTouch.h"
#include "frontend/MenuScreenParts.h"
#include "gui/GuiServices.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "screens/ScreenServices.h"

QOV_RUNTIME_CLASS(ContextControls, ContextMenu, nullptr)

ContextControls::ContextControls() {
    using screen_services::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_CONTROLS);
    const float s = float(itemSpacing);
    using menu_parts::addButton;
    touchButton = addButton(*this, TXT_DEVICE_TOUCHSCREEN, 2.0f * s);
    keyboardButton = addButton(*this, TXT_DEVICE_KEYBOARD, s);
    mouseButton = addButton(*this, TXT_DEVICE_MOUSE, 0.0f);
    joystickButton =
        addButton(*this, formatString(u"%s / %s", text(TXT_DEVICE_JOYSTICK), text(TXT_DEVICE_GAMEPAD)), -s);
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextControls::~ContextControls() = default;

void ContextControls::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (touchButton->takeClicked()) {
        pushGuiScreen(new ContextControlsTouch());
    }
    if (keyboardButton->takeClicked()) {
        pushGuiScreen(new ContextControlsKeyboard());
    }
    if (mouseButton->takeClicked()) {
        pushGuiScreen(new ContextControlsMouse());
    }
    if (joystickButton->takeClicked()) {
        pushGuiScreen(new ContextControlsJoystick());
    }
}
