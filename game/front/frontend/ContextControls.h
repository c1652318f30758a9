// The controls chooser: one button per input device, each leading to that device's settings.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextControls : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextControls();
    ~ContextControls() override;

    // The items' ticks, then the first device button clicked pushes its screen.
    void tickContents(double time, double dt) override;

    MenuButton* touchButton = nullptr;
    MenuButton* keyboardButton = nullptr;
    MenuButton* mouseButton = nullptr;
    MenuButton* joystickButton = nullptr;
};
