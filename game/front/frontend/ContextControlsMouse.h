// The mouse controls: which mouse button fires, fires the satellites and launches a missile.
#pragma once

#include "screens/ContextMenu.h"

class ContextControlsMouse : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextControlsMouse();
};
