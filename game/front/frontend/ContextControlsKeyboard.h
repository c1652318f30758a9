// The keyboard controls: the ship's steering sensitivity, the fixed keys of the in-game menu
// and of the emergency exit (shown, not editable), and the way to the key bindings.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextControlsKeyboard : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextControlsKeyboard();
    ~ContextControlsKeyboard() override;

    // The items' ticks; the player button pushes the key bindings.
    void tickContents(double time, double dt) override;

    MenuButton* playerButton = nullptr;
};
