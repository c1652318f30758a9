// The high-score table's options: one button that, after a confirmation, resets the table
// to its defaults; OK goes back to the table.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextHighscoreOptions : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Deleted when popped; drawn over the shared menu backdrop.
    ContextHighscoreOptions();
    ~ContextHighscoreOptions() override;

    void tickContents(double time, double dt) override;

    MenuButton* resetButton = nullptr;
};
