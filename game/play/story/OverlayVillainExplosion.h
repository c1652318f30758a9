// The end of the villain: his ship explodes in front of the sun in five blasts, panels fly all
// round, the view shakes, and the ship is gone.
#pragma once

#include "story/StoryOverlay.h"

class Sound;
class TweenSprite;

class OverlayVillainExplosion : public StoryOverlay {
public:
    OverlayVillainExplosion();
    ~OverlayVillainExplosion() override;

    void tickContents(double time, double dt) override;
    // The blasts, the fragments, the two sounds at half speed and the shake of the view.
    void explode();

    TweenSprite* villainShip = nullptr;

private:
    Sound* bossBlast_ = nullptr;
    Sound* metalBlast_ = nullptr;
};
