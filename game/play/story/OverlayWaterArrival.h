// The arrival at the water planet: the ship flies in at full thrust, slows beside the planet,
// the hero and the narrator talk, and the ship heads down to the planet, shrinking.
#pragma once

#include "story/StoryOverlay.h"

class OverlayWaterArrival : public StoryOverlay {
public:
    OverlayWaterArrival();
    ~OverlayWaterArrival() override;

    void tickContents(double time, double dt) override;
};
