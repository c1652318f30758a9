// The first scene of the intro: the galaxy, on which marker bubbles point at places and a
// ring at last marks one spot, to the theme music.
#pragma once

#include "base/WString.h"
#include "story/StoryOverlay.h"

class Sound;

class OverlayIntroGalaxy : public StoryOverlay {
public:
    OverlayIntroGalaxy();
    ~OverlayIntroGalaxy() override;

    void tickContents(double time, double dt) override;

    // A "pop" and a marker bubble (style 1, a third of the screen wide) at (x - w, y - h):
    // places counted from the screen's lower left corner.
    void showMarker(float x, float y, const WString& text, double seconds);

private:
    Sound* pop_ = nullptr;
};
