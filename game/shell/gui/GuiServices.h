// What the GUI items need of the game object, in one place: the screen stack that shows
// their message boxes, and applying the configuration. The game object fills these in when
// it starts; until then (and in tests that set nothing) a box is shown nowhere and applying
// does nothing.
// The shared bitmap fonts and the GUI textures are found by name in the resource registry.
#pragma once

#include <cstdint>

#include "base/WString.h"

class Context;
class FontQuad;
class QovBase;

struct GuiServices {
    // Pushes a built screen on the game's screen stack, which then owns it.
    using PushScreen = void (*)(Context* screen);
    // Applies the configuration to the running program; -1, -1 keeps the screen size.
    using ApplyConfiguration = void (*)(int32_t width, int32_t height);

    // Sets the closing flag of the screen on top of the game's stack (popped on its next tick).
    using CloseTopScreen = void (*)();
    // Ends the program at the end of the frame; `exitUrl` (empty: none) is opened once the
    // engine has shut down.
    using QuitProgram = void (*)(const WString& exitUrl);

    PushScreen pushScreen = nullptr;
    ApplyConfiguration applyConfiguration = nullptr;
    CloseTopScreen closeTopScreen = nullptr;
    QuitProgram quitProgram = nullptr;

    static GuiServices& get();
};

// One of the game's shared bitmap fonts by its resource name ("fontTiny", "fontSmall",
// "fontMedium" ...); fatal when it is not registered.
FontQuad* guiFont(const WString& name);
// Plays a registered sound by name; fatal when the name is not registered.
void playGuiSound(const WString& name);
// Pushes the screen through the installed stack; with none installed the screen is deleted.
void pushGuiScreen(Context* screen);
// Closes the screen on top of the installed stack; nothing while none is installed.
void closeTopGuiScreen();
// Re-applies the whole configuration with the video mode unchanged; nothing while no game
// object is installed.
void applyGuiConfiguration();
