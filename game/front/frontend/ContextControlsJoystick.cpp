#include "frontend/ContextControlsJoystick.h"

#include "base/Format.h"
#include "frontend/ContextJoystickBindings.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "gui/Slider.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextControlsJoystick, ContextMenu, nullptr)

ContextControlsJoystick::ContextControlsJoystick() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, formatString(u"%s / %s", text(TXT_DEVICE_JOYSTICK), text(TXT_DEVICE_GAMEPAD)));
    const float s = float(itemSpacing);
    if (GameConfigurationRecord* config = gameServices().configuration())
        addItem(
            new Slider(0.0f, 2.0f * s, 0.0f, &config->joystickDeadZone, 0, 24, text(TXT_JOYSTICKDEADZONE), WString()));
    playerButton = menu_parts::addButton(*this, TXT_CONTROLS0, 0.0f);
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextControlsJoystick::~ContextControlsJoystick() = default;

void ContextControlsJoystick::onDeactivate(bool popped) {
    ContextMenu::onDeactivate(popped);
    if (popped) gameServices().applyConfiguration(-1, -1);
}

void ContextControlsJoystick::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (playerButton->takeClicked()) gameServices().pushScreen(new ContextJoystickBindings());
}
