// Where the level's camera stands on its rail this frame (the point the controller's rail step
// gives the level), for the commands that hold a point against the level's scrolling. Every
// side walks the rail alike, so every side reads the same point; without a level it is the
// origin, and such commands behave as if nothing scrolled.
#pragma once

#include "math/V3.h"

class GameController;

V3 levelCameraPosition(const GameController* gc);
// The running game's, through the controller of the role that runs.
V3 levelCameraPosition();
