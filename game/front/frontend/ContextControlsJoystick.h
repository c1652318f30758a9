// The joystick and gamepad controls: the stick's dead zone and the way to the controller
// bindings. Leaving the screen applies the dead zone to the input.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextControlsJoystick : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextControlsJoystick();
    ~ContextControlsJoystick() override;

    // Keeps the pointer for the next activation; when popped, applies the configuration.
    void onDeactivate(bool popped) override;
    // The items' ticks; the player button pushes the controller bindings.
    void tickContents(double time, double dt) override;

    MenuButton* playerButton = nullptr;
};
