// A flare that flickers as it fades: its size falls from its start intensity to nothing while
// its progress runs to 1, with a random flicker each tick, and then it ends itself.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class FlickerSprite : public Renderable {
public:
    FlickerSprite();
    ~FlickerSprite() override;

    // A flare of a size: up to 2.0 the small flare at that intensity, above it the big flare
    // at half of it.
    static FlickerSprite* FlickerSpriteFlare(float x, float y, float z, uint32_t colour, float size, double rate);

    // progress += rate x dt; does not tick a state machine or children.
    void tick(double time, double dt) override;

    float progress = 0.0f;
    float startIntensity = 1.0f;
    double rate = 1.0;
};
