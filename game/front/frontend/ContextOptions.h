// The options menu: buttons to the gameplay, controls, graphics and sound options, to the
// network set-up (its wizard's first page), and, unless
// the data set forces one language, a button that changes the language by restarting the
// program into the language selection.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextOptions : public ContextMenu {
public:
    ContextOptions();
    ~ContextOptions() override;

    // The items, then the clicked buttons' screens or the restart.
    void tickContents(double time, double dt) override;

    MenuButton* gameplayButton = nullptr; // children, like every item
    MenuButton* controlsButton = nullptr;
    MenuButton* graphicsButton = nullptr;
    MenuButton* soundButton = nullptr;
    MenuButton* networkWizardButton = nullptr;
    MenuButton* languageButton = nullptr; // null when one language is forced
};
