// A short twinkle over the galaxy backdrop: it swells and shrinks once while turning, over
// one to two seconds, then removes itself. Local only.
#pragma once

#include "render/Renderable.h"

class GalaxyGlint : public Renderable {
public:
    // The "glint:0" picture at the point; speed and brightness come from the shared generator.
    GalaxyGlint(float x, float y, float z);
    ~GalaxyGlint() override;

    // Ages by speed x dt; scale sin(pi x age), turn 5 x age; gone at age 1. No children.
    void tick(double time, double dt) override;

    float age = 0.0f;
    float speed = 0.0f;
};
