// A spark streak: its head shoots out along its direction and its tail follows faster, so the
// streak grows, then shrinks to nothing, where the spark ends itself.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class SparkParticle : public Renderable {
public:
    SparkParticle(Skin* skin, float x, float y, float z, float speed, float angle, uint32_t colour, double rate);
    ~SparkParticle() override;

    void tick(double time, double dt) override;

    V3 start;
    V3 direction;
    float speed = 0.0f;
    double rate = 1.0;
};
