// The trace of a Riddler ray: the "bulletUzi:0" sprite stretched from the muzzle to the point
// hit (or the ray's far end), shrinking to nothing in 0.25 s, with a flare at the end that
// fades over 0.4 s, when the tracer removes itself. Local only: never registered.
#pragma once

#include "render/Renderable.h"

class UziTracer : public Renderable {
public:
    static constexpr double kShrinkTime = 0.25;
    static constexpr double kLife = 0.4;

    UziTracer(float startX, float startY, float startZ, float endX, float endY, float endZ);

    // x-scale s0 (1 - clamp(t / 0.25)); the flare (0.75 + 0.5 r) 0.5 (1 - g), g = t / 0.4;
    // deleted at 0.4 s. Then children and state.
    void tick(double time, double dt) override;
    // The tracer, then the flare over it.
    void render() override;

    float initialScaleX = 1.0f;
    double age = 0.0;
    Renderable* flare = nullptr; // child
};
