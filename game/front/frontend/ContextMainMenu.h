// The main menu: the screen at the bottom of the stack for the whole run. It shows the title
// logo, the greeting of the current player and the buttons to start the game, see the high
// scores, the options and the credits, and to quit; closing it ends the program. Every time
// it becomes the top screen again it saves the user data.
#pragma once

#include "screens/ContextMenu.h"

class MenuButton;

class ContextMainMenu : public ContextMenu {
public:
    // Deleted when popped; Escape asks before it closes the menu; the shared starfield behind
    // and the snow in front.
    ContextMainMenu();
    ~ContextMainMenu() override;

    // The first activation and every return to the menu save the user data.
    void onActivate(bool first) override;
    // The items, then the clicked buttons' screens.
    void tickContents(double time, double dt) override;
    // Starts the game: the game's main menu fills it in.
    virtual void onStartGame();

    MenuButton* startButton = nullptr; // children, like every item
    MenuButton* highscoresButton = nullptr;
    MenuButton* optionsButton = nullptr;
    MenuButton* creditsButton = nullptr;
};
