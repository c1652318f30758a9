// A flare that shrinks away in a quarter of a second with a burst of sparks around it; it
// ends itself once the flare is gone and the last spark has ended.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class SparkBurst : public Renderable {
public:
    // colour 0: white sparks around an orange flare.
    SparkBurst(int32_t count, float x, float y, float z, float speedMin, float speedMax, float angle, float spread,
               uint32_t colour, float intensity, double rate);
    ~SparkBurst() override;

    void tick(double time, double dt) override;
    // The sparks first, then the flare over them.
    void render() override;

    float intensity = 1.0f;
};
