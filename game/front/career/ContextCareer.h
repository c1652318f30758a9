// The hub of the current player's career, opened by Start game on the main menu: it leads to
// the mission start and to the paint shop, the unlockables, the medals and the statistics.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextCareer : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The title, the five buttons (the mission start one row above the others) and the back
    // button, over the shared menu backdrop; deleted when popped.
    ContextCareer();
    ~ContextCareer() override;

    // Each button's click pushes its screen, polled in a fixed order.
    void tickContents(double time, double dt) override;

    MenuButton* flyMissionButton = nullptr;
    MenuButton* customizeButton = nullptr;
    MenuButton* medalsButton = nullptr;
    MenuButton* statisticsButton = nullptr;
    MenuButton* unlockablesButton = nullptr;
};
