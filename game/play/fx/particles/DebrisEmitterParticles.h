// A burst of `count` particles of one skin thrown within a cone from a point: each draws one
// number r, and t = r squared sets its speed (the distance it travels) and size between their
// minimum and maximum, and shortens its life to life x (1 - t / 2), so the fast, large ones go
// first. The emitter deletes itself once its last particle has gone. Local only.
#pragma once

#include <cstdint>

#include "effects/DebrisEmitter.h"

class Skin;

class DebrisEmitterParticles : public DebrisEmitter {
public:
    // Per particle, in this order: r, then the direction within direction +- spread / 2.
    DebrisEmitterParticles(Skin* skin, int32_t count, float x, float y, float z, float direction, float spread,
                           float speedMin, float speedMax, float sizeMin, float sizeMax, double life);
};
