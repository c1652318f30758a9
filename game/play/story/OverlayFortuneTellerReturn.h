// Back at the fortune teller: the ship crosses the sky, comes round again from the left, talks
// with her through twenty-two lines, turns and flies off to the left.
#pragma once

#include "story/StoryOverlay.h"

class OverlayFortuneTellerReturn : public StoryOverlay {
public:
    OverlayFortuneTellerReturn();
    ~OverlayFortuneTellerReturn() override;

    void tickContents(double time, double dt) override;
};
