// The flame behind a jet or a rocket: a fixed number of "particleExhaust:0" sprites stream from
// the owner's exhaust point backwards along the direction at the particle speed, spread across
// the width perpendicular to it, shrinking and fading over their life; a particle whose life
// is over restarts at the point. A member effect: the owner sets the point and the direction,
// ticks it and renders it (it is never in the object tree). Local only.
#pragma once

#include <cstdint>
#include <vector>

#include "math/V3.h"
#include "object/QovBase.h"

class Renderable;
class Skin;

class ExhaustEmitter : public QovBase {
public:
    // A particle's life in seconds; the particles start evenly staggered over it.
    static constexpr double kParticleLife = 0.25;

    explicit ExhaustEmitter(int32_t count);
    ~ExhaustEmitter() override;

    void tick(double time, double dt) override;
    void render() override;

    V3 position;
    float direction = 0.0f;
    float spreadWidth = 8.0f;
    float speed = 100.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float particleSize = 1.0f;

private:
    struct Particle {
        Renderable* sprite = nullptr; // a child
        V3 start;
        V3 velocity;
        double age = 0.0;
        bool started = false;
    };
    void restart(Particle& p);

    std::vector<Particle> particles_;
    Skin* skin_ = nullptr;
};
