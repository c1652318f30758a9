// The second scene of the intro: the hero orders a burger near the Earth while a shadow grows
// over the sun, then turns and flies back.
#pragma once

#include "story/StoryOverlay.h"

class Renderable;

class OverlayIntroEarth : public StoryOverlay {
public:
    OverlayIntroEarth();
    ~OverlayIntroEarth() override;

    void tickContents(double time, double dt) override;

    // The shadow over the sun's corona at a time: it grows to 8 from 49.1 s to 53.1 s and
    // shrinks back to 2 from 75.1 s to 79.1 s (eased out); -1 outside those spans.
    static float shadowScaleAt(double time);

    Renderable* shadowCorona = nullptr; // the wobbling corona that darkens the sun
};
