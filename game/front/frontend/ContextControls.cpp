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
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextControls, ContextMenu, nullptr)

ContextControls::ContextControls() {
    const auto text = &GameServices::text;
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
        gameServices().pushScreen(new ContextControlsTouch());
    }
    if (keyboardButton->takeClicked()) {
        gameServices().pushScreen(new ContextControlsKeyboard());
    }
    if (mouseButton->takeClicked()) {
        gameServices().pushScreen(new ContextControlsMouse());
    }
    if (joystickButton->takeClicked()) {
        gameServices().pushScreen(new ContextControlsJoystick());
    }
}
