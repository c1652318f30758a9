// The game's main menu: starting the game leads to the career menu.
#pragma once

#include "frontend/ContextMainMenu.h"

class GameMainMenu : public ContextMainMenu {
public:
    // Pushes a new career menu.
    void onStartGame() override;
};
