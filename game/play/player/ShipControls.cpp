// The ship's reading of its player's controls.
#include "player/ShipControls.h"

#include "controller/PlayerInfo.h"

ShipControls controlsOf(const PlayerInfo*) {
    ShipControls c;
    return c;
}
