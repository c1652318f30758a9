// What the frame needs of the root of the screens (the game's screen manager): a tick and a
// render, each screen running on its own clock, and the object tree that the input focus
// manager picks from.
#pragma once

class QovBase;

class FrameRoot {
public:
    virtual ~FrameRoot() = default;
    // The frame passes time 0 and delta 0: every screen takes its time from its own clock.
    virtual void managedTick(double time, double dt) = 0;
    virtual void managedRender() = 0;
    // The object under which the pointer picks and events travel.
    virtual QovBase* rootObject() = 0;
};
