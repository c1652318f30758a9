// The graphics options: the detail level, and the way on to the display settings. It also
// tells the player when the display refused the video settings chosen there and the previous
// ones came back.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextGraphicsOptions : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextGraphicsOptions();
    ~ContextGraphicsOptions() override;

    // The items' ticks; the advanced button pushes the display settings. A change the display
    // refused puts the settings in use back into the configuration and shows a message box.
    void tickContents(double time, double dt) override;

    MenuButton* advancedButton = nullptr;
};
