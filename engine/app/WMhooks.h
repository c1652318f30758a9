// The window's hooks into the engine: closing (shutdown, then the exit page) and the focus
// changes that the frame turns into engine modes.
#pragma once

#include "base/WString.h"

class WMhooks {
public:
    // Deletes the game object and the engine, then opens the game's exit page when it is an
    // http:// or https:// address. Nothing happens without a game object.
    static void windowClose();
    // True for what windowClose may open: an http:// or https:// address, or the plain name
    // of a document shipped beside the program.
    static bool isOpenableExitUrl(const WString& url);
    static void windowFocusGained();
    static void windowFocusLost();
};
