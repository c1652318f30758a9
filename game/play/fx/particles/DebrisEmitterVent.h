// A vent's puff: `count` particles of "particleVent:0" thrown within a cone by the emitters'
// burst rule (speeds slowing towards the cone's edges), each travelling its speed over a life of
// 1 / rate seconds in the colour. The emitter deletes itself once its last particle has gone.
// Local only.
#pragma once

#include <cstdint>

#include "effects/DebrisEmitter.h"

class DebrisEmitterVent : public DebrisEmitter {
public:
    DebrisEmitterVent(int32_t count, float x, float y, float z, float speedMin, float speedMax, float direction,
                      float spread, uint32_t colour, double rate);
};
