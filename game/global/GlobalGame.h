// The game's own game object: the level editor's screen slot and the main menu.
#pragma once

#include <memory>

#include "global/Global.h"

class GameHost;

class GlobalGame : public Global {
public:
    // Pushes the game's main menu, made by mainMenuMaker. While no main menu is registered
    // (a build without the front end) a plain screen stands in its place: it keeps the program
    // running until the window is closed.
    void createMainMenu() override;

    // The program's factory of the game object.
    static std::unique_ptr<GameHost> create();

    static Context* (*mainMenuMaker)(Global& global);

    Context* editorScreen = nullptr; // read by the level editor; only ever set to null here
};
