// A spinning glint thrown out of an emitter: eases out to its end point while it spins and
// shrinks to nothing.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class Glint : public Renderable {
public:
    Glint(float x, float y, float z, float speed, float angle, uint32_t colour, double rate);
    ~Glint() override;

    void tick(double time, double dt) override;

    V3 start;
    V3 end;
    double rate = 1.0;
    float spinAngle = 0.0f; // radians
};
