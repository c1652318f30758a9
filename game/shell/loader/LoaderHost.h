// What the loading screen needs of the game object: the owner of every loaded resource, the
// main archive's path, the five font slots, the configuration to apply, the screen stack (to
// see whether a step pushed a screen, and to push the language selection), and the set-up
// after loading. The game object implements it and installs itself while it lives.
#pragma once

#include "base/WString.h"

class Context;
class FontQuad;
class QovBase;

class LoaderHost {
public:
    virtual ~LoaderHost() = default;

    // The plain object whose children are every resource the loading screen registers.
    virtual QovBase* resourceRoot() = 0;
    // The main archive's path: the program folder + "RaxVesperil.dat".
    virtual WString dataFilePath() = 0;
    // Stores a built font in the game object's field (index: LoaderFont).
    virtual void setFont(int index, FontQuad* font) = 0;
    // Copies the device's full-screen setting into the configuration record and applies it.
    virtual void applyConfiguration() = 0;
    // The top screen of the stack, or null.
    virtual Context* topContext() = 0;
    // The language that matches the system's, or 0.
    virtual int autodetectLanguage() = 0;
    // Pushes the language selection screen, which stores the choice in the engine's
    // defaultLanguage and closes.
    virtual void pushLanguageSelection() = 0;
    // Builds the themes and the start-up screens (called by the last loading step).
    virtual void initPostLoader() = 0;

    // The installed host, or null.
    static LoaderHost* installed();
    static void install(LoaderHost* host);
};
