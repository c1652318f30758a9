// The third scene of the intro: a slow pan across a close-up of the villain's ship, to the
// villain's music.
#pragma once

#include "story/StoryOverlay.h"

class Renderable;

class OverlayIntroCloseUp : public StoryOverlay {
public:
    OverlayIntroCloseUp();
    ~OverlayIntroCloseUp() override;

    void tickContents(double time, double dt) override;

    // The picture's x after t seconds of the pan: from D/2 to -D/2 along p^2 (p = t / 25
    // clamped), D the whole pixels by which the picture is wider than the screen.
    static float panX(float skinWidth, int32_t screenWidth, double t);

    Renderable* closeUp = nullptr;
};
