// A cloud of air bubbles under water: count "airBubble" sprites leave a point, each with a
// direction of centre + spread / 2 x u (u in [-1, 1)) and a travel distance between the two
// speeds, slowed by cos(u x pi / 2) towards the edges of a cone narrower than a full circle
// (the burst rule of the engine's emitters); size and life uniform from their ranges. Local
// only, shared generator only; the emitter removes itself once its bubbles are gone.
#pragma once

#include <cstdint>

#include "effects/DebrisEmitter.h"

class DebrisEmitterBubbles : public DebrisEmitter {
public:
    // Per bubble, in this order: the burst rule's two draws, the size, the life (then the
    // bubble's own two drift draws).
    DebrisEmitterBubbles(int32_t count, float x, float y, float z, float speedMin, float speedMax, float direction,
                         float spread, float sizeMin, float sizeMax, uint32_t colour, double lifeMin, double lifeMax);
};
