// The fan at full speed pushes Earth aside and is switched off: the sun shines clear, the hero
// and the narrator talk, the loop gives way to the stopping sound, the glow fades and the
// blades come to rest.
#pragma once

#include "story/FanRig.h"
#include "story/StoryOverlay.h"

class Sound;

class OverlayFanStop : public StoryOverlay {
public:
    OverlayFanStop();
    // The stopping sound, then the loop, fade out.
    ~OverlayFanStop() override;

    // "musicWin" (the base), then the fan's loop.
    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;

    FanRig fan{1.0f};
    SoundSource stopSound; // destroyed before the fan's sound

private:
    Sound* loopSound_ = nullptr;
    Sound* stopSound_ = nullptr;
};
