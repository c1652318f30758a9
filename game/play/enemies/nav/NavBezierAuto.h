// A Bezier move from where the enemy is to a point drawn at every start inside a rectangle
// (fractions of the visible half width and height, or play-field units when any bound exceeds
// 10), leaving along the enemy's heading and arriving along the straight line.
#pragma once

#include "enemies/nav/NavBezierBase.h"

class NavBezierAuto : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void netSerializeState(Packet* packet) override;
    // Two shared draws, y first, then x (the start runs on every side).
    void onStart(float x, float y, float z, float heading) override;
    // Call on every side.
    void setup(float speed, bool bTimeBased, float left, float top, float right, float bottom, float tangentLength);
    void local_setup(float speed, bool bTimeBased, float left, float top, float right, float bottom,
                     float tangentLength);

    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float tangentLength = 0.0f;
};

QOV_DECLARE_RPC_RANGED(NavBezierAutoRpcSetup, &NavBezierAuto::local_setup, RPC::BOTH_SIDES,
                       {0, 0, NavCommandEased::kFastest});
