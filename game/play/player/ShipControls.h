// What the ship reads of its player's controls each frame: where the player wants it, where
// the player's own client shows it, its normalised speed for the bank of the body, and the
// buttons that went down.
#pragma once

#include "math/V3.h"

class PlayerInfo;

struct ShipControls {
    V3 targetPosition;
    V3 delayedPosition;
    bool bTargetStill = true;
    bool bFirePressed = false;
    bool bMissilePressed = false;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};

// The controls of a player's record as the ship reads them.
ShipControls controlsOf(const PlayerInfo* info);
