// Leaving the water planet: the ship idles beside it through the dialogue, then flies off to
// the right.
#pragma once

#include "story/StoryOverlay.h"

class OverlayWaterDone : public StoryOverlay {
public:
    OverlayWaterDone();
    ~OverlayWaterDone() override;

    void tickContents(double time, double dt) override;
};
