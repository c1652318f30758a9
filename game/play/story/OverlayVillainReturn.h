// The villain's ship comes back: it glides in front of the sun, growing, to its music.
#pragma once

#include "story/StoryOverlay.h"

class TweenSprite;

class OverlayVillainReturn : public StoryOverlay {
public:
    OverlayVillainReturn();
    ~OverlayVillainReturn() override;

    void tickContents(double time, double dt) override;

    TweenSprite* villainShip = nullptr;
};
