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

    PushScreen pushScreen = nullptr;
    ApplyConfiguration applyConfiguration = nullptr;

    static GuiServices& get();
};

// One of the game's shared bitmap fonts by its resource name ("fontTiny", "fontSmall",
// "fontMedium" ...); fatal when it is not registered.
FontQuad* guiFont(const WString& name);
// Plays a registered sound by name; fatal when the name is not registered.
void playGuiSound(const WString& name);
// Pushes the screen through the installed stack; with none installed the screen is deleted.
void pushGuiScreen(Context* screen);
