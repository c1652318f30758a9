// The hero is congratulated beside Earth and its fan: the ship turns round, the narrator and
// the hero talk, and the ship sets off to the right.
#pragma once

#include "story/StoryOverlay.h"

class OverlayWinCongratulations : public StoryOverlay {
public:
    OverlayWinCongratulations();
    ~OverlayWinCongratulations() override;

    void tickContents(double time, double dt) override;
};
