// A container of particles thrown out in a cone from one point; it ends itself once its last
// particle has gone.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class Texture;

class DebrisEmitter : public QovBase {
public:
    // count animated sprites of the sheet, each with its own rate and scale drawn from the
    // ranges after its angle and speed.
    DebrisEmitter(int32_t count, float x, float y, float z, float speedMin, float speedMax, float angle, float spread,
                  float scaleMin, float scaleMax, uint32_t colour, Texture* sheet, double rateMin, double rateMax);
    ~DebrisEmitter() override;

    // Emitters of the "explosion" and "smoke" sheets.
    static DebrisEmitter* spawnExplosion(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                         float angle, float spread, float scaleMin, float scaleMax, uint32_t colour,
                                         double rateMin, double rateMax);
    static DebrisEmitter* spawnSmoke(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                     float angle, float spread, float scaleMin, float scaleMax, uint32_t colour,
                                     double rateMin, double rateMax);
    // An emitter of count glints.
    static DebrisEmitter* DebrisEmitterSingle(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                              float angle, float spread, uint32_t colour, double rate);

    // The particles move; with none left the emitter marks itself deleted.
    void tick(double time, double dt) override;

protected:
    DebrisEmitter();
};
