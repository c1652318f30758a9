// An air bubble under water: it rises the given distance along its direction, drifting from
// side to side, and is deleted after its life of 1 / rate seconds (the last argument is read
// as a rate, as the other effects' last arguments are). Its size picks the skin of the
// "airBubble" sheet: the larger the bubble, the later the skin. Local only.
#pragma once

#include "fx/particles/TravelParticle.h"

class AirBubble : public TravelParticle {
public:
    // Draws two numbers from the local generator, in this order: the drift's phase, then its
    // width (up to a quarter of the distance).
    AirBubble(float x, float y, float z, float distance, float angle, float bubbleScale, uint32_t colour, double rate);

    float driftPhase;
    float driftWidth;

protected:
    void shape(float p) override;
};
