// A flare that shrinks away in a quarter of a second with a burst of sparks around it; it
// ends itself once the flare is gone and the last spark has ended. The sparks are the burst's
// own records, not objects: they share its start and its time, so one spark draws each in
// turn (a volley's hits make hundreds in a frame).
#pragma once

#include <cstdint>
#include <vector>

#include "effects/SparkParticle.h"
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

    // The sparks not ended yet, and the spark that draws them (its skin and colour are theirs).
    int32_t sparksLeft() const { return int32_t(sparks_.size()); }
    const SparkParticle& sparkDrawn() const { return drawn_; }

    float intensity = 1.0f;

private:
    // The sparks in the order they were made, the ended ones taken out.
    std::vector<SparkParticle::Course> sparks_;
    SparkParticle drawn_;
    // Until its first tick a spark is drawn as made: at the start, at the skin's size.
    bool ticked_ = false;
};
