// The first player's keyboard bindings: one key binding item per control.
#pragma once

#include "screens/ContextMenu.h"

class ContextKeyboardBindings : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextKeyboardBindings();
};
