// Window sizes that no window manager would carry out (a bare X display).
#pragma once

#include <SDL2/SDL.h>

namespace plat {

// On an X display without a window manager, moves the window to the screen's top-left corner
// and gives it width x height pixels (the full-screen mode's size, or the window's own when
// it leaves full screen); true when it did. Elsewhere (a window manager runs,
// another video driver) it does nothing and returns false.
bool placeWithoutWindowManager(SDL_Window* window, int width, int height);

} // namespace plat
