// The arrival at the cave planet: the ship flies in from the right at full thrust, slows
// beside the planet, the hero and the narrator talk, and the ship heads down to it, shrinking.
#pragma once

#include "story/StoryOverlay.h"

class OverlayCaveArrival : public StoryOverlay {
public:
    OverlayCaveArrival();
    ~OverlayCaveArrival() override;

    void tickContents(double time, double dt) override;
};
