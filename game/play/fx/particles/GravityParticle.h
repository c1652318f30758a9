// A particle thrown out at a speed and pulled down by a constant gravity, fading over its
// lifetime and then deleted. A time offset starts it part-way through its flight. Local only.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class GravityParticle : public Renderable {
public:
    // Units per second squared, straight down the screen.
    static constexpr float kGravity = 400.0f;

    GravityParticle(Skin* skin, float x, float y, float z, float angle, float speed, float particleScale,
                    double lifetime, double timeOffset);
    ~GravityParticle() override;

    void tick(double time, double dt) override;

    V3 start;
    V3 velocity;
    double lifetime;
    double age;
};
