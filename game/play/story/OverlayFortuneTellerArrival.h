// The arrival at the fortune teller: the hero's ship flies in from the left as another pilot
// leaves to the right, the hero, the fortune teller and the narrator talk through thirty-six
// lines, and the ship turns round and flies off to the left.
#pragma once

#include "story/StoryOverlay.h"

class HenSolo;

class OverlayFortuneTellerArrival : public StoryOverlay {
public:
    OverlayFortuneTellerArrival();
    ~OverlayFortuneTellerArrival() override;

    void tickContents(double time, double dt) override;

    HenSolo* henSolo = nullptr;
};
