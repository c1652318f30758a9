// The arrival at the storm planet: the ship flies in from the right, slows beside the planet,
// the hero and the narrator talk, and the ship heads down to it, shrinking.
#pragma once

#include "story/StoryOverlay.h"

class OverlayStormArrival : public StoryOverlay {
public:
    OverlayStormArrival();
    ~OverlayStormArrival() override;

    void tickContents(double time, double dt) override;
};
