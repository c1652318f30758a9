// What the GUI items need of the game object, in one place: the message box that asks a
// question, and applying the configuration. The game object fills these in when it starts;
// until then (and in tests that set nothing) asking shows nothing and applying does nothing.
// The shared bitmap fonts and the GUI textures are found by name in the resource registry.
#pragma once

#include <cstdint>

#include "base/WString.h"

class Context;
class FontQuad;
class QovBase;

struct GuiServices {
    // Builds and pushes a message box on the screen stack: title, message, first button
    // text, second button text (empty: one button). The box writes its answer (-1 none,
    // 0 first button, 1 second) into *answer when answer is not null. Returns the box.
    using ShowMessageBox = Context* (*)(const WString& title, const WString& message, const WString& firstButton,
                                        const WString& secondButton, int32_t* answer);
    // Applies the configuration to the running program; -1, -1 keeps the screen size.
    using ApplyConfiguration = void (*)(int32_t width, int32_t height);

    ShowMessageBox showMessageBox = nullptr;
    ApplyConfiguration applyConfiguration = nullptr;

    static GuiServices& get();
};

// One of the game's shared bitmap fonts by its resource name ("fontTiny", "fontSmall",
// "fontMedium" ...); fatal when it is not registered.
FontQuad* guiFont(const WString& name);
// Plays a registered sound by name; fatal when the name is not registered.
void playGuiSound(const WString& name);
