// The common particle of the game's local effects: a sprite that travels a distance from its
// start along a direction over its life, slowing down towards the end (ease-out), fading out,
// and marking itself deleted when its life is over. Never registered; its random values are
// drawn by whoever creates it, from the shared local generator.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "render/Renderable.h"

class TravelParticle : public Renderable {
public:
    TravelParticle(Skin* skin, float x, float y, float z, float angle, float distance, float particleScale,
                   uint32_t colour, double life);
    ~TravelParticle() override;

    // Advances the age; past the life the particle is deleted, otherwise it moves and fades.
    void tick(double time, double dt) override;
    // The progress 0 to 1 of the life.
    float progress() const;

    V3 start;
    V3 direction;
    float distance;
    uint32_t baseColour;
    double life;
    double age = 0.0;

protected:
    // Where the particle is at a progress, before a subclass adds its own motion.
    V3 travelled(float p) const;
    // A subclass's own motion and look at the progress (after the base placed it).
    virtual void shape(float p);
};
