// The game's logo with a ring, the twirl, behind it: the main menu shows it near the top, the
// title at start-up and the end of the story for ten seconds with fades. The twirl is drawn
// twice (a black shadow, then white 10 units higher), grows to three times its size in the
// second after the fade-in, turns slowly and leans back against the line of sight so that it
// reads as a ring around the logo.
#pragma once

#include "effects/TimedSprite.h"

class TitleLogo : public TimedSprite {
public:
    // The three parts from the skins "logo:0" and "logoTwirl:0" (fatal when missing). The
    // caller sets position, scale and timing and appends the logo to a parent.
    TitleLogo();
    ~TitleLogo() override;

    // The fades, then the parts' alpha, tilt (from the eye of the screen being ticked) and
    // growth.
    void tick(double time, double dt) override;
    // Nothing during the delay; else the shadow twirl, the twirl, then the logo.
    void render() override;
    // The logo's own update, then its world transform becomes the parts' parent transform.
    void updateVisuals() override;

    // Members rather than children: the tree neither ticks nor draws them.
    Renderable logo;
    Renderable shadowTwirl;
    Renderable twirl;
    double age = 0.0; // seconds since construction, the delay included
};
