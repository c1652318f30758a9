// Where the HUD put its three on-screen buttons of touch play (pause, missile, fire), in HUD
// pixels with the origin at the screen centre. The HUD writes them when it is built; the
// players' controls read them to tell a touch on a button from a touch that steers.
#pragma once

#include "math/V3.h"

struct TouchButtonCentres {
    V3 pause;
    V3 missile;
    V3 fire;
};

// The program-wide centres (all at the origin until a HUD is built).
TouchButtonCentres& touchButtonCentres();
