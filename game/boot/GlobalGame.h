// The game's own game object: the level editor's screen slot, the main menu and the language
// selection.
#pragma once

#include <memory>

#include "global/Global.h"

class GameHost;

class GlobalGame : public Global {
public:
    // Pushes the game's main menu (or the one mainMenuMaker makes).
    void createMainMenu() override;
    Context* createLanguageSelection() override;
    int32_t autodetectLanguage() override;

    // The program's factory of the game object.
    static std::unique_ptr<GameHost> create();

    // Tests put their own main menu here; null: the game's main menu.
    static Context* (*mainMenuMaker)(Global& global);

    Context* editorScreen = nullptr; // read by the level editor; only ever set to null here
};
