// The gameplay options: tips, satellites firing with the main weapon and the mission progress
// in cut-scenes, each a check box on its configuration field.
#pragma once

#include "screens/ContextMenu.h"

class ContextGameplayOptions : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextGameplayOptions();
};
