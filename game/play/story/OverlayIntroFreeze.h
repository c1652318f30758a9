// The last scene of the intro: the Earth goes dark under the blocked sun while the hero sets
// off.
#pragma once

#include "story/StoryOverlay.h"

class Renderable;

class OverlayIntroFreeze : public StoryOverlay {
public:
    OverlayIntroFreeze();
    ~OverlayIntroFreeze() override;

    void tickContents(double time, double dt) override;

    Renderable* shadowCorona = nullptr; // the wobbling corona that darkens the sun
    Renderable* earth = nullptr;
};
