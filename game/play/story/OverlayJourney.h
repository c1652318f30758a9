// The journey to the fortune teller: a sun with a darkening corona, a cloud of a hundred
// slowly turning sprites around the upper left corner, and the hero's ship on the right,
// narrator and hero taking turns through twenty lines before the ship flies off to the left.
#pragma once

#include "story/StoryOverlay.h"

class Renderable;

class OverlayJourney : public StoryOverlay {
public:
    static constexpr int32_t kCloudSize = 100;

    OverlayJourney();
    ~OverlayJourney() override;

    void tickContents(double time, double dt) override;

    Renderable* shadowCorona = nullptr; // the wobbling corona that darkens the sun
};
