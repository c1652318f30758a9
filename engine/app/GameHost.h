// What the program loop needs of the game object (`Global`, with its screens): it is made
// right after the engine through a factory that the game registers, starts its pre-loader,
// hands the frame the root of its screens, and tells the loop when the game wants to quit and
// which page to open once the program has shut down.
#pragma once

#include <memory>

#include "base/WString.h"

class FrameRoot;

class GameHost {
public:
    virtual ~GameHost() = default;
    // Starts what the first frames show (the loading screen).
    virtual void initPreLoader() = 0;
    // The root of the screens that each frame ticks and renders; null while there is none.
    virtual FrameRoot* getContextManager() = 0;
    // True once the game has asked to end the program.
    virtual bool isQuitRequested() const = 0;
    // The user asked to close the window: true lets the program end now; false when the game
    // asks the user first (unsaved work), and then ends the program itself or goes on.
    virtual bool mayCloseWindow() { return true; }
    // The program ends without asking anyone (a shutdown signal): unsaved work is kept aside.
    virtual void keepUnsavedWorkAtShutdown() {}
    // The page to open after the shutdown, or empty.
    virtual WString getExitUrl() const = 0;
};

using GameFactory = std::unique_ptr<GameHost> (*)();

// The game registers its factory before the program loop runs; the last registration wins.
void registerGameFactory(GameFactory factory);
// A new game object; fatal when no game registered a factory.
std::unique_ptr<GameHost> createGame();
