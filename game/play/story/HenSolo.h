// The second pilot of the story: a tweened sprite "henSolo:0" in his own ship, with an exhaust
// of his own colours that rides at his tail and is drawn behind him.
#pragma once

#include "player/SpaceshipExhaust.h"
#include "story/TweenSprite.h"

class HenSolo : public TweenSprite {
public:
    // Exhaust colours 0xFF800000 and 0xFFFF4000, flame length 64 at intensity 1.
    HenSolo();
    ~HenSolo() override;

    // The sprite's tick, then the exhaust placed at his point (-14, 0, 0) with his rotation
    // and ticked.
    void tick(double time, double dt) override;
    // The exhaust first, then the pilot.
    void render() override;

    SpaceshipExhaust exhaust;
};
