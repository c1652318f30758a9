// A Bezier move with some of its vertices glued to the level: the level camera's position is
// taken when the speed is set, and at every start the glued vertices (the first, the last or
// all) move back by as much as the camera has travelled since, so they keep their place in the
// level while the others keep theirs on the screen.
#pragma once

#include "enemies/nav/NavBezierBase.h"

class NavBezierGlued : public NavBezierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // After the Bezier move's: the three flags, the camera at set-up and the shift applied.
    void netSerializeState(Packet* packet) override;
    void local_setSpeed(float speed, bool bTimeBased) override;
    void onStart(float x, float y, float z, float heading) override;
    // Call on every side (the level's spawner sends it right after the command's creation).
    void setGlue(bool first, bool last, bool all);
    void local_setGlue(bool first, bool last, bool all);

    bool bGlueFirst = true, bGlueLast = false, bGlueAll = false;
    V3 cameraAtSetup;
    V3 applied; // the shift the glued vertices carry now (undone before the next)
};

QOV_DECLARE_RPC(NavBezierGluedRpcSetGlue, &NavBezierGlued::local_setGlue, RPC::BOTH_SIDES);
