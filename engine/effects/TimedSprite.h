// A sprite that waits, fades in, shows, fades out and ends itself on a timer: the splash
// screen's logos.
#pragma once

#include "render/Renderable.h"

class TimedSprite : public Renderable {
public:
    TimedSprite();
    ~TimedSprite() override;

    void tick(double time, double dt) override;
    // Nothing while waiting.
    void render() override;

    double delay = 0.0;
    double duration = 999999.0;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    double elapsed = 0.0;
};
