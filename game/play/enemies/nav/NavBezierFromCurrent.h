// A Bezier move that begins where the enemy is: at its start the path's first vertex becomes
// the enemy's position, its tangent the enemy's heading times the tangent length.
#pragma once

#include "enemies/nav/NavBezierBase.h"

class NavBezierFromCurrent : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    // Call on every side.
    void setup(float speed, bool bTimeBased, float tangentLength);
    void local_setup(float speed, bool bTimeBased, float tangentLength);

    float tangentLength = 0.0f;
};

QOV_DECLARE_RPC_RANGED(NavBezierFromCurrentRpcSetup, &NavBezierFromCurrent::local_setup, RPC::BOTH_SIDES,
                       {0, 0, NavCommandEased::kFastest});
