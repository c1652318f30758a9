// A straight move from where the enemy is to a point, heading along the move.
#pragma once

#include "enemies/nav/NavCommandEased.h"

class NavGotoPoint : public NavCommandEased {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void placeAt(float easedProgress) override;
    // Call on every side.
    void setup(float speed, bool bTimeBased, float x, float y, float z);
    void local_setup(float speed, bool bTimeBased, float x, float y);

    V3 start;
    V3 end;
};

QOV_DECLARE_RPC_RANGED(NavGotoPointRpcSetup, &NavGotoPoint::local_setup, RPC::BOTH_SIDES,
                       {0, 0, NavCommandEased::kFastest});
