// The fan is built on Earth and started: the sun still lies under the feathers, the hero and
// the narrator talk, the music fades, the fan starts up and its blades speed up and glow.
#pragma once

#include "story/FanRig.h"
#include "story/StoryOverlay.h"

class Sound;

class OverlayFanStart : public StoryOverlay {
public:
    OverlayFanStart();
    // The start-up sound fades out.
    ~OverlayFanStart() override;

    void tickContents(double time, double dt) override;

    FanRig fan{0.0f};

private:
    Sound* startSound_ = nullptr;
};
