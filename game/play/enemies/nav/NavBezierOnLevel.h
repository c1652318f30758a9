// A Bezier move whose path is drawn in the level: each update shifts the target by the path's
// position in the level less the level camera's, so the enemy keeps to the level's scenery.
#pragma once

#include "enemies/nav/NavBezierBase.h"

class NavBezierOnLevel : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // After the Bezier move's: the path's position in the level.
    void netSerializeState(Packet* packet) override;
    void placeAt(float easedProgress) override;
    // Call on every side: the level position of the path (the level's spawner sends it right
    // after the command's creation).
    void setPathOrigin(float x, float y, float z);
    void local_setPathOrigin(float x, float y);

    V3 pathOrigin;
};

QOV_DECLARE_RPC(NavBezierOnLevelRpcSetPathOrigin, &NavBezierOnLevel::local_setPathOrigin, RPC::BOTH_SIDES);
