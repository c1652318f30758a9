// The hero flies off to the space burger for a meal and orders, while the narrator closes the
// tale; the music fades out.
#pragma once

#include "story/StoryOverlay.h"

class Sound;
class SpeechBubble;

class OverlayWinBurger : public StoryOverlay {
public:
    OverlayWinBurger();
    ~OverlayWinBurger() override;

    void tickContents(double time, double dt) override;
    // The burger's answer from its counter at (3w + 5, 20 above the ship), not mirrored and
    // not riding with the ship, with the speech beep.
    SpeechBubble* burgerSays(const WString& text, double seconds);

private:
    Sound* speechBeep_ = nullptr; // the burger's answer
};
