// One puff of flame: a particle of the "explosion" sheet thrown within a cone, stepping through
// the sheet's frames as it travels and fades. Local only.
#pragma once

#include "fx/particles/TravelParticle.h"

class Texture;

class FlamePuff : public TravelParticle {
public:
    // Draws four numbers from the local generator, in this order: the speed (the distance it
    // travels) within [speedMin, speedMax], the direction within angle +- spread / 2, the size
    // within [sizeMin, sizeMax] and the life within [lifeMin, lifeMax] seconds.
    FlamePuff(float x, float y, float z, float speedMin, float speedMax, float angle, float spread, double sizeMin,
              double sizeMax, double lifeMin, double lifeMax);

    Texture* sheet = nullptr;

protected:
    void shape(float p) override;
};
