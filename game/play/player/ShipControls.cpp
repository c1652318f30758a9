// The ship's reading of its player's controls.
#include "player/ShipControls.h"

#include "controller/PlayerInfo.h"

ShipControls controlsOf(const PlayerInfo* info) {
    ShipControls c;
    if (!info) return c;
    c.targetPosition = info->targetPosition;
    c.delayedPosition = info->delayedPosition;
    c.bTargetStill = info->bTargetStill;
    c.bFirePressed = info->bFirePressed;
    c.bMissilePressed = info->bMissilePressed;
    c.velocityX = info->velocityX;
    c.velocityY = info->velocityY;
    return c;
}
