// The energy gathering at a point: two flares (an outer and an inner one, turned at random
// each frame) that brighten while particles stream in from a ring around the point, then
// fade once the emission time is over; the effect ends when the flares are dark and the last
// particle has arrived. A local effect: never registered, local random numbers only.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class Skin;

class EnergyPullEffect : public Renderable {
public:
    static constexpr int32_t kMaxParticles = 50;

    // A negative emission time emits for ever.
    EnergyPullEffect(float x, float y, float z, float size, uint32_t outerColour, uint32_t innerColour, float growthRate,
                     float fadeRate, double emissionTime);
    ~EnergyPullEffect() override;

    void tick(double time, double dt) override;
    // The particles, then the outer and the inner flare.
    void render() override;

    // The flares' intensity at an age, and how many particles may be on their way then.
    float intensityAt(double t) const;
    int32_t particleLimitAt(double t) const;
    int32_t particleCount() const;

    float size;
    uint32_t outerColour, innerColour;
    float growthRate, fadeRate;
    double emissionTime;
    double age = 0.0;
    Renderable outer, inner;
    Renderable particles; // the streaming particles (children)
    Skin* particleSkin = nullptr;
};
