// STAND-IN for the game object (`GlobalGame`) until the screens exist: it has no screens and
// never asks to quit, so the program runs, clearing and presenting its window, until the
// window is closed. The screens issue replaces it with the real game object.
#pragma once

#include <memory>

#include "app/GameHost.h"

class GameStandIn : public GameHost {
public:
    void initPreLoader() override {}
    FrameRoot* getContextManager() override { return nullptr; }
    bool isQuitRequested() const override { return false; }
    WString getExitUrl() const override { return WString(); }

    static std::unique_ptr<GameHost> create();
};
