// Falling snow in front of the menu screens: the game object's shared overlay (the main menu
// uses it), never deleted by the screens that show it.
#pragma once

#include "screen/Context.h"

class ContextSnow : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Its one child is the snow field for this context's camera (spread 1.0, density 1.0).
    ContextSnow();
};
