// A sprite whose outline wobbles: it is drawn through a fan skin whose rim is pushed in and out
// as the screen's clock runs, and it may spin about its centre.
#pragma once

#include "render/Renderable.h"

class Quad;
class WobbleFanQuad;

class WobbleSprite : public Renderable {
public:
    // `source` is a named sprite (a texture's sub-image); the sprite owns the fan it draws with.
    // spinRate in radians per second (0: no spin); wobbleRate multiplies the clock into the
    // wobble phase.
    WobbleSprite(Quad* source, float spinRate, double wobbleRate);

    void tick(double time, double dt) override;

    WobbleFanQuad* fan() const;

    double wobbleRate = 0.0;
    float spinRate = 0.0f;
};
