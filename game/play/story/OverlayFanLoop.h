// The fan blows the feathers away from the sun: the sun fills the view, its shadow fades and a
// hundred feathers drift off to the left to the fan's hum; only the narrator speaks.
#pragma once

#include "fx/SoundSource.h"
#include "story/StoryOverlay.h"

class Renderable;
class Sound;

class OverlayFanLoop : public StoryOverlay {
public:
    static constexpr int32_t kCloudSize = 100;

    OverlayFanLoop();
    // The hum fades out.
    ~OverlayFanLoop() override;

    // The base (no music of its own), then the fan's hum.
    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;

    // The shadow's alpha at the time: opaque until 3 s, gone from 7 s, fading slowly at first.
    static uint32_t shadowAlpha(double time);

    Renderable* shadowCorona = nullptr;
    QovBase* feathers = nullptr;
    SoundSource fanSound;

private:
    Sound* loopSound_ = nullptr;
};
