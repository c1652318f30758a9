// An explosion burst: count particles per layer thrown from a point, each with its own
// direction within the spread, speed (the distance it travels) and size. Three layers: dark
// "smoke" (made only at detail 1 or more) and two of "explosion" fire, each in its colour; a
// colour of 0 makes no particles in that layer. A layer goes into the given container, or into
// the emitter itself when none is given; the emitter removes itself once it holds nothing.
// Smoke lingers: its life is the drawn one times 1.25. Local only, shared generator only.
//
// BurstEmitterFragments is the burst of a breaking object: count fragments of a skin (none
// drawn without a skin) fly out and trail smoke and fire puffs of the three colour pairs as
// they go (each pair runs from its first to its second colour over the fragment's flight).
#pragma once

#include <cstdint>

#include "effects/DebrisEmitter.h"

class QovBase;
class Skin;
class Texture;

class BurstEmitter : public DebrisEmitter {
public:
    // Per particle, in this order: the direction, the speed, the size, the life (one draw
    // each). The layers are made in the order smoke, colour A, colour B for each particle.
    BurstEmitter(int32_t count, float x, float y, float z, float speedMin, float speedMax, float direction,
                 float spread, float sizeMin, float sizeMax, uint32_t smokeColour, uint32_t colourA, uint32_t colourB,
                 QovBase* layer1, QovBase* layer2, QovBase* layer3, double lifeMin, double lifeMax);

    // colours: smoke from/to, fire A from/to, fire B from/to. flightTime is each fragment's
    // flight, puffInterval the time between its puffs.
    static BurstEmitter* BurstEmitterFragments(Skin* skin, int32_t count, float x, float y, float z, float direction,
                                               float spread, float speedMin, float speedMax, float sizeMin,
                                               float sizeMax, uint32_t smokeFrom, uint32_t smokeTo, uint32_t fireAFrom,
                                               uint32_t fireATo, uint32_t fireBFrom, uint32_t fireBTo,
                                               double flightTime, double puffInterval);

    // One puff of a sheet: it travels the distance along the angle over its life.
    static void addPuff(QovBase* into, Texture* sheet, float x, float y, float z, float distance, float angle,
                        float size, uint32_t colour, double life);

    // Smoke lives this much longer than the drawn life.
    static constexpr double kSmokeLifeFactor = 1.25;

private:
    BurstEmitter() = default;
};
