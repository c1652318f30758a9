// The fourth scene of the intro: the villain's ship crosses in front of the sun spewing
// feathers while the sun darkens.
#pragma once

#include "story/StoryOverlay.h"

class TweenSprite;
class Renderable;

class OverlayIntroFeathers : public StoryOverlay {
public:
    OverlayIntroFeathers();
    ~OverlayIntroFeathers() override;

    void tickContents(double time, double dt) override;

    // One to four feathers from the ship's place, flying out over 4 to 6 s, turning and
    // growing; then the next spew 0.1 to 0.5 s later.
    void spewFeathers(double time);

    Renderable* shadowCorona = nullptr; // the wobbling corona that darkens the sun
    QovBase* feathers = nullptr;
    TweenSprite* villainShip = nullptr;
    double nextFeatherTime = 1.0;
};
