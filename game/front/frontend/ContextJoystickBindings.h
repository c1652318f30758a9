// The first player's controller: which of the four controller slots it uses and its button
// bindings. Leaving the screen keeps the two players on different controllers.
#pragma once

#include <vector>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class TextSpinBox;

class ContextJoystickBindings : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextJoystickBindings();
    ~ContextJoystickBindings() override;

    // Keeps the pointer for the next activation; when popped and both players are on one
    // controller, the second player moves to the next slot.
    void onDeactivate(bool popped) override;

    std::vector<WString> joystickNames; // per slot, as the input found the devices; empty: none
    TextSpinBox* joystickItem = nullptr;
};
