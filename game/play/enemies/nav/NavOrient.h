// Keeps the enemy where it was when the command started, held against the level's scrolling,
// turned to a given heading.
#pragma once

#include "enemies/nav/NavCommand.h"

class NavOrient : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // After the command's: the heading, the start point and the camera position then.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;
    // Call on every side.
    void setHeading(float heading);
    void local_setHeading(float h);

    float orientation = 0.0f;
    V3 startPoint;
    V3 cameraAtStart;
};

QOV_DECLARE_RPC(NavOrientRpcSetHeading, &NavOrient::local_setHeading, RPC::BOTH_SIDES);
