// Leaving the cave planet: the ship idles beside it through the dialogue, then flies off to
// the left.
#pragma once

#include "story/StoryOverlay.h"

class OverlayCaveDone : public StoryOverlay {
public:
    OverlayCaveDone();
    ~OverlayCaveDone() override;

    void tickContents(double time, double dt) override;
};
