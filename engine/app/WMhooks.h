// The window's hooks into the engine: closing (shutdown, then the exit page) and the focus
// changes that the frame turns into engine modes.
#pragma once

class WMhooks {
public:
    // Deletes the game object and the engine, then opens the game's exit page when it is an
    // http:// or https:// address. Nothing happens without a game object.
    static void windowClose();
    static void windowFocusGained();
    static void windowFocusLost();
};
