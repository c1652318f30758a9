// Leaving the storm planet with all three artifacts: the ship idles beside it through the
// dialogue, then flies off to the left.
#pragma once

#include "story/StoryOverlay.h"

class OverlayStormDone : public StoryOverlay {
public:
    OverlayStormDone();
    ~OverlayStormDone() override;

    void tickContents(double time, double dt) override;
};
